// Whole small files on disk: one call saves bytes, one reads a bounded amount. It reports
// what went wrong as a kind and the system's error number; the words are made by callers,
// since a weight file and a draw history name the same fault differently.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace ballwise {

enum class FileFault {
    None,
    CannotOpen,    // the file to read cannot be opened, or is a folder
    CannotCreate,  // the target cannot be created or opened for writing
    ReadOnly,      // the target's owner write bit is clear: refused for the superuser too
    NotRegular,    // the target is a folder, a device or a pipe
    ReadFailed,
    WriteFailed,    // a write, fsync or close failed; the old content is kept
    TooLarge,       // more bytes than the caller allows
    TimedOut,       // a pipe sent nothing for the caller's patience
    Busy,           // another process held the file's lock for longer than the patience
    SharedLink,     // a link in a shared folder that another user owns: not followed
    DroppedEnding,  // Windows would drop the name's trailing dot or space: systemName
    DeviceName,     // a name that Windows keeps for a device: systemName
    Cancelled,      // the reader's caller asked it to stop
};

// How long a read or a save waits: for the next byte of a slow pipe, and for another
// process to let go of the file. A pipe that keeps sending is read for as long as it does.
inline constexpr std::chrono::milliseconds kFilePatience{2000};

struct FileError {
    FileError(FileFault fault = FileFault::None, int systemError = 0)
        : fault(fault), systemError(systemError) {}

    FileFault fault = FileFault::None;
    // errno of the failing call; 0 for a refusal of our own.
    int systemError = 0;
    // A failed save that left the target as it was, or absent as it was.
    bool unchanged = false;
    // The name the system would use instead, or the device name, for those faults.
    std::string systemName;

    explicit operator bool() const { return fault != FileFault::None; }
};

// Which targets a caller accepts besides regular files: the window saves only files, a
// command line may also write to a pipe or a terminal.
enum class SaveTargets { RegularFiles, AlsoStreams };

// Replaces the content of the file at path by bytes, and keeps what the file is: its owner,
// group, mode, links, ACLs and attributes. When nothing of that is lost, by a rename of a finished
// temporary file, so a failure keeps the old file whole; otherwise in place, under an
// exclusive lock, where a save killed part way still leaves the old text or the new one,
// padded with spaces. A save in place waits for readers and other saves of the file for
// kFilePatience at the most. A stream target gets one plain write. On Windows, a name that
// Windows would not keep as written (a trailing dot or space) or keeps for a device (AUX,
// COM1.sa) is refused.
FileError SaveBytes(const std::string& path, std::string_view bytes,
                    SaveTargets targets = SaveTargets::RegularFiles);

struct ReadLimits {
    std::size_t maxBytes = 0;
    // The read ends before this byte; what follows it is never read.
    std::optional<char> stopAt;
    // How long a pipe or device may stay silent, and how long a save in place may keep
    // the file locked, before the read gives up.
    std::chrono::milliseconds patience = kFilePatience;
    // When given, ends a wait for a lock or a stream, and the read, within kStopLatency of a
    // request. It must outlive the read.
    const std::stop_token* stop = nullptr;
};

inline constexpr std::chrono::milliseconds kStopLatency{50};

struct ReadResult {
    std::string bytes;
    FileError error;
};

// A regular file is read under a shared lock, so a save in place is never seen half done.
// Anything else is a stream and is read for as long as it sends, with the patience for each
// silence: a FIFO without a writer waits that long for one, then fails as a silent pipe does.
// A link in a shared folder that another user owns is followed for neither saves nor reads.
ReadResult ReadBounded(const std::string& path, const ReadLimits& limits);

// For tests of the callers: while set, every save and read fails with this error before it
// touches the disk. The program never sets it.
void InjectFileFault(std::optional<FileError> error);

}  // namespace ballwise
