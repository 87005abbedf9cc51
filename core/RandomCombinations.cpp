// The random combinations: C independent combinations of K distinct numbers from one
// shuffled pool, one sorted line each.
#include "RandomCombinations.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "DrawLimits.h"
#include "NumberText.h"
#include "RandomSource.h"

namespace ballwise {

namespace {

constexpr int kCombinationCapacity = kKLimit.max;
// The smallest multiple of the largest K that holds every number of 1..52. The drawn order is
// made even when it is not written, because the combinations follow it in the random sequence.
constexpr int kOrderCapacity =
    (kNumbers + kCombinationCapacity - 1) / kCombinationCapacity * kCombinationCapacity;

}  // namespace

RandomCombinationsResult RandomCombinations(WeightedPool& pool, const WeightArray& weights, int K,
                                            int N, int C, bool asLine, bool sort,
                                            RandomSource& random) {
    assert(K >= 1 && K <= kCombinationCapacity);
    assert(N >= 1 && N <= kNumbers);
    assert(C >= 0);

    const int D = PrepareDraw(pool, weights, N, random);
    RandomCombinationsResult result;
    OutputLines& lines = result.OutputLines;
    if (D < K) {
        result.TooFewNumbers = true;
        lines.emplace_back(kNotEnoughNumbersLine);
        return result;
    }

    std::array<std::uint8_t, kOrderCapacity> order;
    DrawOrder(pool, random, D, order);

    lines.reserve(static_cast<std::size_t>((asLine ? 2 : 0) + C + 1));
    if (asLine) {
        lines.push_back(NumbersToText(order, D, " "));
        lines.emplace_back();
    }
    const auto first = static_cast<std::ptrdiff_t>(lines.size());
    std::array<std::uint8_t, kCombinationCapacity> combination;
    for (int c = 0; c < C; ++c) {
        DrawOrder(pool, random, K, combination);
        SortAscending(combination, K);
        lines.push_back(NumbersToText(combination, K, " "));
    }
    // Every line has the same shape, digits and single spaces at the same places, so byte
    // order is the numeric order and does not depend on the user's locale. Equal lines are
    // interchangeable, so an unstable sort is enough and allocates nothing.
    if (sort) std::sort(lines.begin() + first, lines.end());
    lines.emplace_back();
    return result;
}

}  // namespace ballwise
