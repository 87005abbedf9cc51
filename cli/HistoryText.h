// The history subcommand's words: the column range as the user writes it, the summary line
// and the table of counts and weights for scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DrawHistory.h"

namespace ballwise::cli {

// "A-B" or a single "A" for A-A, with 1 <= A <= B <= kMaxHistoryColumn, in decimal digits
// only; otherwise nothing.
std::optional<ColumnRange> ReadColumnRange(const std::string& text);

// "%d draws, numbers 1..%d, last %d used", or "..., all used" when the last draws counted
// are all the draws there are.
std::string HistorySummaryLine(const DrawHistory& history, const HistoryWeights& weights);

// A header and one tab-separated line for each number 1..kNumbers.
std::vector<std::string> HistoryTsvLines(const HistoryWeights& weights);

}  // namespace ballwise::cli
