// Saving and bounded reading. A save replaces the file by a rename where that keeps what the
// file is, and writes into it otherwise; either way a reader finds the old weights or the
// new ones. A read never takes more than its caller allows, and never waits long on a pipe
// that has gone silent.
#include "FileAccess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "InPlaceText.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

FileError Fault(FileFault fault, int systemError = 0) {
    return {fault, systemError};
}

std::optional<FileError>& InjectedFault() {
    static std::optional<FileError> fault;
    return fault;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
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
    void Name(std::string path) { path_ = std::move(path); }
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

// Temporary files are named ".NAME.<pid>-<count>-<tick>.tmp" beside their target, so a
// later save can tell whose they are. The name is cut to stay within the folder's limit.
std::string TemporaryStem(const std::string& target) {
    std::string stem(1, '.');
    stem.append(NameOf(target), 0, 200);
    stem.push_back('.');
    return stem;
}

std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%d-%u-%llx.tmp", static_cast<int>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned long long>(tick) & 0xFFFFFF);
    return FolderOf(target) + "/" + TemporaryStem(target) + suffix;
}

// The pid in a temporary file's name of this target, or 0 when the name is none of ours.
pid_t TemporaryOwner(std::string_view name, std::string_view stem) {
    if (name.substr(0, stem.size()) != stem || name.size() < stem.size() + 4 ||
        name.substr(name.size() - 4) != ".tmp") {
        return 0;
    }
    name = name.substr(stem.size(), name.size() - stem.size() - 4);
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9) return 0;
    pid_t pid = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    const auto rest = name.substr(dash + 1);
    if (rest.empty() || rest.find_first_not_of("0123456789abcdef-") != std::string_view::npos) {
        return 0;
    }
    return pid;
}

// A save killed between naming its temporary file and the rename leaves the name behind;
// the next save of the same target removes those whose process is gone.
void RemoveLeftovers(const std::string& target) {
    const std::string stem = TemporaryStem(target);
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t pid = TemporaryOwner(name, stem);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

// Writes every byte, at offset when given (a file), else where the descriptor stands (a
// stream). Reports how far it got, so a failed write into a file can be undone.
bool WriteAll(int fd, std::string_view bytes, std::optional<off_t> offset, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const char* from = bytes.data() + written;
        const std::size_t count = bytes.size() - written;
        const ssize_t n = offset ? ::pwrite(fd, from, count, *offset + static_cast<off_t>(written))
                                 : ::write(fd, from, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    return WriteAll(fd, bytes, std::nullopt, written);
}

std::string ReadAt(int fd, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, bytes.data() + got, count - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

enum class Lock { Taken, Busy, Unsupported };

// Takes the flock of kind (LOCK_SH or LOCK_EX) within patience. Waiting without blocking,
// with short naps, gives readers and savers alike a chance at a lock that changes hands
// often, and lets the wait end on time. A file system without locks reads and writes as
// before.
Lock LockWithin(int fd, int kind, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto nap = std::chrono::microseconds(50);
    for (;;) {
        if (::flock(fd, kind | LOCK_NB) == 0) return Lock::Taken;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return Lock::Unsupported;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return Lock::Busy;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(nap, deadline - now));
        nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::microseconds(200));
    }
}

// The rename is only durable once the folder entry is on disk too. The new content is in
// place already, so a folder that cannot be synced is no reason to report a failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Failures of the rename route that writing into the existing file does not meet: no right
// to create in the folder, a bind-mounted or otherwise pinned file, a full inode table.
bool InPlaceAvoids(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case EXDEV:
        case ENOSPC:
        case EDQUOT:
            return true;
        default:
            return false;
    }
}

// Extended attributes other than security labels would be lost by a new file; a POSIX ACL
// is one of them.
bool HasAttributesToKeep(const std::string& path) {
    const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno != ENOTSUP && errno != EOPNOTSUPP;
    if (size == 0) return false;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
    if (got < 0) return true;
    for (std::string_view list(names.data(), static_cast<std::size_t>(got)); !list.empty();) {
        const std::string_view name = list.substr(0, list.find('\0'));
        if (name.substr(0, 9) != "security.") return true;
        list.remove_prefix(std::min(list.size(), name.size() + 1));
    }
    return false;
}

// Only a file that a rename would hand back unchanged is replaced by one.
bool RenameKeepsWhatTheFileIs(const std::string& path, const struct stat& st) {
    const bool ownerCanBeKept = st.st_uid == ::geteuid() || ::geteuid() == 0;
    return ownerCanBeKept && st.st_nlink == 1 && !HasAttributesToKeep(path);
}

struct RenameOutcome {
    FileError error;
    bool tryInPlace = false;
};

RenameOutcome Refused(int error, bool replacing) {
    return {Fault(FileFault::CannotCreate, error), replacing && InPlaceAvoids(error)};
}

// A temporary file without a name, where the file system has them: a save killed before
// the rename then leaves nothing behind at all.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    // 0666 lets the umask give a new file the default permission bits.
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    errno = EOPNOTSUPP;
    return -1;
#endif
}

bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file a temporary name beside its target.
bool NameUnnamed(int fd, const std::string& target, std::string& tempPath) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryName(target);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            return true;
        }
        if (errno == ENOENT) {
            // Without /proc, the superuser can still link the descriptor itself.
            if (::linkat(fd, "", AT_FDCWD, tempPath.c_str(), AT_EMPTY_PATH) == 0) return true;
        }
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return false;
}

FileDescriptor CreateNamed(const std::string& target, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryName(target);
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) return FileDescriptor(fd);
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return FileDescriptor(-1);
}

// The new content goes to a temporary file that is renamed over the target once it is
// complete and on disk. old is the target's status, or null for a new file.
RenameOutcome ReplaceByRename(const std::string& target, std::string_view bytes,
                              const struct stat* old) {
    const bool replacing = old != nullptr;
    std::string tempPath;
    FileDescriptor file(OpenUnnamed(FolderOf(target)));
    const bool unnamed = file.Get() >= 0;
    if (!unnamed) {
        if (!NoUnnamedFiles(errno)) return Refused(errno, replacing);
        file = CreateNamed(target, tempPath);
        if (file.Get() < 0) return Refused(errno, replacing);
    }
    TemporaryFile temp(tempPath);

    if (replacing) {
        // Ownership first: changing it clears set-id bits.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            (void)::fchown(file.Get(), old->st_uid, old->st_gid);
        }
        if (::fchmod(file.Get(), old->st_mode & 07777) != 0) return Refused(errno, false);
    }
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0) {
        return {Fault(FileFault::WriteFailed, errno)};
    }
    if (unnamed) {
        if (!NameUnnamed(file.Get(), target, tempPath)) return Refused(errno, replacing);
        temp.Name(tempPath);
    }
    if (file.Close() != 0) return {Fault(FileFault::WriteFailed, errno)};
    if (::rename(temp.Path().c_str(), target.c_str()) != 0) return Refused(errno, replacing);
    temp.Keep();
    SyncFolder(FolderOf(target));
    return {};
}

// One plain write to a pipe, a terminal or a device. Opened without blocking, so a FIFO
// without a reader is refused instead of hanging; the write itself blocks as usual.
FileError WriteToStream(const std::string& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return Fault(FileFault::CannotCreate, errno);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags >= 0) (void)::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(file.Get(), bytes)) return Fault(FileFault::WriteFailed, errno);
    if (file.Close() != 0) return Fault(FileFault::WriteFailed, errno);
    return {};
}

// Writes into the file the path names, with the kernel resolving any links under its own
// protections. The new text, padded with spaces over the old one, goes in with one write,
// and only then is the file cut to the new length: a reader trims the spaces, so a save
// killed at any point leaves the old weights or the new ones.
FileError WriteInPlace(const std::string& path, std::string_view bytes, SaveTargets targets) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Fault(FileFault::CannotCreate, errno);
    if (exists && !S_ISREG(st.st_mode)) {
        if (targets == SaveTargets::RegularFiles || S_ISDIR(st.st_mode)) {
            return Fault(FileFault::NotRegular);
        }
        return WriteToStream(path, bytes);
    }
    // A read-only file stays untouched, for the superuser too.
    if (exists && (st.st_mode & S_IWUSR) == 0) return Fault(FileFault::ReadOnly);

    // A dangling link is followed by the kernel and creates the file it names. An existing
    // file is opened without O_CREAT, which sticky folders refuse for files of others.
    const int flags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (exists ? 0 : O_CREAT);
    bool canRead = true;
    FileDescriptor file(::open(path.c_str(), O_RDWR | flags, 0666));
    if (file.Get() < 0 && errno == EACCES) {
        canRead = false;
        file = FileDescriptor(::open(path.c_str(), O_WRONLY | flags, 0666));
    }
    if (file.Get() < 0) return Fault(FileFault::CannotCreate, errno);
    if (::fstat(file.Get(), &st) != 0) return Fault(FileFault::CannotCreate, errno);
    if (!S_ISREG(st.st_mode)) {
        if (targets == SaveTargets::RegularFiles) return Fault(FileFault::NotRegular);
        file = FileDescriptor(-1);
        return WriteToStream(path, bytes);
    }

    // Two saves in place must not cut into each other's text, and a reader must not see one
    // half written. The size is taken under the lock: a save that held it before may have
    // made the file longer.
    if (LockWithin(file.Get(), LOCK_EX, kFilePatience) == Lock::Busy) {
        return Fault(FileFault::Busy);
    }
    if (::fstat(file.Get(), &st) != 0) return Fault(FileFault::CannotCreate, errno);
    const std::size_t oldSize = static_cast<std::size_t>(st.st_size);
    std::string old;
    if (canRead) old = ReadAt(file.Get(), OldBytesToRead(oldSize, bytes.size()));
    const std::string padded = PadOverOldText(bytes, old, oldSize, canRead);

    std::size_t written = 0;
    if (!WriteAll(file.Get(), padded, 0, written)) {
        const int error = errno;
        if (canRead) {
            std::size_t restored = 0;
            (void)WriteAll(file.Get(), std::string_view(old).substr(0, written), 0, restored);
        }
        if (written > oldSize) (void)::ftruncate(file.Get(), static_cast<off_t>(oldSize));
        (void)::fsync(file.Get());
        return Fault(FileFault::WriteFailed, error);
    }
    if (::fsync(file.Get()) != 0 ||
        ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(file.Get()) != 0) {
        return Fault(FileFault::WriteFailed, errno);
    }
    if (file.Close() != 0) return Fault(FileFault::WriteFailed, errno);
    return {};
}

enum class Wait { Ready, TimedOut, Failed };

// Waits until the pipe has data or its writer is gone.
Wait WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Wait::TimedOut;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0) return Wait::Ready;
        if (ready < 0 && errno != EINTR) return Wait::Failed;
    }
}

}  // namespace

void InjectFileFault(std::optional<FileError> error) {
    InjectedFault() = error;
}

FileError SaveBytes(const std::string& path, std::string_view bytes, SaveTargets targets) {
    if (InjectedFault()) return *InjectedFault();
    if (path.empty()) return Fault(FileFault::CannotCreate, ENOENT);
    if (NameOf(path).empty()) return Fault(FileFault::CannotCreate, EISDIR);

    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Fault(FileFault::CannotCreate, errno);
        // A first save of this name may have been killed after naming its file.
        RemoveLeftovers(path);
        return ReplaceByRename(path, bytes, nullptr).error;
    }
    // A link is followed by the kernel, with its own protections in sticky folders; what
    // is no regular file is no candidate for a rename either.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes, targets);
    if ((st.st_mode & S_IWUSR) == 0) return Fault(FileFault::ReadOnly);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return Fault(FileFault::CannotCreate, errno);
    }

    RemoveLeftovers(path);
    if (RenameKeepsWhatTheFileIs(path, st)) {
        const RenameOutcome outcome = ReplaceByRename(path, bytes, &st);
        if (!outcome.tryInPlace) return outcome.error;
    }
    return WriteInPlace(path, bytes, targets);
}

ReadResult ReadBounded(const std::string& path, const ReadLimits& limits) {
    ReadResult result;
    if (InjectedFault()) {
        result.error = *InjectedFault();
        return result;
    }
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
    if (S_ISREG(st.st_mode) && LockWithin(file.Get(), LOCK_SH, limits.patience) == Lock::Busy) {
        result.error = Fault(FileFault::Busy);
        return result;
    }

    // The patience is for silence: every byte that arrives gives the pipe as long again.
    auto deadline = std::chrono::steady_clock::now() + limits.patience;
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
        deadline = std::chrono::steady_clock::now() + limits.patience;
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
