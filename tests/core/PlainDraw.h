// The single draw written the plain way, without any of the real one's shortcuts: the pool built
// and shuffled in plain loops, each attempt tested against the whole draw array by a scan, the
// lines put together from std::to_string. The tests hold the real draw to it call for call, and
// the benchmarks weigh the real draw against it, so both compile this one copy.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Pool.h"
#include "RandomSource.h"
#include "SingleDraw.h"

namespace ballwise::plain {

// The rejection draw, membership tested by scanning the whole target each attempt.
inline void DrawOrderByScan(const WeightedPool& pool, RandomSource& random, int count,
                            std::span<std::uint8_t> target) {
    std::fill(target.begin(), target.end(), 0);
    int i = 0;
    while (i < count) {
        const std::uint8_t x =
            pool.Pool[random.RandomBelow(static_cast<std::uint32_t>(pool.PoolCount))];
        if (std::find(target.begin(), target.end(), x) == target.end()) target[i++] = x;
    }
}

// The number with leading zeros to the width of reference's decimal text.
inline std::string Padded(int number, int reference) {
    const std::string digits = std::to_string(number);
    const std::size_t width = std::to_string(reference).size();
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

inline SingleDrawResult SingleDraw(WeightedPool& pool, const WeightArray& weights, int K, int N,
                                   bool asLine, RandomSource& random) {
    pool.PoolCount = 0;
    for (int n = 1; n <= N; ++n) {
        for (int copy = 0; copy < weights[n - 1]; ++copy) {
            pool.Pool[pool.PoolCount++] = static_cast<std::uint8_t>(n);
        }
    }
    random.SeedFromClock();
    const auto entries = static_cast<std::uint32_t>(pool.PoolCount);
    if (entries > 1) {
        for (std::uint32_t exchange = 0; exchange < 2 * entries; ++exchange) {
            const std::uint32_t a = random.RandomBelow(entries);
            std::uint32_t b = random.RandomBelow(entries);
            while (b == a) b = random.RandomBelow(entries);
            std::swap(pool.Pool[a], pool.Pool[b]);
        }
    }
    int D = 0;
    for (int n = 1; n <= N; ++n) {
        if (weights[n - 1] > 0) ++D;
    }
    int R = 0;
    while ((D + R) % K != 0) ++R;

    // 28 groups of the largest K; the order repeats from its start to fill the last group.
    std::array<std::uint8_t, 7 * 28> order{};
    DrawOrderByScan(pool, random, D, order);
    for (int p = D; D > 0 && p < 28 * K; ++p) order[p] = order[p - D];

    SingleDrawResult result;
    if (asLine) {
        std::string line;
        for (int i = 0; i < D; ++i) {
            if (i > 0) line += ' ';
            line += Padded(order[i], kNumbers);
        }
        result.OutputLines.push_back(line);
        result.OutputLines.emplace_back();
    }
    if (D > 5) {
        for (int start = 0; start < D + R; start += K) {
            std::vector<int> group(order.begin() + start, order.begin() + start + K);
            std::sort(group.begin(), group.end());
            std::string line;
            for (const int number : group) {
                line += Padded(number, N);
                line += ' ';
            }
            result.OutputLines.push_back(line);
        }
    }
    result.TooFewNumbers = D < K;
    if (result.TooFewNumbers) {
        result.StatusText = kNotEnoughNumbersStatus;
    } else {
        result.StatusText = "Numbers in use: ";
        result.StatusText += std::to_string(D);
    }
    result.OutputLines.emplace_back();
    return result;
}

}  // namespace ballwise::plain
