// The words for a file fault's reason.
#include "Error.h"

#include <cstring>
#include <utility>

namespace ballwise {
namespace {

// "2 s", "0.05 s": as many decimals as the milliseconds need.
std::string SecondsText(std::chrono::milliseconds duration) {
    const long long ms = duration.count();
    std::string text = std::to_string(ms / 1000);
    if (const long long rest = ms % 1000; rest != 0) {
        // Adding 1000 keeps the leading zeros that a plain conversion would lose: for 2050 ms the
        // rest is 50, "1050" loses its first digit to give "050", and trimming leaves "05", so the
        // text is "2.05 s". The trimming stops in time because rest is not zero here.
        std::string decimals = std::to_string(1000 + rest).substr(1);
        while (decimals.back() == '0') decimals.pop_back();
        text += '.' + decimals;
    }
    return text + " s";
}

[[noreturn]] void Throw(std::string pattern, const std::string& path, std::string reason) {
    // Only the first "%s" is replaced, so a "%s" inside the path itself stays as it is. A pattern
    // without one is used unchanged, and the message then leaves the path out.
    if (const auto at = pattern.find("%s"); at != std::string::npos) pattern.replace(at, 2, path);
    throw BallwiseError(pattern, std::move(reason));
}

}  // namespace

std::string ReasonText(const FileError& error, std::chrono::milliseconds patience) {
    switch (error.fault) {
        case FileFault::ReadOnly:
            return "The file is read-only";
        case FileFault::NotRegular:
            return "Not a regular file";
        case FileFault::TimedOut:
            return "No data arrived for " + SecondsText(patience);
        case FileFault::Busy:
            return "The file is busy: another program kept it locked for " + SecondsText(patience);
        case FileFault::SharedLink:
            return "a link in a shared folder that another user owns";
        case FileFault::DroppedEnding:
            return "Windows would save it as " + error.systemName;
        case FileFault::DeviceName:
            return error.systemName + " is a name Windows keeps for a device";
        case FileFault::Cancelled:
            return "The read was cancelled";
        case FileFault::None:
        case FileFault::TooLarge:
            return {};
        case FileFault::CannotOpen:
        case FileFault::CannotCreate:
        case FileFault::ReadFailed:
        case FileFault::WriteFailed:
            break;
    }
    // Zero means no system call failed, so there is no text to look up. strerror may reuse its
    // buffer, so the words are copied into a string at once.
    return error.systemError != 0 ? std::strerror(error.systemError) : std::string();
}

void ThrowFileError(std::string pattern, const std::string& path, const FileError& error) {
    // The default patience fits here, since a save in place waits kFilePatience for its lock.
    std::string reason = ReasonText(error);
    // A save that failed part way says what became of the file.
    if (error.unchanged && error.fault == FileFault::WriteFailed) {
        // With a system reason this gives "reason; path is as it was"; without one, the separator
        // is left out too.
        reason += (reason.empty() ? "" : "; ") + path + " is as it was";
    }
    Throw(std::move(pattern), path, std::move(reason));
}

void ThrowIfReadFailed(const FileError& error, const std::string& path,
                       const std::string& tooLargePattern, std::chrono::milliseconds patience) {
    // Empty for None and TooLarge, neither of which needs more words.
    const std::string reason = ReasonText(error, patience);
    switch (error.fault) {
        case FileFault::None:
            return;
        case FileFault::CannotOpen:
        case FileFault::Busy:
        case FileFault::SharedLink:
            Throw("Cannot open file %s", path, reason);
        case FileFault::TooLarge:
            Throw(tooLargePattern, path, reason);
        // Among others, a silent stream, a cancelled read and a failed read end here; Throw never
        // returns, so no case falls into the next.
        default:
            Throw("Stream read error: %s", path, reason);
    }
}

void ThrowIfSaveFailed(const FileError& error, const std::string& path) {
    switch (error.fault) {
        case FileFault::None:
            return;
        case FileFault::WriteFailed:
            // This pattern has no "%s", so the path shows only in the reason, when the file is
            // unchanged.
            ThrowFileError("Stream write error", path, error);
        default:
            ThrowFileError("Cannot create file %s", path, error);
    }
}

}  // namespace ballwise
