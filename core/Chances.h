// What the weights really mean: the exact chance of each number to stand in one combination
// of "Start 2". Computed, never sampled; no Qt, no I/O, and no text: the CLI and the window
// each write the figures their own way.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "WeightTable.h"

namespace ballwise {

// Index 0 is number 1. A number not in use among 1..N has chance 0.
using ChanceArray = std::array<double, kNumbers>;

// The probability, 0..1, that each number stands in one combination of K distinct numbers
// drawn from the weighted pool of 1..N with rejection of numbers already drawn.
// Empty when fewer than K numbers are in use, as the combinations then cannot be drawn.
std::optional<ChanceArray> CombinationChances(const WeightArray& weights, int K, int N);

struct ChanceRow {
    int Number = 0;
    int Weight = 0;
    double Share = 0;     // percent of PoolCount
    double Chance = 0;    // percent, in one combination
    double Expected = 0;  // appearances in C combinations
};

// The percent, 0..100, of the pool of 1..N that number's weight makes up; 0 when the pool is
// empty. number is 1..52.
double PoolShare(const WeightArray& weights, int number, int N);

// One row per number in use among 1..N, ascending; empty when fewer than K are in use.
std::optional<std::vector<ChanceRow>> ChanceRows(const WeightArray& weights, int K, int N, int C);

}  // namespace ballwise
