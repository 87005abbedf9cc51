// Saving and bounded reading. A save goes to a temporary file beside the real one and is
// renamed over it, so the user's file is either the old one or the new one, whole. A read
// never takes more than its caller allows, and never waits long on a pipe.
#include "FileAccess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace ballwise {
namespace {

namespace fs = std::filesystem;

// Symbolic links followed before a save gives up, as the kernel does for a path.
constexpr int kMaxLinkHops = 40;

FileError Fault(FileFault fault, int systemError = 0) {
    return {fault, systemError};
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closing can report a failed write-back, so the writer wants its result.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

  private:
    int fd_;
};

// Removes the temporary file of a save unless it has become the user's file.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    void Keep() { path_.clear(); }

  private:
    std::string path_;
};

std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string NameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// The file a save really writes: the end of any chain of symbolic links, so that the link
// stays a link and the temporary file lands in the real file's folder. A dangling link
// names the file to create.
std::optional<std::string> SaveTarget(const std::string& path, FileError& error) {
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;
            error = Fault(FileFault::CannotCreate, errno);
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        if (hops == kMaxLinkHops) {
            error = Fault(FileFault::CannotCreate, ELOOP);
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec || next.empty()) {
            error = Fault(FileFault::CannotCreate, ec ? ec.value() : ENOENT);
            return std::nullopt;
        }
        // A relative link counts from the link's own folder; the kernel resolves any
        // linked folders and ".." in the joined path just as it would for the link.
        current = next.is_absolute() ? next.string() : FolderOf(current) + "/" + next.string();
    }
}

FileDescriptor CreateTemporary(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    // Keep the temporary name within the folder's name limit even for a long target name.
    const std::string stem = FolderOf(target) + "/." + NameOf(target).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%d-%u-%llx.tmp", static_cast<int>(::getpid()),
                      counter.fetch_add(1), static_cast<unsigned long long>(tick) & 0xFFFFFF);
        tempPath = stem + suffix;
        // 0666 lets the umask give a new file the default permission bits.
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) return FileDescriptor(fd);
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return FileDescriptor(-1);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder entry is on disk too. The new content is in
// place already, so a folder that cannot be synced is no reason to report a failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class Wait { Ready, TimedOut, Failed };

// Waits until the pipe has data or its writer is gone.
Wait WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Wait::TimedOut;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0) return Wait::Ready;
        if (ready < 0 && errno != EINTR) return Wait::Failed;
    }
}

}  // namespace

FileError SaveBytes(const std::string& path, std::string_view bytes) {
    if (path.empty()) return Fault(FileFault::CannotCreate, ENOENT);
    FileError error;
    const auto resolved = SaveTarget(path, error);
    if (!resolved) return error;
    const std::string& target = *resolved;
    if (NameOf(target).empty()) return Fault(FileFault::CannotCreate, EISDIR);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return Fault(FileFault::CannotCreate, errno);
    if (replacing) {
        // A rename would replace a folder, a device or a FIFO by a plain file.
        if (!S_ISREG(old.st_mode)) return Fault(FileFault::NotRegular);
        // A read-only file stays untouched, for the superuser too, although the folder's
        // rights would let the rename replace it.
        if ((old.st_mode & S_IWUSR) == 0) return Fault(FileFault::ReadOnly);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return Fault(FileFault::CannotCreate, errno);
        }
    }

    std::string tempPath;
    FileDescriptor file = CreateTemporary(target, tempPath);
    if (file.Get() < 0) return Fault(FileFault::CannotCreate, errno);
    TemporaryFile temp(tempPath);

    if (replacing) {
        // Ownership first: changing it clears set-id bits. Only the superuser can give a
        // file away; anyone else's replacement belongs to them, as with any editor's save.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            (void)::fchown(file.Get(), old.st_uid, old.st_gid);
        }
        if (::fchmod(file.Get(), old.st_mode & 07777) != 0) {
            return Fault(FileFault::CannotCreate, errno);
        }
    }

    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
        return Fault(FileFault::WriteFailed, errno);
    }
    if (::rename(temp.Path().c_str(), target.c_str()) != 0) {
        return Fault(FileFault::CannotCreate, errno);
    }
    temp.Keep();
    SyncFolder(FolderOf(target));
    return {};
}

ReadResult ReadBounded(const std::string& path, const ReadLimits& limits) {
    ReadResult result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        result.error = Fault(FileFault::CannotOpen, errno);
        return result;
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        result.error = Fault(FileFault::CannotOpen, errno);
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.error = Fault(FileFault::CannotOpen, EISDIR);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + limits.patience;
    std::string& text = result.bytes;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                const Wait wait = WaitReadable(file.Get(), deadline);
                if (wait == Wait::Ready) continue;
                result.error = wait == Wait::TimedOut ? Fault(FileFault::TimedOut)
                                                      : Fault(FileFault::ReadFailed, errno);
            } else {
                result.error = Fault(FileFault::ReadFailed, errno);
            }
            text.clear();
            return result;
        }
        if (n == 0) break;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(n));
        const auto stop = limits.stopAt ? chunk.find(*limits.stopAt) : std::string_view::npos;
        chunk = chunk.substr(0, stop);
        if (text.size() + chunk.size() > limits.maxBytes) {
            result.error = Fault(FileFault::TooLarge);
            text.clear();
            return result;
        }
        text.append(chunk);
        if (stop != std::string_view::npos) break;
    }
    return result;
}

}  // namespace ballwise
