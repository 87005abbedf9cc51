// The words of backtest and check: the test's summary and its rows for scripts, and the
// checked lines as a table for people or as tab-separated values.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Backtest.h"
#include "DrawHistory.h"

namespace ballwise::cli {

// The value rounded to the given decimals with its sign, "+" for what rounds to zero.
std::string SignedText(double value, int decimals);

// The draw's date as YYYY-MM-DD, or empty when it has none.
std::string DateText(const Draw& draw);

// What was tested with the weights of a mode: "hot weights from the last 100 draws before
// each" or "cold weights from all draws before each".
std::string ModeWeightsText(const std::string& mode, std::optional<int> last);

// The three lines of the summary, for a test of the last draws of `draws` at K from N; with
// the verdict held back, the figures and then why not. The warnings about the reading follow.
std::vector<std::string> BacktestSummaryLines(const TestSummary& summary, std::size_t draws, int K,
                                              int N, const std::string& tested,
                                              bool holdVerdict = false,
                                              const std::vector<std::string>& warnings = {});

// A header and one row per tested draw, oldest first.
std::vector<std::string> BacktestTsvLines(const TestResult& result, std::span<const Draw> draws);

// The checks of CheckLines over draws[first..]: a heading over the counts, a header and one
// row per line: its numbers, the best match named by the newest such draw's date (or by its
// place in the file when it has none), and how many draws matched 0, 1, ... K of them.
std::vector<std::string> CheckTableLines(const std::vector<LineCheck>& checks,
                                         std::span<const Draw> draws, std::size_t first, int K);
// The same for scripts, with the bare header "line numbers best 0 ... K" that they read.
std::vector<std::string> CheckTsvLines(const std::vector<LineCheck>& checks, int K);

// "Checked 3 lines against 737 draws", or "... against the last 100 of 737 draws", and how
// many non-blank lines were passed over.
std::string CheckSummaryLine(std::size_t lines, int passedOver, std::size_t checkedDraws,
                             std::size_t draws, int K, int N);

}  // namespace ballwise::cli
