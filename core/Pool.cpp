// The weighted pool, its shuffle and the draw of distinct numbers.
#include "Pool.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "RandomSource.h"

namespace ballwise {

void BuildPool(WeightedPool& pool, const WeightArray& weights, int N) {
    assert(N >= 1 && N <= kNumbers);
    // The count in a local: kept in the pool, each byte stored could alias it.
    int count = 0;
    for (int n = 1; n <= N; ++n) {
        const int w = weights[n - 1];
        assert(w <= kMaxWeight);
        std::fill_n(pool.Pool.begin() + count, w, static_cast<std::uint8_t>(n));
        count += w;
    }
    pool.PoolCount = count;
}

void ShufflePool(WeightedPool& pool, RandomSource& random) {
    const int count = pool.PoolCount;
    if (count <= 1) return;
    const auto n = static_cast<std::uint32_t>(count);
    // The state in a local, out of reach of the exchanges' byte stores (see NextBelow).
    std::uint32_t state = random.State();
    for (int i = 0; i < 2 * count; ++i) {
        const std::uint32_t a = NextBelow(state, n);
        std::uint32_t b = NextBelow(state, n);
        while (b == a) b = NextBelow(state, n);
        std::swap(pool.Pool[a], pool.Pool[b]);
    }
    random.SetState(state);
}

void DrawOrder(const WeightedPool& pool, RandomSource& random, int count,
               std::span<std::uint8_t> target) {
    assert(count >= 0 && static_cast<std::size_t>(count) <= target.size());
    for (auto& entry : target) entry = 0;
    // The numbers drawn so far, by value. It answers exactly what a scan of the whole
    // target would (empty entries hold 0, which is no number) without costing a scan per
    // attempt, so skewed weights with thousands of rejections stay cheap.
    std::array<bool, 256> drawn{};
    const auto poolCount = static_cast<std::uint32_t>(pool.PoolCount);
    std::uint32_t state = random.State();  // in a local, as in the shuffle
    int i = 0;
    while (i < count) {
        const std::uint8_t x = pool.Pool[NextBelow(state, poolCount)];
        if (!drawn[x]) {
            drawn[x] = true;
            target[i++] = x;
        }
    }
    random.SetState(state);
}

bool InArray(int value, std::span<const std::uint8_t> entries) {
    for (const std::uint8_t entry : entries)
        if (entry == value) return true;
    return false;
}

void SortAscending(std::span<std::uint8_t> entries, int count) {
    assert(count <= static_cast<int>(entries.size()));
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i + 1 < count; ++i) {
            if (entries[i] > entries[i + 1]) {
                std::swap(entries[i], entries[i + 1]);
                exchanged = true;
            }
        }
    }
}

int CountInUse(const WeightArray& weights, int N) {
    int d = 0;
    for (int n = 1; n <= N; ++n)
        if (weights[n - 1] > 0) ++d;
    return d;
}

int PrepareDraw(WeightedPool& pool, const WeightArray& weights, int N, RandomSource& random) {
    BuildPool(pool, weights, N);
    random.SeedFromClock();
    ShufflePool(pool, random);
    return CountInUse(weights, N);
}

}  // namespace ballwise
