// The file operations on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "FilePolicy.h"
#include "FileSystem.h"

namespace ballwise::os {
namespace {

int Fd(const File& file) {
    return static_cast<int>(file.Get());
}

// The errno of a call that failed, or 0.
int ErrorOf(int result) {
    return result < 0 ? errno : 0;
}

// Extended attributes other than security labels would be lost by a new file; a POSIX ACL
// is one of them.
bool HasAttributesToKeep(const std::string& path) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno != ENOTSUP && errno != EOPNOTSUPP;
    if (size == 0) return false;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
    if (got < 0) return true;
    for (std::string_view list(names.data(), static_cast<std::size_t>(got)); !list.empty();) {
        const std::string_view name = list.substr(0, list.find('\0'));
        if (name.substr(0, 9) != "security.") return true;
        list.remove_prefix(std::min(list.size(), name.size() + 1));
    }
    return false;
}

// Whether a file of ours may be given this group: the superuser may give any, others one
// of their own.
bool MayGiveGroup(gid_t group) {
    if (::geteuid() == 0 || group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 &&
           std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

Kind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return Kind::Regular;
    if (S_ISDIR(mode)) return Kind::Folder;
    return Kind::Stream;
}

// The rename is only durable once the folder entry is on disk too. The new content is in
// place already, so a folder that cannot be synced is no reason to report a failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int CloseNative(Native file) {
    return ErrorOf(::close(static_cast<int>(file)));
}

bool IsSeparator(char c) {
    return c == '/';
}

int Probe(const std::string& path, Target& target) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    target.link = S_ISLNK(st.st_mode);
    if (target.link && ::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    target.kind = KindOfMode(st.st_mode);
    if (target.kind != Kind::Regular) return 0;
    target.readOnly = (st.st_mode & S_IWUSR) == 0;
    target.notWritable = ErrorOf(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS));
    target.links = static_cast<unsigned>(st.st_nlink);
    target.ownerCanBeKept = st.st_uid == ::geteuid() || ::geteuid() == 0;
    target.groupCanBeKept = MayGiveGroup(st.st_gid);
    target.attributesToKeep = HasAttributesToKeep(path);
    target.owner = st.st_uid;
    target.group = st.st_gid;
    target.mode = st.st_mode & 07777;
    return 0;
}

std::optional<LinkPlace> LinkPlaceOf(const std::string& path) {
    struct stat link {
    }, folder{};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
    if (::stat(FolderOf(path).c_str(), &folder) != 0) return std::nullopt;
    return LinkPlace{link.st_uid, folder.st_uid, folder.st_mode & 07777, ::geteuid()};
}

int OpenUnnamed(const std::string& folder, File& file) {
#ifdef O_TMPFILE
    // 0666 lets the umask give a new file the default permission bits.
    file = File(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.Valid()) return 0;
    return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? ENOTSUP : errno;
#else
    (void)folder;
    (void)file;
    return ENOTSUP;
#endif
}

int LinkUnnamed(const File& file, const std::string& path) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(Fd(file));
    if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    // Without /proc, the superuser can still link the descriptor itself.
    if (errno == ENOENT)
        return ErrorOf(::linkat(Fd(file), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH));
    return errno;
}

int CreateNew(const std::string& path, const Target*, File& file) {
    file = File(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    return file.Valid() ? 0 : errno;
}

int TakeOver(const File& file, const Target& old) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return errno;
    // Ownership first: changing it clears set-id bits.
    if (st.st_uid != old.owner || st.st_gid != old.group) {
        if (::fchown(Fd(file), old.owner, old.group) != 0) return errno;
    }
    return ErrorOf(::fchmod(Fd(file), old.mode));
}

SwapFailure Swap(const std::string& temp, const std::string& target, bool) {
    if (::rename(temp.c_str(), target.c_str()) != 0) return {errno, true, false};
    SyncFolder(FolderOf(target));
    return {};
}

int Remove(const std::string& path) {
    return ErrorOf(::unlink(path.c_str()));
}

std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    }
    return names;
}

unsigned long ProcessId() {
    return static_cast<unsigned long>(::getpid());
}

bool ProcessIsGone(unsigned long pid) {
    return pid <= 0x7FFFFFFF && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

int WriteSome(const File& file, std::string_view bytes, std::optional<std::uint64_t> at,
              std::size_t& written) {
    for (;;) {
        const ssize_t n =
            at ? ::pwrite(Fd(file), bytes.data(), bytes.size(), static_cast<off_t>(*at))
               : ::write(Fd(file), bytes.data(), bytes.size());
        if (n >= 0) {
            written = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int ReadSome(const File& file, char* into, std::size_t count, std::uint64_t at, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::pread(Fd(file), into, count, static_cast<off_t>(at));
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int Flush(const File& file) {
    return ErrorOf(::fsync(Fd(file)));
}

int SizeOf(const File& file, std::uint64_t& size) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return errno;
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int Truncate(const File& file, std::uint64_t size) {
    return ErrorOf(::ftruncate(Fd(file), static_cast<off_t>(size)));
}

Lock TryLock(const File& file, bool exclusive) {
    for (;;) {
        if (::flock(Fd(file), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return Lock::Taken;
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Lock::Busy : Lock::Unsupported;
    }
}

void Unlock(const File& file) {
    ::flock(Fd(file), LOCK_UN);
}

int OpenForUpdate(const std::string& path, bool create, File& file, bool& canRead) {
    // An existing file is opened without O_CREAT, which sticky folders refuse for files of
    // others. Without blocking, so that a FIFO put in its place cannot hold the save.
    const int flags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
    canRead = true;
    file = File(::open(path.c_str(), O_RDWR | flags, 0666));
    if (!file.Valid() && errno == EACCES) {
        canRead = false;
        file = File(::open(path.c_str(), O_WRONLY | flags, 0666));
    }
    return file.Valid() ? 0 : errno;
}

// Opened without blocking, so a FIFO without a reader is refused instead of hanging; the
// write itself blocks as usual.
int OpenStreamForWrite(const std::string& path, File& file) {
    file = File(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) return errno;
    const int flags = ::fcntl(Fd(file), F_GETFL);
    if (flags >= 0) (void)::fcntl(Fd(file), F_SETFL, flags & ~O_NONBLOCK);
    return 0;
}

// Without blocking, so that neither a FIFO without a writer nor a serial line without a
// carrier holds the open; the wait is ReadWithin's.
int OpenForRead(const std::string& path, File& file) {
    file = File(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return file.Valid() ? 0 : errno;
}

Kind KindOf(const File& file) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return Kind::Missing;
    return KindOfMode(st.st_mode);
}

// poll() does not report a FIFO that never had a writer as ended, so such a FIFO waits for
// one like a pipe that is silent.
Wait ReadWithin(const File& file, char* into, std::size_t count, std::chrono::milliseconds wait,
                std::size_t& got, int& error) {
    pollfd p{Fd(file), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(wait.count()));
    if (ready < 0 && errno != EINTR) {
        error = errno;
        return Wait::Failed;
    }
    if (ready <= 0) return Wait::Silence;
    const ssize_t n = ::read(Fd(file), into, count);
    if (n > 0) {
        got = static_cast<std::size_t>(n);
        return Wait::Data;
    }
    if (n == 0) return Wait::End;
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return Wait::Silence;
    error = errno;
    return Wait::Failed;
}

}  // namespace ballwise::os
