// The weighted pool that both draws share, and the primitives that draw distinct numbers
// from it. Draw arrays are fixed-size byte arrays in which 0 marks an empty entry.
// Nothing here allocates or reports errors: callers keep counts within capacities.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "WeightTable.h"

namespace ballwise {

class RandomSource;

// Room for every number at the greatest weight.
inline constexpr int kPoolCapacity = kNumbers * kMaxWeight;

struct WeightedPool {
    std::array<std::uint8_t, kPoolCapacity> Pool{};
    int PoolCount = 0;
};

// Number n stands Weights[n] times, in ascending runs, for n = 1..N.
void BuildPool(WeightedPool& pool, const WeightArray& weights, int N);

// 2 x PoolCount exchanges of two distinct positions. The exact sequence of RandomBelow
// calls is what makes a clock reading replay the same draw, so it must not change.
void ShufflePool(WeightedPool& pool, RandomSource& random);

// Clears target, then fills target[0..count-1] with distinct numbers picked uniformly from
// the pool, a number already drawn being rejected and picked again. Each attempt costs one
// RandomBelow call. The pool must hold at least count distinct numbers, or this never ends.
void DrawOrder(const WeightedPool& pool, RandomSource& random, int count,
               std::span<std::uint8_t> target);

// Scans every entry, filled or not; empty entries hold 0, which is no number.
bool InArray(int value, std::span<const std::uint8_t> entries);

// An exchange sort over entries[0..count-1]; later entries are left alone.
void SortAscending(std::span<std::uint8_t> entries, int count);

// D: the numbers 1..N with a weight above 0.
int CountInUse(const WeightArray& weights, int N);

// What both draws do before drawing: build, seed, shuffle, and count D, in this order,
// so that seeding comes immediately before the shuffle.
int PrepareDraw(WeightedPool& pool, const WeightArray& weights, int N, RandomSource& random);

}  // namespace ballwise
