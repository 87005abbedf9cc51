// The single draw: one weighted order of every number in use, cut into sorted groups.
#include "SingleDraw.h"

#include <array>
#include <cassert>
#include <string>

#include "DrawLimits.h"
#include "NumberText.h"
#include "RandomSource.h"

namespace ballwise {

namespace {

// Room for 28 groups of the largest K; the order is continued cyclically to fill it.
constexpr int kGroupsInOrder = 28;
constexpr int kGroupCapacity = kKLimit.max;
constexpr int kOrderCapacity = kGroupCapacity * kGroupsInOrder;

constexpr const char* kNumbersInUse = "Numbers in use: ";

}  // namespace

int PadCount(int D, int K) {
    assert(K >= 1 && D >= 0);
    int R = 0;
    while ((D + R) % K != 0) ++R;
    return R;
}

SingleDrawResult SingleDraw(WeightedPool& pool, const WeightArray& weights, int K, int N,
                            bool asLine, RandomSource& random) {
    assert(K >= 1 && K <= kGroupCapacity);
    assert(N >= 1 && N <= kNumbers);

    const int D = PrepareDraw(pool, weights, N, random);
    const int R = PadCount(D, K);

    std::array<std::uint8_t, kOrderCapacity> order;
    DrawOrder(pool, random, D, order);
    // Entry D + m repeats entry m, so the last group is filled up from the start of the order.
    if (D > 0)
        for (int p = D; p < kGroupsInOrder * K; ++p) order[p] = order[p - D];

    const bool groups = D > 5;
    const int groupCount = groups ? (D + R) / K : 0;

    SingleDrawResult result;
    result.OutputLines.reserve(static_cast<std::size_t>((asLine ? 2 : 0) + groupCount + 1));
    if (asLine) {
        result.OutputLines.push_back(NumbersToText(order, D, " "));
        result.OutputLines.emplace_back();
    }
    if (groups) {
        // Group lines pad against N, not 52, so N below 10 writes 1..9 without a zero.
        const auto lineLength = static_cast<std::size_t>(K * (DigitCount(N) + 1));
        std::array<std::uint8_t, kGroupCapacity> group{};
        for (int pos = 0; pos < D + R; pos += K) {
            for (int i = 0; i < K; ++i) group[i] = order[pos + i];
            SortAscending(group, K);
            std::string& line = result.OutputLines.emplace_back();
            line.reserve(lineLength);
            for (int i = 0; i < K; ++i) {
                AppendPadded(line, group[i], N);
                line.push_back(' ');
            }
        }
    }
    result.TooFewNumbers = D < K;
    if (result.TooFewNumbers) {
        result.StatusText = kNotEnoughNumbersStatus;
    } else {
        result.StatusText = kNumbersInUse + std::to_string(D);
    }
    result.OutputLines.emplace_back();
    return result;
}

}  // namespace ballwise
