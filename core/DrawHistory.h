// Past draws as lotteries publish them: the lenient reader of a draw history's bytes, and
// the counts and weights (hot, cold, overdue) that follow from its last draws. Facts only:
// no file access, no messages; the callers word what they show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "WeightTable.h"

namespace ballwise {

// The largest history file read, 16 MiB: room for the most draws a history counts, with lines
// of some 160 bytes. A larger file is taken for something else and refused.
inline constexpr std::size_t kMaxDrawHistoryBytes = std::size_t{16} << 20;
// The limits callers offer for a column range and for the number of last draws used.
inline constexpr int kMaxHistoryColumn = 1000;
inline constexpr int kMaxHistoryLast = 100000;

struct DrawDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;

    friend bool operator==(const DrawDate&, const DrawDate&) = default;
    friend auto operator<=>(const DrawDate&, const DrawDate&) = default;
};

struct Draw {
    // Bit n is set when number n was drawn; bit 0 and bits above kNumbers stay clear.
    std::uint64_t Balls = 0;
    std::optional<DrawDate> Date;

    // n in 1..kNumbers.
    bool Holds(int n) const { return (Balls >> n & 1u) != 0; }
};

// Fields are counted from 1; only fields From..To can be balls. Dates count in any field.
struct ColumnRange {
    int From = 1;
    int To = kMaxHistoryColumn;
};

struct HistoryOptions {
    // Taken only when not every draw has a date: the file's first draw is its newest.
    bool NewestFirst = false;
    std::optional<ColumnRange> Columns = std::nullopt;
};

struct DrawHistory {
    std::vector<Draw> Draws;  // oldest first; empty when the bytes hold no draw
    int Highest = 0;          // the game's range: the largest ball of any draw, 0 without draws
    bool DatedOrder = false;  // every draw had a date, and the dates gave the order
};

// Reads the bytes of a draw history. Never fails: bytes that hold no draw give no draws.
DrawHistory ReadDrawHistory(std::string_view bytes, const HistoryOptions& options = {});

enum class HistoryMode { Hot, Cold, Overdue };

// Per number, index 0 for number 1. Numbers above the game's range weigh 0 in every mode;
// those within it weigh at least 1.
struct HistoryWeights {
    int Used = 0;  // how many of the last draws were counted
    std::array<int, kNumbers> Drawn{};
    std::array<int, kNumbers> Gap{};  // draws since the newest one holding the number
    WeightArray Hot{};
    WeightArray Cold{};
    WeightArray Overdue{};

    const WeightArray& Weights(HistoryMode mode) const;
};

// Counts the last `last` draws of the history, or all of them when `last` is not given or
// exceeds their count.
HistoryWeights WeighHistory(const DrawHistory& history, std::optional<int> last = std::nullopt);

// The three kinds of weights from counts already made (Used, Drawn and Gap), for a game of
// numbers 1..highest: what WeighHistory does once it has counted.
void WeighCounts(HistoryWeights& counts, int highest);

}  // namespace ballwise
