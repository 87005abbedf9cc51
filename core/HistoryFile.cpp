// Reading a draw history's file, and the messages for its faults.
#include "HistoryFile.h"

#include "Error.h"
#include "FileAccess.h"

namespace ballwise {
namespace {

[[noreturn]] void Fail(std::string pattern, const std::string& path, const FileError& error = {}) {
    if (const auto at = pattern.find("%s"); at != std::string::npos) pattern.replace(at, 2, path);
    throw BallwiseError(pattern, ReasonText(error));
}

}  // namespace

std::string ReadHistoryBytes(const std::string& path, std::chrono::milliseconds patience) {
    ReadResult read = ReadBounded(path, {kMaxDrawHistoryBytes, std::nullopt, patience});
    switch (read.error.fault) {
        case FileFault::None:
            return std::move(read.bytes);
        case FileFault::CannotOpen:
            Fail("Cannot open file %s", path, read.error);
        case FileFault::TooLarge:
            Fail("File too large for a draw history: %s", path, read.error);
        default:
            Fail("Stream read error", path, read.error);
    }
}

void RequireDraws(const DrawHistory& history, const std::string& path) {
    if (history.Draws.empty()) Fail("No draws found in %s", path);
}

DrawHistory LoadDrawHistory(const std::string& path, const HistoryOptions& options) {
    DrawHistory history = ReadDrawHistory(ReadHistoryBytes(path), options);
    RequireDraws(history, path);
    return history;
}

}  // namespace ballwise
