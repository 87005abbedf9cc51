// Saving and bounded reading on Windows, with the promises of the POSIX build: a save swaps
// in a finished temporary file by ReplaceFileW where that keeps what the file is, and writes
// into it otherwise; either way a reader finds the old weights or the new ones. A read never
// takes more than its caller allows, and never waits long on a pipe.
//
// Paths arrive in UTF-8 and go to the system in UTF-16, made whole by GetFullPathNameW,
// since ReplaceFileW refuses bare relative names on some systems. Errors are reported as the
// errno values that the C library gives the same conditions, so that their words match the
// POSIX build's.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "FileAccess.h"
#include "InPlaceText.h"

namespace ballwise {
namespace {

FileError Fault(FileFault fault, int systemError = 0) {
    return {fault, systemError};
}

std::optional<FileError>& InjectedFault() {
    static std::optional<FileError> fault;
    return fault;
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_NO_UNICODE_TRANSLATION:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        default:
            return EIO;
    }
}

FileError SystemFault(FileFault fault, DWORD error = ::GetLastError()) {
    return Fault(fault, ErrnoOf(error));
}

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    ~Handle() { Reset(); }
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closing can report a failed write-back, so the writer wants its result.
    bool Close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

  private:
    void Reset() {
        if (Valid()) ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }
    HANDLE handle_;
};

// The UTF-16 form of a UTF-8 path, made absolute; empty with the error set when the bytes
// are no UTF-8 or the system cannot resolve the name.
std::wstring FullPath(const std::string& path) {
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                          wide.data(), size);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got =
            ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (got == 0) return {};
        if (got < full.size()) {
            full.resize(got);
            return full;
        }
        full.resize(got);
    }
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring FolderOf(const std::wstring& full) {
    const auto cut = full.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : full.substr(0, cut + 1);
}

std::wstring NameOf(const std::wstring& full) {
    const auto cut = full.find_last_of(L"\\/");
    return cut == std::wstring::npos ? full : full.substr(cut + 1);
}

// Temporary and backup files are named ".NAME.<pid>-<count>-<tick>.tmp" and ".bak" beside
// their target, so a later save can tell whose they are.
std::wstring TemporaryStem(const std::wstring& target) {
    return FolderOf(target) + L"." + NameOf(target).substr(0, 200) + L".";
}

std::wstring TemporaryName(const std::wstring& target, const wchar_t* suffix) {
    static std::atomic<unsigned> counter{0};
    wchar_t tail[64];
    std::swprintf(tail, 64, L"%lu-%u-%llx%ls", ::GetCurrentProcessId(), counter.fetch_add(1),
                  static_cast<unsigned long long>(::GetTickCount64()) & 0xFFFFFF, suffix);
    return TemporaryStem(target) + tail;
}

// The process id in a temporary or backup name of this target, or 0 when the name is none
// of ours.
DWORD TemporaryOwner(std::wstring_view name, std::wstring_view stem, std::wstring_view suffix) {
    if (name.size() < stem.size() + suffix.size() + 3 || name.substr(0, stem.size()) != stem ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return 0;
    }
    name = name.substr(stem.size(), name.size() - stem.size() - suffix.size());
    const auto dash = name.find(L'-');
    if (dash == 0 || dash == std::wstring_view::npos || dash > 10) return 0;
    unsigned long long pid = 0;
    for (const wchar_t c : name.substr(0, dash)) {
        if (c < L'0' || c > L'9') return 0;
        pid = pid * 10 + static_cast<unsigned>(c - L'0');
    }
    const auto rest = name.substr(dash + 1);
    if (rest.empty() || rest.find_first_not_of(L"0123456789abcdef-") != std::wstring_view::npos) {
        return 0;
    }
    return pid <= 0xFFFFFFFFull ? static_cast<DWORD>(pid) : 0;
}

bool ProcessIsGone(DWORD pid) {
    Handle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (process.Get() == nullptr) {
        // A process that exists but is closed to us is not gone.
        const bool gone = ::GetLastError() == ERROR_INVALID_PARAMETER;
        process = Handle();
        return gone;
    }
    return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
}

// A save killed between creating its temporary file and the swap leaves the file behind;
// the next save of the same target removes those whose process is gone. A backup goes only
// while the target stands, since a swap killed half way may have left the old text in it
// alone.
void RemoveLeftovers(const std::wstring& target) {
    const std::wstring stem = TemporaryStem(target);
    const std::wstring stemName = stem.substr(FolderOf(target).size());
    const bool targetStands = ::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((stem + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring_view name = found.cFileName;
        DWORD pid = TemporaryOwner(name, stemName, L".tmp");
        if (pid == 0 && targetStands) pid = TemporaryOwner(name, stemName, L".bak");
        if (pid == 0 || pid == ::GetCurrentProcessId() || !ProcessIsGone(pid)) continue;
        ::DeleteFileW((FolderOf(target) + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

bool WriteAll(HANDLE file, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const DWORD count =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(file, bytes.data() + written, count, &n, nullptr)) return false;
        if (n == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        written += n;
    }
    return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    std::size_t written = 0;
    return WriteAll(file, bytes, written);
}

bool Seek(HANDLE file, std::size_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

std::string ReadFromStart(HANDLE file, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    if (!Seek(file, 0)) return {};
    while (got < count) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - got, 1u << 30));
        if (!::ReadFile(file, bytes.data() + got, want, &n, nullptr) || n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

enum class Lock { Taken, Busy, Unsupported };

// Takes a lock on the whole file within patience: exclusive for a save, shared for a read.
// Trying without blocking, with short naps, gives readers and savers alike a chance at a
// lock that changes hands often, and lets the wait end on time. Windows' locks bind every
// reader and writer of the range, so a save in place under its lock is never seen half
// done, by this program or any other.
Lock LockWithin(HANDLE file, bool exclusive, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto nap = std::chrono::microseconds(50);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    for (;;) {
        OVERLAPPED at{};
        if (::LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &at)) return Lock::Taken;
        const DWORD error = ::GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return Lock::Unsupported;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return Lock::Busy;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(nap, deadline - now));
        nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::microseconds(200));
    }
}

// Lets go of a lock before its handle closes, which would free it only in the system's
// good time.
class LockGuard {
  public:
    LockGuard(HANDLE file, Lock lock) : file_(file), taken_(lock == Lock::Taken) {}
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;
    ~LockGuard() {
        OVERLAPPED at{};
        if (taken_) ::UnlockFileEx(file_, 0, MAXDWORD, MAXDWORD, &at);
    }

  private:
    HANDLE file_;
    bool taken_;
};

// What the target is, from a handle that asks for no access, so no sharing mode refuses it.
struct Target {
    bool exists = false;
    bool disk = true;  // a file or folder, as opposed to a pipe, console or device
    DWORD attributes = 0;
    DWORD links = 1;
};

bool QueryTarget(const std::wstring& full, Target& target, DWORD& error) {
    Handle file(::CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return true;
        // Some devices refuse a handle without access; a pipe or console opened for writing
        // shows its kind below.
        if (error != ERROR_ACCESS_DENIED) return false;
        file = Handle(::CreateFileW(full.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
        if (!file.Valid() || ::GetFileType(file.Get()) == FILE_TYPE_DISK) return false;
    }
    target.exists = true;
    target.disk = ::GetFileType(file.Get()) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info;
    if (target.disk && ::GetFileInformationByHandle(file.Get(), &info)) {
        target.attributes = info.dwFileAttributes;
        target.links = info.nNumberOfLinks;
    }
    return true;
}

// One plain write to a pipe, a console or a device.
FileError WriteToStream(const std::wstring& full, std::string_view bytes) {
    Handle file(::CreateFileW(full.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return SystemFault(FileFault::CannotCreate);
    if (!WriteAll(file.Get(), bytes)) return SystemFault(FileFault::WriteFailed);
    if (!file.Close()) return SystemFault(FileFault::WriteFailed);
    return {};
}

// Removes the temporary file of a save unless it has become the user's file.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::DeleteFileW(path_.c_str());
    }
    const std::wstring& Path() const { return path_; }
    void Keep() { path_.clear(); }

  private:
    std::wstring path_;
};

// The attributes a new file takes over from the one it replaces; read-only is refused
// before, and the rest belong to the file system.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

struct SwapOutcome {
    FileError error;
    bool tryInPlace = false;
};

// Failures to make the temporary file that writing into the existing file does not meet.
bool InPlaceAvoids(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NOT_SUPPORTED:
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return true;
        default:
            return false;
    }
}

SwapOutcome Refused(DWORD error, bool replacing) {
    return {SystemFault(FileFault::CannotCreate, error), replacing && InPlaceAvoids(error)};
}

// The new content goes to a temporary file that takes the target's place once it is
// complete and on disk: ReplaceFileW for an existing target, which keeps its identity,
// ACL and streams, a plain move for a new one.
SwapOutcome ReplaceBySwap(const std::wstring& target, std::string_view bytes, const Target& old) {
    const bool replacing = old.exists;
    const DWORD kept = old.attributes & kKeptAttributes;
    std::wstring tempPath;
    Handle file;
    for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
        tempPath = TemporaryName(target, L".tmp");
        file = Handle(::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid() && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (!file.Valid()) return Refused(::GetLastError(), replacing);
    TemporaryFile temp(tempPath);

    if (!WriteAll(file.Get(), bytes) || !::FlushFileBuffers(file.Get())) {
        return {SystemFault(FileFault::WriteFailed)};
    }
    if (!file.Close()) return {SystemFault(FileFault::WriteFailed)};

    if (!replacing) {
        if (!::MoveFileExW(temp.Path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return Refused(::GetLastError(), false);
        }
        temp.Keep();
        return {};
    }

    const std::wstring backup = TemporaryName(target, L".bak");
    DWORD error = ERROR_SUCCESS;
    // A virus scanner or an indexer may hold the file for a moment.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (::ReplaceFileW(target.c_str(), temp.Path().c_str(), backup.c_str(), 0, nullptr,
                           nullptr)) {
            temp.Keep();
            ::DeleteFileW(backup.c_str());
            return {};
        }
        error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 << attempt));
    }
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file went to the backup name and the new one could not follow: the old
        // one comes back, and is kept under the backup name if even that fails.
        if (!::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return {SystemFault(FileFault::WriteFailed)};
        }
    }
    // Whatever the swap refused, the old file stands as it was, and writing into it keeps
    // everything that the swap could not carry over.
    return {SystemFault(FileFault::CannotCreate, error), true};
}

// Writes into the existing file, under an exclusive lock. The new text, padded with spaces
// over the old one, goes in with one write, and only then is the file cut to the new
// length: a reader trims the spaces, so a save killed at any point leaves the old weights
// or the new ones.
FileError WriteInPlace(const std::wstring& full, std::string_view bytes) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    bool canRead = true;
    Handle file(::CreateFileW(full.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() && ::GetLastError() == ERROR_ACCESS_DENIED) {
        canRead = false;
        file = Handle(::CreateFileW(full.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (!file.Valid()) return SystemFault(FileFault::CannotCreate);
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return Fault(FileFault::NotRegular);

    // Two saves in place must not cut into each other's text, and a reader must not see one
    // half written. The size is taken under the lock.
    const Lock lock = LockWithin(file.Get(), true, kFilePatience);
    if (lock == Lock::Busy) return Fault(FileFault::Busy);
    std::optional<LockGuard> locked(std::in_place, file.Get(), lock);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) return SystemFault(FileFault::CannotCreate);
    const std::size_t oldSize = static_cast<std::size_t>(size.QuadPart);
    std::string old;
    if (canRead) old = ReadFromStart(file.Get(), OldBytesToRead(oldSize, bytes.size()));
    const std::string padded = PadOverOldText(bytes, old, oldSize, canRead);

    std::size_t written = 0;
    if (!Seek(file.Get(), 0) || !WriteAll(file.Get(), padded, written)) {
        const DWORD error = ::GetLastError();
        if (canRead && Seek(file.Get(), 0)) {
            std::size_t restored = 0;
            (void)WriteAll(file.Get(), std::string_view(old).substr(0, written), restored);
        }
        if (written > oldSize && Seek(file.Get(), oldSize)) ::SetEndOfFile(file.Get());
        ::FlushFileBuffers(file.Get());
        return SystemFault(FileFault::WriteFailed, error);
    }
    if (!::FlushFileBuffers(file.Get()) || !Seek(file.Get(), bytes.size()) ||
        !::SetEndOfFile(file.Get()) || !::FlushFileBuffers(file.Get())) {
        return SystemFault(FileFault::WriteFailed);
    }
    locked.reset();
    if (!file.Close()) return SystemFault(FileFault::WriteFailed);
    return {};
}

// Reads a pipe, a console or a character device: whatever arrives within the patience.
bool WaitReadable(HANDLE file, std::chrono::steady_clock::time_point deadline, bool& ended) {
    const bool pipe = ::GetFileType(file) == FILE_TYPE_PIPE;
    for (;;) {
        if (pipe) {
            DWORD available = 0;
            if (!::PeekNamedPipe(file, nullptr, 0, nullptr, &available, nullptr)) {
                ended = ::GetLastError() == ERROR_BROKEN_PIPE;
                return ended;
            }
            if (available > 0) return true;
        } else {
            DWORD mode = 0;
            if (!::GetConsoleMode(file, &mode)) return true;  // a device that answers at once
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            if (::WaitForSingleObject(file, static_cast<DWORD>(left.count())) == WAIT_OBJECT_0) {
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

void InjectFileFault(std::optional<FileError> error) {
    InjectedFault() = error;
}

FileError SaveBytes(const std::string& path, std::string_view bytes, SaveTargets targets) {
    if (InjectedFault()) return *InjectedFault();
    if (path.empty()) return Fault(FileFault::CannotCreate, ENOENT);
    if (IsSeparator(path.back())) return Fault(FileFault::CannotCreate, EISDIR);
    const std::wstring full = FullPath(path);
    if (full.empty()) return SystemFault(FileFault::CannotCreate);

    Target target;
    DWORD error = ERROR_SUCCESS;
    if (!QueryTarget(full, target, error)) return SystemFault(FileFault::CannotCreate, error);
    if (!target.exists) {
        // A first save of this name may have been killed after creating its file.
        RemoveLeftovers(full);
        return ReplaceBySwap(full, bytes, target).error;
    }
    if (!target.disk) {
        if (targets == SaveTargets::RegularFiles) return Fault(FileFault::NotRegular);
        return WriteToStream(full, bytes);
    }
    if (target.attributes & FILE_ATTRIBUTE_DIRECTORY) return Fault(FileFault::NotRegular);
    if (target.attributes & FILE_ATTRIBUTE_READONLY) return Fault(FileFault::ReadOnly);

    RemoveLeftovers(full);
    // A swap would part a file from its other names, and put a file in place of a link;
    // the query above followed the link, so the name itself is asked.
    const DWORD own = ::GetFileAttributesW(full.c_str());
    const bool link = own == INVALID_FILE_ATTRIBUTES || (own & FILE_ATTRIBUTE_REPARSE_POINT);
    if (target.links == 1 && !link) {
        const SwapOutcome outcome = ReplaceBySwap(full, bytes, target);
        if (!outcome.tryInPlace) return outcome.error;
    }
    return WriteInPlace(full, bytes);
}

ReadResult ReadBounded(const std::string& path, const ReadLimits& limits) {
    ReadResult result;
    if (InjectedFault()) {
        result.error = *InjectedFault();
        return result;
    }
    // No name names no file, as on every system.
    const std::wstring full = path.empty() ? std::wstring() : FullPath(path);
    if (full.empty()) {
        result.error = path.empty() ? Fault(FileFault::CannotOpen, ENOENT)
                                    : SystemFault(FileFault::CannotOpen);
        return result;
    }
    Handle file(::CreateFileW(full.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(full.c_str());
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        result.error = folder ? Fault(FileFault::CannotOpen, EISDIR)
                              : SystemFault(FileFault::CannotOpen, error);
        return result;
    }
    const bool disk = ::GetFileType(file.Get()) == FILE_TYPE_DISK;
    const Lock lock = disk ? LockWithin(file.Get(), false, limits.patience) : Lock::Unsupported;
    if (lock == Lock::Busy) {
        result.error = Fault(FileFault::Busy);
        return result;
    }
    const LockGuard locked(file.Get(), lock);

    // The patience is for silence: every byte that arrives gives the stream as long again.
    auto deadline = std::chrono::steady_clock::now() + limits.patience;
    std::string& text = result.bytes;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        if (!disk) {
            bool ended = false;
            if (!WaitReadable(file.Get(), deadline, ended)) {
                result.error = Fault(FileFault::TimedOut);
                text.clear();
                return result;
            }
            if (ended) break;
        }
        DWORD n = 0;
        if (!::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n,
                        nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) break;
            result.error = SystemFault(FileFault::ReadFailed);
            text.clear();
            return result;
        }
        if (n == 0) break;
        deadline = std::chrono::steady_clock::now() + limits.patience;
        std::string_view chunk(buffer.data(), n);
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
