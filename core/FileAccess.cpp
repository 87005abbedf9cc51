// Saving and bounded reading, the same on every system: a save replaces the file by a
// rename where that keeps what the file is, and writes into it otherwise; either way a
// reader finds the old weights or the new ones. A read never takes more than its caller
// allows, and never waits long on a stream that has gone silent. FileSystem.h gives the
// operations that each system does its own way.
#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "FilePolicy.h"
#include "FileSystem.h"
#include "InPlaceText.h"

namespace ballwise {
namespace {

using Clock = std::chrono::steady_clock;

FileError Fault(FileFault fault, int systemError = 0) {
    return {fault, systemError};
}

// A failed save that left the target as it was says so.
FileError Unchanged(FileFault fault, int systemError) {
    FileError error = Fault(fault, systemError);
    error.unchanged = true;
    return error;
}

std::optional<FileError>& InjectedFault() {
    static std::optional<FileError> fault;
    return fault;
}

// Removes the temporary file of a save unless it has become the user's file.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) os::Remove(path_);
    }
    const std::string& Path() const { return path_; }
    void Name(std::string path) { path_ = std::move(path); }
    void Keep() { path_.clear(); }

  private:
    std::string path_;
};

// A save killed between naming its temporary file and the swap leaves the name behind;
// the next save of the same target removes those whose process is gone. A backup goes only
// while the target stands, since a swap killed half way may have left the old text in it
// alone.
void RemoveLeftovers(const std::string& target, bool targetStands) {
    const std::string folder = FolderOf(target);
    const std::string stem = TemporaryStem(NameOf(target));
    for (const std::string& name : os::NamesStartingWith(folder, stem)) {
        unsigned long pid = TemporaryOwner(name, stem, ".tmp");
        if (pid == 0 && targetStands) pid = TemporaryOwner(name, stem, ".bak");
        if (pid == 0 || pid == os::ProcessId() || !os::ProcessIsGone(pid)) continue;
        os::Remove(folder + "/" + name);
    }
}

// Writes every byte, at offset when given (a file), else where the stream stands. Reports
// how far it got, so a failed write into a file can be undone.
int WriteAll(const os::File& file, std::string_view bytes, std::optional<std::uint64_t> at,
             std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        std::size_t n = 0;
        const auto where = at ? std::optional<std::uint64_t>(*at + written) : std::nullopt;
        if (const int error = os::WriteSome(file, bytes.substr(written), where, n)) return error;
        if (n == 0) return ENOSPC;
        written += n;
    }
    return 0;
}

int WriteAll(const os::File& file, std::string_view bytes) {
    std::size_t written = 0;
    return WriteAll(file, bytes, std::nullopt, written);
}

std::string ReadStart(const os::File& file, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        std::size_t n = 0;
        if (os::ReadSome(file, bytes.data() + got, count - got, got, n) != 0 || n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

// Takes the lock within patience. Trying without blocking, with short naps, gives readers
// and savers alike a chance at a lock that changes hands often, and lets the wait end on
// time. A file system without locks reads and writes as before.
bool Stopped(const std::stop_token* stop) {
    return stop != nullptr && stop->stop_requested();
}

os::Lock LockWithin(const os::File& file, bool exclusive, std::chrono::milliseconds patience,
                    const std::stop_token* stop = nullptr) {
    const auto deadline = Clock::now() + patience;
    auto nap = std::chrono::microseconds(50);
    for (;;) {
        const os::Lock lock = os::TryLock(file, exclusive);
        if (lock != os::Lock::Busy || Stopped(stop)) return lock;
        const auto now = Clock::now();
        if (now >= deadline) return os::Lock::Busy;
        std::this_thread::sleep_for(std::min<Clock::duration>(nap, deadline - now));
        nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::microseconds(200));
    }
}

// Lets go of a lock before its file closes, which on some systems frees it only in the
// system's good time.
class LockGuard {
  public:
    LockGuard(const os::File& file, os::Lock lock) : file_(file), taken_(lock == os::Lock::Taken) {}
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;
    ~LockGuard() { Release(); }
    void Release() {
        if (taken_) os::Unlock(file_);
        taken_ = false;
    }

  private:
    const os::File& file_;
    bool taken_;
};

struct RenameOutcome {
    FileError error;
    bool tryInPlace = false;
};

RenameOutcome Refused(int error, bool replacing) {
    return {Unchanged(FileFault::CannotCreate, error), replacing && InPlaceAvoids(error)};
}

// A temporary file beside the target: one without a name where the system has them, so a
// save killed before the swap leaves nothing behind, else one of a fresh name.
int OpenTemporary(const std::string& target, const os::Target* old, os::File& file,
                  TemporaryFile& temp) {
    const int unnamed = os::OpenUnnamed(FolderOf(target), file);
    if (unnamed != ENOTSUP) return unnamed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = TemporaryName(target, ".tmp");
        const int error = os::CreateNew(path, old, file);
        if (error == 0) temp.Name(std::move(path));
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

int NameUnnamed(const os::File& file, const std::string& target, TemporaryFile& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = TemporaryName(target, ".tmp");
        const int error = os::LinkUnnamed(file, path);
        if (error == 0) temp.Name(std::move(path));
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// The new content goes to a temporary file that takes the target's place once it is
// complete and on disk. old is the target, or null for a new file.
RenameOutcome ReplaceByRename(const std::string& target, std::string_view bytes,
                              const os::Target* old) {
    const bool replacing = old != nullptr;
    os::File file;
    TemporaryFile temp;
    if (const int error = OpenTemporary(target, old, file, temp)) return Refused(error, replacing);
    // What cannot be kept is a reason to write in place, never to lose it.
    if (replacing) {
        if (const int error = os::TakeOver(file, *old))
            return {Unchanged(FileFault::CannotCreate, error), true};
    }
    if (const int error = WriteAll(file, bytes)) return {Unchanged(FileFault::WriteFailed, error)};
    if (const int error = os::Flush(file)) return {Unchanged(FileFault::WriteFailed, error)};
    if (temp.Path().empty()) {
        if (const int error = NameUnnamed(file, target, temp)) return Refused(error, replacing);
    }
    if (const int error = file.Close()) return {Unchanged(FileFault::WriteFailed, error)};
    const os::SwapFailure swap = os::Swap(temp.Path(), target, replacing);
    if (swap.error == 0) {
        temp.Keep();
        return {};
    }
    if (!swap.oldStands) return {Fault(FileFault::WriteFailed, swap.error)};
    return {Unchanged(FileFault::CannotCreate, swap.error),
            replacing && (swap.inPlaceMayHelp || InPlaceAvoids(swap.error))};
}

// One plain write to a pipe, a terminal or a device.
FileError WriteToStream(const std::string& path, std::string_view bytes) {
    os::File file;
    if (const int error = os::OpenStreamForWrite(path, file))
        return Unchanged(FileFault::CannotCreate, error);
    if (const int error = WriteAll(file, bytes)) return Fault(FileFault::WriteFailed, error);
    if (const int error = file.Close()) return Fault(FileFault::WriteFailed, error);
    return {};
}

// A write into the file that failed part way: the old text goes back over what was
// written, and the file back to its old length.
FileError Restore(const os::File& file, int error, std::string_view old, bool oldRead,
                  std::size_t oldSize, std::size_t written) {
    bool restored = oldRead || written == 0;
    if (oldRead && written > 0) {
        std::size_t back = 0;
        restored = WriteAll(file, old.substr(0, std::min(written, old.size())), 0, back) == 0;
    }
    if (written > oldSize) restored = os::Truncate(file, oldSize) == 0 && restored;
    restored = os::Flush(file) == 0 && restored;
    return restored ? Unchanged(FileFault::WriteFailed, error)
                    : Fault(FileFault::WriteFailed, error);
}

// Writes into the file the path names, through any link. The new text, padded with spaces
// over the old one, goes in with one write, and only then is the file cut to the new
// length: a reader trims the spaces, so a save killed at any point leaves the old weights
// or the new ones.
FileError WriteInPlace(const std::string& path, std::string_view bytes, SaveTargets targets,
                       bool create) {
    os::File file;
    bool canRead = true;
    if (const int error = os::OpenForUpdate(path, create, file, canRead)) {
        return Unchanged(FileFault::CannotCreate, error);
    }
    // The name may have come to stand for something else since it was looked at.
    if (os::KindOf(file) != os::Kind::Regular) {
        if (targets == SaveTargets::RegularFiles) return Unchanged(FileFault::NotRegular, 0);
        file = os::File();
        return WriteToStream(path, bytes);
    }
    // Two saves in place must not cut into each other's text, and a reader must not see one
    // half written. The size is taken under the lock: a save that held it before may have
    // made the file longer.
    const os::Lock lock = LockWithin(file, true, kFilePatience);
    if (lock == os::Lock::Busy) return Unchanged(FileFault::Busy, 0);
    LockGuard locked(file, lock);
    std::uint64_t size = 0;
    if (const int error = os::SizeOf(file, size)) return Unchanged(FileFault::CannotCreate, error);
    const auto oldSize = static_cast<std::size_t>(size);
    std::string old;
    if (canRead) old = ReadStart(file, OldBytesToRead(oldSize, bytes.size()));
    const std::string padded = PadOverOldText(bytes, old, oldSize, canRead);

    std::size_t written = 0;
    if (const int error = WriteAll(file, padded, 0, written)) {
        return Restore(file, error, old, canRead, oldSize, written);
    }
    // From here a reader finds the new weights, whatever fails.
    for (const int error : {os::Flush(file), os::Truncate(file, bytes.size()), os::Flush(file)}) {
        if (error != 0) return Fault(FileFault::WriteFailed, error);
    }
    locked.Release();
    if (const int error = file.Close()) return Fault(FileFault::WriteFailed, error);
    return {};
}

// The refusals of a name before anything is opened.
std::optional<FileError> RefusedName(const std::string& path) {
    if (path.empty()) return Unchanged(FileFault::CannotCreate, ENOENT);
    const std::string name = NameOf(path);
    if (name.empty()) return Unchanged(FileFault::CannotCreate, EISDIR);
    if (os::kWindowsNames) {
        WindowsNameCheck check = CheckWindowsName(name);
        if (check.verdict != WindowsName::Kept) {
            FileError error =
                Unchanged(check.verdict == WindowsName::Device ? FileFault::DeviceName
                                                               : FileFault::DroppedEnding,
                          0);
            error.systemName = std::move(check.systemName);
            return error;
        }
    }
    return std::nullopt;
}

bool FollowsSharedLink(const std::string& path) {
    const auto place = os::LinkPlaceOf(path);
    return place && !MayFollowLink(*place);
}

// Takes a piece that was read; true when the read is complete.
bool Take(std::string_view chunk, const ReadLimits& limits, std::string& text, FileError& error) {
    const auto stop = limits.stopAt ? chunk.find(*limits.stopAt) : std::string_view::npos;
    chunk = chunk.substr(0, stop);
    if (text.size() + chunk.size() > limits.maxBytes) {
        error = Fault(FileFault::TooLarge);
        return true;
    }
    text.append(chunk);
    return stop != std::string_view::npos;
}

constexpr std::size_t kReadPiece = 64 * 1024;

// Reads a regular file, from its start.
FileError ReadRegular(const os::File& file, const ReadLimits& limits, std::string& text) {
    std::vector<char> buffer(kReadPiece);
    FileError error;
    for (;;) {
        if (Stopped(limits.stop)) return Fault(FileFault::Cancelled);
        std::size_t n = 0;
        if (const int failed = os::ReadSome(file, buffer.data(), buffer.size(), text.size(), n)) {
            return Fault(FileFault::ReadFailed, failed);
        }
        if (n == 0 || Take({buffer.data(), n}, limits, text, error)) return error;
    }
}

// Reads a stream, waiting for each piece at most the patience.
FileError ReadStream(const os::File& file, const ReadLimits& limits, std::string& text) {
    std::vector<char> buffer(kReadPiece);
    FileError error;
    // The patience is for silence: every byte that arrives gives the stream as long again.
    auto deadline = Clock::now() + limits.patience;
    for (;;) {
        if (Stopped(limits.stop)) return Fault(FileFault::Cancelled);
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return Fault(FileFault::TimedOut);
        // A caller that may stop the read is heard between slices of the wait.
        if (limits.stop != nullptr && limits.stop->stop_possible()) {
            left = std::min(left, kStopLatency);
        }
        std::size_t n = 0;
        int failed = 0;
        switch (os::ReadWithin(file, buffer.data(), buffer.size(), left, n, failed)) {
            case os::Wait::Data:
                if (Take({buffer.data(), n}, limits, text, error)) return error;
                deadline = Clock::now() + limits.patience;
                break;
            case os::Wait::Silence:
                break;
            case os::Wait::End:
                return error;
            case os::Wait::Failed:
                return Fault(FileFault::ReadFailed, failed);
        }
    }
}

}  // namespace

void InjectFileFault(std::optional<FileError> error) {
    InjectedFault() = error;
}

FileError SaveBytes(const std::string& path, std::string_view bytes, SaveTargets targets) {
    if (InjectedFault()) return *InjectedFault();
    if (auto refused = RefusedName(path)) return *refused;
    if (FollowsSharedLink(path)) return Unchanged(FileFault::SharedLink, 0);

    os::Target target;
    if (const int error = os::Probe(path, target)) return Unchanged(FileFault::CannotCreate, error);
    if (target.kind == os::Kind::Missing) {
        // A link to nothing is followed and creates the file it names.
        if (target.link) return WriteInPlace(path, bytes, targets, true);
        // A first save of this name may have been killed after naming its file.
        RemoveLeftovers(path, false);
        return ReplaceByRename(path, bytes, nullptr).error;
    }
    if (target.kind == os::Kind::Folder) return Unchanged(FileFault::NotRegular, 0);
    if (target.kind == os::Kind::Stream) {
        if (targets == SaveTargets::RegularFiles) return Unchanged(FileFault::NotRegular, 0);
        return WriteToStream(path, bytes);
    }
    // A read-only file stays untouched, for the superuser too.
    if (target.readOnly) return Unchanged(FileFault::ReadOnly, 0);
    if (target.notWritable != 0) return Unchanged(FileFault::CannotCreate, target.notWritable);

    RemoveLeftovers(path, true);
    if (RenameKeepsWhatTheFileIs(target)) {
        const RenameOutcome outcome = ReplaceByRename(path, bytes, &target);
        if (!outcome.tryInPlace) return outcome.error;
    }
    return WriteInPlace(path, bytes, targets, false);
}

ReadResult ReadBounded(const std::string& path, const ReadLimits& limits) {
    ReadResult result;
    if (InjectedFault()) {
        result.error = *InjectedFault();
        return result;
    }
    // No name names no file, on every system.
    if (path.empty()) {
        result.error = Fault(FileFault::CannotOpen, ENOENT);
        return result;
    }
    if (FollowsSharedLink(path)) {
        result.error = Fault(FileFault::SharedLink);
        return result;
    }
    os::File file;
    if (const int error = os::OpenForRead(path, file)) {
        result.error = Fault(FileFault::CannotOpen, error);
        return result;
    }
    const os::Kind kind = os::KindOf(file);
    if (kind == os::Kind::Folder) {
        result.error = Fault(FileFault::CannotOpen, EISDIR);
        return result;
    }
    if (kind == os::Kind::Regular) {
        // Under a shared lock, so a save in place is never seen half done.
        const os::Lock lock = LockWithin(file, false, limits.patience, limits.stop);
        if (Stopped(limits.stop)) {
            if (lock == os::Lock::Taken) os::Unlock(file);
            result.error = Fault(FileFault::Cancelled);
            return result;
        }
        if (lock == os::Lock::Busy) {
            result.error = Fault(FileFault::Busy);
            return result;
        }
        const LockGuard locked(file, lock);
        result.error = ReadRegular(file, limits, result.bytes);
    } else {
        // Anything else, a pipe, a terminal, a serial port or a console, may stay silent.
        result.error = ReadStream(file, limits, result.bytes);
    }
    if (result.error) result.bytes.clear();
    return result;
}

}  // namespace ballwise
