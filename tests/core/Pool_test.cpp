/*
 * Holds the pool and draw helpers to fixed examples and to a slower reference draw. A test builds
 * a WeightArray, lets PrepareDraw seed from a fixed clock, fill and shuffle the pool, then passes
 * the same pool and generator to DrawOrder. That order matters, because the draw continues from
 * the state the shuffle left. Generator states are compared beside the numbers, so a change in the
 * count of random calls shows even when the result looks right. The last test sets DrawOrder
 * against plain::DrawOrderByScan over many weight sets.
 */
#include "Pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlainDraw.h"
#include "RandomSource.h"

namespace ballwise {
namespace {

// As a seed this is (12 * 3600 + 34 * 60 + 56) * 1000 + 789 = 45296789, the start state used
// further down.
constexpr ClockReading kWorkedReading{12, 34, 56, 789};

// Counts RandomBelow calls by watching the state: each call advances it by one LCG step.
int StepsBetween(std::uint32_t from, std::uint32_t to) {
    // Equal states give 0. The multiplier is 1 mod 4 and the increment is odd, so the state
    // repeats only after 2^32 steps and a count below the cap is exact. The cap ends the walk when
    // the target state is not ahead within reach.
    int steps = 0;
    while (from != to && steps < 1000000) {
        from = from * 134775813u + 1u;
        ++steps;
    }
    return steps;
}

// Bytes are widened to int so that they compare with the int lists and print as numbers in a
// failure. Only the first PoolCount entries count; the rest of the array may be stale.
std::vector<int> Entries(const WeightedPool& pool) {
    return {pool.Pool.begin(), pool.Pool.begin() + pool.PoolCount};
}

// The count must not exceed the span's size.
std::vector<int> Entries(std::span<const std::uint8_t> a, int count) {
    return {a.begin(), a.begin() + count};
}

// Number n sits at index n - 1, and numbers above upTo keep weight 0.
WeightArray FirstNumbersWeighted(int upTo, std::uint8_t w) {
    WeightArray weights{};
    for (int n = 1; n <= upTo; ++n) weights[n - 1] = w;
    return weights;
}

TEST(Pool, WorkedExamples) {
    struct Row {
        const char* name;
        WeightArray weights;
        int N;
        std::vector<int> shuffled;
        std::vector<int> order;
        // Includes rejected attempts: ten numbers in 22 calls means 12 repeats were thrown away.
        int orderCalls;
    };
    const Row rows[] = {
        {"numbers 1..10 weighted, N 45",
         FirstNumbersWeighted(10, 1),
         45,
         {5, 1, 2, 6, 10, 4, 8, 7, 9, 3},
         {8, 1, 5, 3, 7, 2, 10, 4, 9, 6},
         22},
        {"every weight 1, N 7",
         FirstNumbersWeighted(52, 1),
         7,
         {3, 7, 4, 2, 1, 5, 6},
         {5, 7, 3, 1, 6, 4, 2},
         22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WeightedPool pool;
        RandomSource random([] { return kWorkedReading; });
        const int d = PrepareDraw(pool, row.weights, row.N, random);
        EXPECT_EQ(d, static_cast<int>(row.order.size()));
        EXPECT_EQ(Entries(pool), row.shuffled);

        std::array<std::uint8_t, 196> order;
        // The filler is neither 0 nor a number in the pool, so the zero check on the tail below
        // proves that DrawOrder clears the whole array and not just the first d places.
        order.fill(0xEE);
        const std::uint32_t before = random.State();
        DrawOrder(pool, random, d, order);
        EXPECT_EQ(Entries(order, d), row.order);
        EXPECT_TRUE(std::all_of(order.begin() + d, order.end(), [](auto e) { return e == 0; }));
        EXPECT_EQ(StepsBetween(before, random.State()), row.orderCalls);
    }
}

TEST(Pool, BuildPoolRunsInAscendingOrder) {
    WeightArray weights{};
    weights[0] = 2;
    weights[2] = 1;
    weights[51] = 100;  // above N: never enters the pool
    WeightedPool pool;
    BuildPool(pool, weights, 3);
    EXPECT_EQ(Entries(pool), (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(CountInUse(weights, 3), 2);
    BuildPool(pool, weights, 45);
    EXPECT_EQ(Entries(pool), (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(CountInUse(weights, 45), 2);
    // Once N reaches 52 the last weight counts: 2 + 1 + 100 = 103 entries, from three numbers in
    // use.
    BuildPool(pool, weights, 52);
    EXPECT_EQ(pool.PoolCount, 103);
    EXPECT_EQ(CountInUse(weights, 52), 3);

    // The fullest case, 52 * 100 = 5200 entries, must fit the pool exactly.
    BuildPool(pool, FirstNumbersWeighted(52, 100), 52);
    EXPECT_EQ(pool.PoolCount, kPoolCapacity);
}

TEST(Pool, SmallPoolsDrawNoMoreThanNeeded) {
    struct Row {
        const char* name;
        WeightArray weights;
        int shuffleCalls;  // RandomBelow calls made by the shuffle
        int drawCount;
        std::vector<int> drawn;
        int drawCalls;
    };
    WeightArray single{};
    // Index 6 is number 7. One entry leaves nothing to exchange, so the shuffle makes no call, yet
    // drawing it still costs one.
    single[6] = 1;
    const Row rows[] = {
        {"empty pool", WeightArray{}, 0, 0, {}, 0},
        {"a single entry", single, 0, 1, {7}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WeightedPool pool;
        RandomSource random([] { return kWorkedReading; });
        const int d = PrepareDraw(pool, row.weights, 45, random);
        EXPECT_EQ(d, row.drawCount);
        // The clock reading gives the start state, so this counts the calls PrepareDraw made after
        // seeding.
        EXPECT_EQ(StepsBetween(45296789u, random.State()), row.shuffleCalls);
        std::array<std::uint8_t, 7> target;
        target.fill(9);
        const std::uint32_t before = random.State();
        DrawOrder(pool, random, row.drawCount, target);
        EXPECT_EQ(Entries(target, row.drawCount), row.drawn);
        EXPECT_TRUE(std::all_of(target.begin() + row.drawCount, target.end(),
                                [](auto e) { return e == 0; }));
        EXPECT_EQ(StepsBetween(before, random.State()), row.drawCalls);
    }
}

TEST(Pool, ShufflePicksPositionsIndependentOfContent) {
    // 100 equal entries and 100 distinct ones: the same reading swaps the same positions.
    WeightArray one{};
    one[3] = 100;
    WeightedPool equal;
    RandomSource r1([] { return kWorkedReading; });
    PrepareDraw(equal, one, 52, r1);
    EXPECT_EQ(equal.PoolCount, 100);
    EXPECT_TRUE(
        std::all_of(equal.Pool.begin(), equal.Pool.begin() + 100, [](auto e) { return e == 4; }));

    WeightedPool distinct;
    // Filled by hand, because BuildPool cannot give 100 different entries from 52 numbers. The
    // entry 0 does no harm here, as nothing is drawn from this pool.
    for (int i = 0; i < 100; ++i) distinct.Pool[i] = static_cast<std::uint8_t>(i);
    distinct.PoolCount = 100;
    RandomSource r2([] { return kWorkedReading; });
    // PrepareDraw seeded r1 itself; ShufflePool is called directly here, so r2 has to be seeded
    // first.
    r2.SeedFromClock();
    ShufflePool(distinct, r2);
    EXPECT_EQ(r1.State(), r2.State()) << "same count of calls, whatever the entries";
    // Sorting must give back 0 to 99, which shows that the exchanges lose and double nothing.
    std::vector<int> sorted = Entries(distinct);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_GE(StepsBetween(45296789u, r1.State()), 400) << "200 exchanges of at least two calls";
}

TEST(Pool, SameReadingSameDraw) {
    WeightArray weights;
    // 101 is prime and n stays below it, so no weight is 0 and all 52 numbers are in use, at
    // uneven weights: 37, 74, 10 and so on.
    for (int n = 1; n <= 52; ++n) weights[n - 1] = static_cast<std::uint8_t>((n * 37) % 101);
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        WeightedPool pool;
        RandomSource random([] { return ClockReading{3, 4, 5, 6}; });
        const int d = PrepareDraw(pool, weights, 52, random);
        std::array<std::uint8_t, 196> order;
        DrawOrder(pool, random, d, order);
        std::vector<int> got = Entries(order, d);
        std::vector<int> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        // Equal neighbours in the sorted copy would mean a number drawn twice.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        if (run == 0) {
            first = got;
        } else {
            EXPECT_EQ(got, first);
        }
    }
}

TEST(Pool, InArrayScansTheWholeCapacity) {
    const std::uint8_t entries[] = {4, 0, 0, 9};
    EXPECT_TRUE(InArray(9, entries));
    EXPECT_TRUE(InArray(0, entries));
    EXPECT_FALSE(InArray(5, entries));
    // 260 cut to a byte would be 4, which is in the array.
    EXPECT_FALSE(InArray(260, entries)) << "an int never matches a byte by truncation";
}

TEST(Pool, SortAscendingSortsOnlyTheCount) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> in;
        int count;
        std::vector<std::uint8_t> out;
    };
    const Row rows[] = {
        {"whole array with a tie", {7, 3, 3, 1}, 4, {1, 3, 3, 7}},
        {"only the first two", {7, 3, 3, 1}, 2, {3, 7, 3, 1}},
        {"count one", {9, 1}, 1, {9, 1}},
        {"count zero", {9, 1}, 0, {9, 1}},
        {"reversed seven", {52, 40, 33, 20, 9, 2, 1}, 7, {1, 2, 9, 20, 33, 40, 52}},
    };
    // Each row is copied because the sort works in place on its input.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        SortAscending(row.in, row.count);
        EXPECT_EQ(row.in, row.out);
    }
}

TEST(Pool, DrawOrderMatchesTheScanningDrawCallForCall) {
    // Many readings and weight sets, skewed ones included: same numbers, same state after.
    std::uint32_t mix = 12345;
    // The callers shift the result right by 16, since the low bits of such a generator repeat
    // after short cycles.
    auto next = [&mix] { return mix = mix * 1103515245u + 12345u; };
    for (int trial = 0; trial < 400; ++trial) {
        WeightArray weights;
        const int shape = trial % 4;
        for (int n = 1; n <= 52; ++n) {
            const std::uint32_t r = next() >> 16;
            // Shape 1 is the slow case: at N 52 number 1 holds one of 5101 entries, so a full draw
            // rejects many attempts before finding it. Shape 2 leaves about a third of the numbers
            // out.
            weights[n - 1] = static_cast<std::uint8_t>(shape == 0   ? r % 101
                                                       : shape == 1 ? (n == 1 ? 1 : 100)
                                                       : shape == 2 ? (r % 3 == 0 ? 0 : r % 101)
                                                                    : 1 + r % 2);
        }
        const int N = 7 + static_cast<int>(next() >> 16) % 46;
        const ClockReading reading{
            static_cast<int>(next() >> 16) % 24, static_cast<int>(next() >> 16) % 60,
            static_cast<int>(next() >> 16) % 60, static_cast<int>(next() >> 16) % 1000};
        SCOPED_TRACE(trial);
        WeightedPool pool;
        RandomSource fast([reading] { return reading; });
        const int d = PrepareDraw(pool, weights, N, fast);
        // Copied after the shuffle, so both draws start from the same state and read the same
        // pool.
        RandomSource scan = fast;
        std::array<std::uint8_t, 196> a{}, b{};
        DrawOrder(pool, fast, d, a);
        plain::DrawOrderByScan(pool, scan, d, b);
        ASSERT_EQ(a, b);
        ASSERT_EQ(fast.State(), scan.State());
        // The states run on from draw to draw. k stays within d because a scan asked for more
        // different numbers than the pool holds would never end, and within 7 to fit the arrays.
        for (int k = 2; k <= 7 && k <= d; ++k) {
            std::array<std::uint8_t, 7> ca{}, cb{};
            DrawOrder(pool, fast, k, ca);
            plain::DrawOrderByScan(pool, scan, k, cb);
            ASSERT_EQ(ca, cb);
            ASSERT_EQ(fast.State(), scan.State());
        }
    }
}

}  // namespace
}  // namespace ballwise
