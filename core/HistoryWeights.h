// The counts and weights (hot, cold, overdue) that follow from the last past draws, whoever
// read them: the past-draws reader, or the backtest as it slides along a history.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "Draw.h"
#include "WeightTable.h"

namespace ballwise {

// The limit callers offer for the number of last draws used.
inline constexpr int kMaxHistoryLast = 100000;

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

// Counts the last `last` of the draws (oldest first), or all of them when `last` is not given
// or exceeds their count, for a game of numbers 1..highest.
HistoryWeights WeighDraws(std::span<const Draw> draws, int highest,
                          std::optional<int> last = std::nullopt);

// The three kinds of weights from counts already made (Used, Drawn and Gap), for a game of
// numbers 1..highest: what WeighDraws does once it has counted.
void WeighCounts(HistoryWeights& counts, int highest);

}  // namespace ballwise
