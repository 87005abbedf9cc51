// Writing and reading weight files. A save goes to a temporary file beside the real one
// and is renamed over it, so the user's file is either the old one or the new one, whole.
// A load reads only up to the first carriage return, and never more than a bounded amount.
#include "WeightFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include "Error.h"

namespace ballwise {
namespace {

constexpr std::uint32_t kMaxDecimal = 2147483647;
constexpr std::uint64_t kMaxHex = 0xFFFFFFFF;

// Symbolic links followed before a save gives up, as the kernel does for a path.
constexpr int kMaxLinkHops = 40;

// How long a load waits for a pipe whose writer is slow to write. A weight file comes at
// once or not at all; the window must not freeze behind a pipe nobody feeds.
constexpr std::chrono::milliseconds kPipeWait{2000};

[[noreturn]] void Fail(std::string_view pattern, const std::string& path = {}) {
    std::string text(pattern);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
    throw BallwiseError(text);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The 32-bit two's-complement value of a token, or nothing when it is no number.
std::optional<std::uint32_t> TokenValue(std::string_view token) {
    if (token.empty()) return std::nullopt;
    if (token.front() == '$') {
        const auto digits = token.substr(1);
        if (digits.empty()) return std::nullopt;
        std::uint64_t value = 0;
        for (const char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(d);
            if (value > kMaxHex) return std::nullopt;
        }
        return static_cast<std::uint32_t>(value);
    }
    const bool negative = token.front() == '-';
    const auto digits = (negative || token.front() == '+') ? token.substr(1) : token;
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros keep the value at 0, so any number of them passes.
        if (value > (kMaxDecimal - static_cast<std::uint32_t>(c - '0')) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return negative ? 0u - value : value;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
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
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save really writes: the end of any chain of symbolic links, so that the link
// stays a link and the temporary file lands in the real file's folder. A dangling link
// names the file to create.
std::string SaveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;
            Fail("Cannot create file %s", path);
        }
        if (!S_ISLNK(st.st_mode)) return current;
        if (hops == kMaxLinkHops) Fail("Cannot create file %s", path);
        std::vector<char> link(PATH_MAX);
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) {
            Fail("Cannot create file %s", path);
        }
        std::string next(link.data(), static_cast<std::size_t>(n));
        // A relative link counts from the link's own folder; the kernel resolves any
        // linked folders and ".." in the joined path just as it would for the link.
        current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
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
        if (n == 0) return false;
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

// Waits until the pipe has data or its writer is gone; false once the deadline passes.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

// The text before the first carriage return. Opened without blocking, so a FIFO without
// a writer does not hang the open; what follows the carriage return is never read.
std::string ReadFirstLine(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) Fail("Cannot open file %s", path);
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0 || S_ISDIR(st.st_mode)) Fail("Cannot open file %s", path);

    const auto deadline = std::chrono::steady_clock::now() + kPipeWait;
    std::string text;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitReadable(file.Get(), deadline)) {
                continue;
            }
            Fail("Stream read error");
        }
        if (n == 0) break;
        const std::string_view chunk(buffer.data(), static_cast<std::size_t>(n));
        const auto cr = chunk.find('\r');
        const auto line = chunk.substr(0, cr);
        if (text.size() + line.size() > kMaxWeightFileLine) {
            Fail("File too large for a weight file: %s", path);
        }
        text.append(line);
        if (cr != std::string_view::npos) break;
    }
    return text;
}

}  // namespace

std::string WeightFileText(const WeightArray& weights) {
    std::string text;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(weights[i]);
    }
    return text;
}

std::optional<std::uint8_t> ReadToken(std::string_view token) {
    // The conversion sees a token only up to its first NUL.
    token = token.substr(0, token.find('\0'));
    const auto value = TokenValue(token);
    if (!value) return std::nullopt;
    const auto low = static_cast<std::uint8_t>(*value & 0xFF);
    // Such bits would break the table's range; the number keeps its weight instead.
    if (low > kMaxWeight) return std::nullopt;
    return low;
}

void ApplyWeightText(std::string_view text, WeightTable& table) {
    text = text.substr(0, text.find('\r'));
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // Every single space ends a token, so two spaces enclose an empty one, and an empty
    // text is one empty token. Skipped tokens still use up their number.
    for (int number = 1; number <= kNumbers; ++number) {
        const auto space = text.find(' ');
        if (const auto weight = ReadToken(text.substr(0, space))) {
            table.SetWeight(number, *weight);
        }
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
}

void SaveToFile(const std::string& path, const WeightArray& weights) {
    const std::string text = WeightFileText(weights);
    if (path.empty()) Fail("Cannot create file %s", path);
    const std::string target = SaveTarget(path);
    if (NameOf(target).empty()) Fail("Cannot create file %s", path);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) Fail("Cannot create file %s", path);
    if (replacing) {
        // A rename would replace a folder, a device or a FIFO by a plain file.
        if (!S_ISREG(old.st_mode)) Fail("Cannot create file %s", path);
        // A read-only file stays untouched, for the superuser too, although the folder's
        // rights would let the rename replace it.
        if ((old.st_mode & S_IWUSR) == 0) Fail("Cannot create file %s", path);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            Fail("Cannot create file %s", path);
        }
    }

    std::string tempPath;
    FileDescriptor file = CreateTemporary(target, tempPath);
    if (file.Get() < 0) Fail("Cannot create file %s", path);
    TemporaryFile temp(tempPath);

    if (replacing) {
        // Ownership first: changing it clears set-id bits. Only the superuser can give a
        // file away; anyone else's replacement belongs to them, as with any editor's save.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            (void)::fchown(file.Get(), old.st_uid, old.st_gid);
        }
        if (::fchmod(file.Get(), old.st_mode & 07777) != 0) Fail("Cannot create file %s", path);
    }

    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
        Fail("Stream write error");
    }
    if (::rename(temp.Path().c_str(), target.c_str()) != 0) Fail("Cannot create file %s", path);
    temp.Keep();
    SyncFolder(FolderOf(target));
}

void LoadFromFile(const std::string& path, WeightTable& table) {
    const std::string text = ReadFirstLine(path);
    ApplyWeightText(text, table);
    table.NotifyWeightsChanged();
}

}  // namespace ballwise
