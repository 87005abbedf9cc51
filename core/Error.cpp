// The words for a file fault's reason.
#include "Error.h"

#include <cstring>

namespace ballwise {

std::string ReasonText(const FileError& error) {
    switch (error.fault) {
        case FileFault::ReadOnly:
            return "The file is read-only";
        case FileFault::NotRegular:
            return "Not a regular file";
        case FileFault::TimedOut:
            return "No data arrived in time";
        case FileFault::None:
        case FileFault::TooLarge:
            return {};
        case FileFault::CannotOpen:
        case FileFault::CannotCreate:
        case FileFault::ReadFailed:
        case FileFault::WriteFailed:
            break;
    }
    return error.systemError != 0 ? std::strerror(error.systemError) : std::string();
}

void ThrowFileError(std::string pattern, const std::string& path, const FileError& error) {
    if (const auto at = pattern.find("%s"); at != std::string::npos) pattern.replace(at, 2, path);
    throw BallwiseError(pattern, ReasonText(error));
}

void ThrowIfReadFailed(const FileError& error, const std::string& path,
                       const std::string& tooLargePattern) {
    switch (error.fault) {
        case FileFault::None:
            return;
        case FileFault::CannotOpen:
            ThrowFileError("Cannot open file %s", path, error);
        case FileFault::TooLarge:
            ThrowFileError(tooLargePattern, path, error);
        default:
            ThrowFileError("Stream read error", path, error);
    }
}

}  // namespace ballwise
