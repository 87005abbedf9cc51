// The history subcommand's words: the column range as the user writes it and the table of
// counts and weights for scripts. The summary's words are the core's, shared with the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DrawHistory.h"

namespace ballwise::cli {

// "A-B" or a single "A" for A-A, with 1 <= A <= B <= kMaxHistoryColumn, in decimal digits
// only; otherwise nothing.
std::optional<ColumnRange> ReadColumnRange(const std::string& text);

// A header and one tab-separated line for each number 1..kNumbers.
std::vector<std::string> HistoryTsvLines(const HistoryWeights& weights);

}  // namespace ballwise::cli
