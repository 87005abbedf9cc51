/*
 * Holds locks and silent pipes through Win32 handles, which are stored as integers and turned back
 * by H() before a call; each effect lasts until its handle is closed.
 */
#include <windows.h>

#include <string>

#include "OtherProgram.h"

namespace {

HANDLE H(std::intptr_t held) {
    return reinterpret_cast<HANDLE>(held);
}

std::wstring Wide(const QString& path) {
    return path.toStdWString();
}

}  // namespace

HeldLock::HeldLock(const QString& path) {
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    OVERLAPPED whole{};
    // From offset 0 over the largest length, so the whole file is covered. Without
    // LOCKFILE_FAIL_IMMEDIATELY the call waits for a lock held elsewhere.
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        ::CloseHandle(file);
        return;
    }
    held_ = reinterpret_cast<std::intptr_t>(file);
}

void HeldLock::Release() {
    // Closing the handle drops its lock.
    if (held_ != -1) ::CloseHandle(H(held_));
    held_ = -1;
}

// The process id in the name keeps test runs going on at once from sharing a pipe.
SilentPipe::SilentPipe(const QString& /*folder*/, const QString& name)
    : path_(QStringLiteral("\\\\.\\pipe\\ballwise-%1-%2").arg(::GetCurrentProcessId()).arg(name)) {
    // Each reader takes an instance of its own, and a cancelled one may still hold its own.
    constexpr DWORD kInstances = 4;
    for (DWORD i = 0; i < kInstances; ++i) {
        const HANDLE server =
            ::CreateNamedPipeW(Wide(path_).c_str(), PIPE_ACCESS_OUTBOUND,
                               PIPE_TYPE_BYTE | PIPE_WAIT, kInstances, 4096, 4096, 0, nullptr);
        if (server == INVALID_HANDLE_VALUE) break;
        ends_.push_back(reinterpret_cast<std::intptr_t>(server));
    }
    // All four instances or none: after a partial success the handles are closed and Ready() stays
    // false.
    if (ends_.size() < kInstances) {
        for (const std::intptr_t end : ends_) ::CloseHandle(H(end));
        ends_.clear();
    }
}

SilentPipe::~SilentPipe() {
    for (const std::intptr_t end : ends_) ::CloseHandle(H(end));
}

bool LinkHard(const QString& existing, const QString& second) {
    // The Win32 call takes the new name first and the existing file second.
    return ::CreateHardLinkW(Wide(second).c_str(), Wide(existing).c_str(), nullptr) != 0;
}
