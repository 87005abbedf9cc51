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

}  // namespace ballwise
