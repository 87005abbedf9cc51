// Reading a draw history's file, and the messages for its faults.
#include "HistoryFile.h"

#include "Error.h"
#include "FileAccess.h"
#include "HistorySummary.h"

namespace ballwise {

// Loads a draw history in two steps that callers can also run apart: the bytes are read under a
// size limit, then the parsed history is checked. Faults leave as exceptions worded for the path.
std::string ReadHistoryBytes(const std::string& path, std::chrono::milliseconds patience,
                             std::stop_token stop) {
    ReadResult read = ReadBounded(path, {kMaxDrawHistoryBytes, std::nullopt, patience, &stop});
    ThrowIfReadFailed(read.error, path, "File too large for a draw history: %s", patience);
    return std::move(read.bytes);
}

void RequireDraws(const DrawHistory& history, const std::string& path) {
    // Tested before the empty case, so a history refused for its numbers is reported as such even
    // if it holds no draws.
    if (history.Refusal == HistoryRefusal::BallsBeyondGame) {
        ThrowFileError(BeyondGameText(history, "%s"), path);
    }
    if (history.Draws.empty()) ThrowFileError(NoDrawsText(history.K, "%s"), path);
}

DrawHistory LoadDrawHistory(const std::string& path, const HistoryOptions& options) {
    DrawHistory history = ReadDrawHistory(ReadHistoryBytes(path), options);
    RequireDraws(history, path);
    return history;
}

}  // namespace ballwise
