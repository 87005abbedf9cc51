// A draw history on disk: its bytes, read with the same bounds as a weight file, and the
// words for what went wrong. Reading the bytes once lets a caller apply other options to
// them without touching the file again.
#pragma once

#include <chrono>
#include <string>

#include "DrawHistory.h"
#include "FileAccess.h"

namespace ballwise {

// Throws BallwiseError: "Cannot open file %s", "File too large for a draw history: %s" or
// "Stream read error: %s". patience bounds each silence of a pipe; stop ends the read early,
// with the last of those.
std::string ReadHistoryBytes(const std::string& path,
                             std::chrono::milliseconds patience = kFilePatience,
                             std::stop_token stop = {});

// Throws BallwiseError when the history is refused, "%s holds balls up to 59; Ballwise weighs
// the numbers 1 to 52" (or "%s holds balls up to 49, above -n 45" when the game was named),
// or holds no draw, "No draws of 6 balls in %s".
void RequireDraws(const DrawHistory& history, const std::string& path);

// Both of the above: the history of the file at path, with at least one draw.
DrawHistory LoadDrawHistory(const std::string& path, const HistoryOptions& options = {});

}  // namespace ballwise
