// The file operations on Windows.
//
// Paths arrive in UTF-8 and go to the system in UTF-16, made whole by GetFullPathNameW,
// since ReplaceFileW refuses bare relative names on some systems. Errors are reported as the
// errno values that the C library gives the same conditions, so that their words match the
// POSIX build's. A file to read is opened for overlapped reads, so that a wait on a pipe or
// a device can end at its deadline.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "FilePolicy.h"
#include "FileSystem.h"

namespace ballwise::os {
namespace {

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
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
        case ERROR_NOT_SUPPORTED:
            return ENOTSUP;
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

int LastErrno() {
    return ErrnoOf(::GetLastError());
}

HANDLE H(const File& file) {
    return reinterpret_cast<HANDLE>(file.Get());
}

File FromHandle(HANDLE handle) {
    return File(reinterpret_cast<Native>(handle));
}

// The UTF-16 form of a UTF-8 path, made absolute; empty with the error set when the bytes
// are no UTF-8 or the system cannot resolve the name.
std::wstring Wide(const std::string& path) {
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

std::string Utf8(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();
    return text;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a new file takes over from the one it replaces; read-only is refused
// before, and the rest belong to the file system.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class Event {
  public:
    Event() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (event_ != nullptr) ::CloseHandle(event_);
    }
    HANDLE Get() const { return event_; }

  private:
    HANDLE event_;
};

// One read or write at a position, on a handle opened for overlapped calls or not.
DWORD Transfer(const File& file, bool write, void* data, std::size_t count,
               std::optional<std::uint64_t> at, std::size_t& done) {
    done = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    Event event;
    OVERLAPPED where{};
    where.hEvent = event.Get();
    if (at) {
        where.Offset = static_cast<DWORD>(*at & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(*at >> 32);
    }
    DWORD n = 0;
    const BOOL ok = write ? ::WriteFile(H(file), data, want, &n, at ? &where : nullptr)
                          : ::ReadFile(H(file), data, want, &n, at ? &where : nullptr);
    DWORD error = ok ? ERROR_SUCCESS : ::GetLastError();
    if (error == ERROR_IO_PENDING) {
        error = ::GetOverlappedResult(H(file), &where, &n, TRUE) ? ERROR_SUCCESS : ::GetLastError();
    }
    if (error == ERROR_HANDLE_EOF) error = ERROR_SUCCESS;
    done = n;
    return error;
}

// What a stream sent by the deadline: an overlapped read that is cancelled when the
// deadline passes. A serial port is told to end a read once anything has arrived.
Wait OverlappedReadWithin(const File& file, char* into, std::size_t count, DWORD left,
                          std::size_t& got, int& error) {
    COMMTIMEOUTS timeouts{};
    const bool serial = ::GetCommTimeouts(H(file), &timeouts) != 0;
    if (serial) {
        timeouts = {MAXDWORD, MAXDWORD, left, 0, 0};
        ::SetCommTimeouts(H(file), &timeouts);
    }
    Event event;
    OVERLAPPED where{};
    where.hEvent = event.Get();
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    DWORD failure = ::ReadFile(H(file), into, want, &n, &where) ? ERROR_SUCCESS : ::GetLastError();
    if (failure == ERROR_IO_PENDING) {
        if (::WaitForSingleObject(event.Get(), left) != WAIT_OBJECT_0)
            ::CancelIoEx(H(file), &where);
        failure =
            ::GetOverlappedResult(H(file), &where, &n, TRUE) ? ERROR_SUCCESS : ::GetLastError();
        if (failure == ERROR_OPERATION_ABORTED)
            return n > 0 ? (got = n, Wait::Data) : Wait::Silence;
    }
    got = n;
    if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) return Wait::End;
    if (failure != ERROR_SUCCESS) {
        error = ErrnoOf(failure);
        return Wait::Failed;
    }
    if (n > 0) return Wait::Data;
    // Nothing: a serial port that stayed silent, a pipe's empty message, or a device's end.
    return serial || ::GetFileType(H(file)) == FILE_TYPE_PIPE ? Wait::Silence : Wait::End;
}

}  // namespace

int CloseNative(Native file) {
    return ::CloseHandle(reinterpret_cast<HANDLE>(file)) ? 0 : LastErrno();
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// What the target is, from a handle that asks for no access, so no sharing mode refuses it.
int Probe(const std::string& path, Target& target) {
    const std::wstring full = Wide(path);
    if (full.empty()) return LastErrno();
    const DWORD own = ::GetFileAttributesW(full.c_str());
    File file = FromHandle(::CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            target.link = own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT);
            return 0;
        }
        // Some devices refuse a handle without access; a pipe or console opened for writing
        // shows its kind below.
        if (error != ERROR_ACCESS_DENIED) return ErrnoOf(error);
        file = FromHandle(::CreateFileW(full.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
        if (!file.Valid() || ::GetFileType(H(file)) == FILE_TYPE_DISK) return EACCES;
    }
    // A swap would put a file in place of a link; the handle followed it, so the name
    // itself is asked.
    target.link = own == INVALID_FILE_ATTRIBUTES || (own & FILE_ATTRIBUTE_REPARSE_POINT);
    target.kind = Kind::Stream;
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(H(file)) != FILE_TYPE_DISK) return 0;
    if (!::GetFileInformationByHandle(H(file), &info)) return LastErrno();
    target.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
    target.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    target.links = info.nNumberOfLinks;
    target.attributes = info.dwFileAttributes;
    return 0;
}

std::optional<LinkPlace> LinkPlaceOf(const std::string&) {
    return std::nullopt;
}

int OpenUnnamed(const std::string&, File&) {
    return ENOTSUP;
}

int LinkUnnamed(const File&, const std::string&) {
    return ENOTSUP;
}

int CreateNew(const std::string& path, const Target* old, File& file) {
    const DWORD kept = old != nullptr ? old->attributes & kKeptAttributes : 0;
    file = FromHandle(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid() ? 0 : LastErrno();
}

// The identity, ACL and streams go over with ReplaceFileW.
int TakeOver(const File&, const Target&) {
    return 0;
}

// ReplaceFileW for an existing target, which keeps its identity, ACL and streams, a plain
// move for a new one.
SwapFailure Swap(const std::string& temp, const std::string& target, bool replacing) {
    const std::wstring from = Wide(temp);
    const std::wstring to = Wide(target);
    if (!replacing) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
        return {LastErrno(), true, false};
    }
    const std::wstring backup = Wide(TemporaryName(target, ".bak"));
    DWORD error = ERROR_SUCCESS;
    // A virus scanner or an indexer may hold the file for a moment.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (::ReplaceFileW(to.c_str(), from.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
            ::DeleteFileW(backup.c_str());
            return {};
        }
        error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 << attempt));
    }
    // The old file went to the backup name and the new one could not follow: the old one
    // comes back, and is kept under the backup name if even that fails.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
        !::MoveFileExW(backup.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return {LastErrno(), false, false};
    }
    // Whatever the swap refused, the old file stands as it was, and writing into it keeps
    // everything that the swap could not carry over.
    return {ErrnoOf(error), true, true};
}

int Remove(const std::string& path) {
    return ::DeleteFileW(Wide(path).c_str()) ? 0 : LastErrno();
}

std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search =
        ::FindFirstFileW(Wide(folder + "/" + std::string(prefix) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(Utf8(found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

unsigned long ProcessId() {
    return ::GetCurrentProcessId();
}

bool ProcessIsGone(unsigned long pid) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // A process that exists but is closed to us is not gone.
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
}

int WriteSome(const File& file, std::string_view bytes, std::optional<std::uint64_t> at,
              std::size_t& written) {
    return ErrnoOf(
        Transfer(file, true, const_cast<char*>(bytes.data()), bytes.size(), at, written));
}

int ReadSome(const File& file, char* into, std::size_t count, std::uint64_t at, std::size_t& got) {
    return ErrnoOf(Transfer(file, false, into, count, at, got));
}

int Flush(const File& file) {
    return ::FlushFileBuffers(H(file)) ? 0 : LastErrno();
}

int SizeOf(const File& file, std::uint64_t& size) {
    LARGE_INTEGER got{};
    if (!::GetFileSizeEx(H(file), &got)) return LastErrno();
    size = static_cast<std::uint64_t>(got.QuadPart);
    return 0;
}

int Truncate(const File& file, std::uint64_t size) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(H(file), to, nullptr, FILE_BEGIN) || !::SetEndOfFile(H(file))) {
        return LastErrno();
    }
    return 0;
}

// Windows' locks bind every reader and writer of the range, so a save in place under its
// lock is never seen half done, by this program or any other.
Lock TryLock(const File& file, bool exclusive) {
    Event event;
    OVERLAPPED at{};
    at.hEvent = event.Get();
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (::LockFileEx(H(file), flags, 0, MAXDWORD, MAXDWORD, &at)) return Lock::Taken;
    const DWORD error = ::GetLastError();
    if (error == ERROR_IO_PENDING) {
        ::CancelIoEx(H(file), &at);
        DWORD n = 0;
        return ::GetOverlappedResult(H(file), &at, &n, TRUE) ? Lock::Taken : Lock::Busy;
    }
    return error == ERROR_LOCK_VIOLATION ? Lock::Busy : Lock::Unsupported;
}

void Unlock(const File& file) {
    OVERLAPPED at{};
    ::UnlockFileEx(H(file), 0, MAXDWORD, MAXDWORD, &at);
}

int OpenForUpdate(const std::string& path, bool create, File& file, bool& canRead) {
    const std::wstring full = Wide(path);
    const DWORD disposition = create ? OPEN_ALWAYS : OPEN_EXISTING;
    canRead = true;
    file = FromHandle(::CreateFileW(full.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() && ::GetLastError() == ERROR_ACCESS_DENIED) {
        canRead = false;
        file = FromHandle(::CreateFileW(full.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return file.Valid() ? 0 : LastErrno();
}

int OpenStreamForWrite(const std::string& path, File& file) {
    file = FromHandle(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
    return file.Valid() ? 0 : LastErrno();
}

int OpenForRead(const std::string& path, File& file) {
    const std::wstring full = Wide(path);
    if (full.empty()) return LastErrno();
    file = FromHandle(::CreateFileW(full.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
    if (file.Valid()) return 0;
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;
    return ErrnoOf(error);
}

Kind KindOf(const File& file) {
    if (::GetFileType(H(file)) != FILE_TYPE_DISK) return Kind::Stream;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(H(file), &info)) return Kind::Regular;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
}

// A console is waited on, then read; anything else is read with an overlapped read that
// the wait cancels.
Wait ReadWithin(const File& file, char* into, std::size_t count, std::chrono::milliseconds wait,
                std::size_t& got, int& error) {
    const DWORD left = static_cast<DWORD>(wait.count());
    DWORD mode = 0;
    if (!::GetConsoleMode(H(file), &mode))
        return OverlappedReadWithin(file, into, count, left, got, error);
    if (::WaitForSingleObject(H(file), left) != WAIT_OBJECT_0) return Wait::Silence;
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!::ReadFile(H(file), into, want, &n, nullptr)) {
        error = LastErrno();
        return Wait::Failed;
    }
    got = n;
    return n > 0 ? Wait::Data : Wait::End;
}

}  // namespace ballwise::os
