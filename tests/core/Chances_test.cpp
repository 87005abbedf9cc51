/*
 * Checks CombinationChances, the chance of each number to be in a combination of K numbers drawn
 * by weight without putting any back, from several sides. Small cases are compared with fractions
 * worked by hand and with an enumeration of sets; larger ones by the sum of the chances, the order
 * of the weights and a count over real draws. Number n stands at index n - 1 in the weight and
 * chance arrays. The random tables come from fixed seeds, so a failing trial comes up again.
 */
#include "Chances.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "Pool.h"
#include "RandomSource.h"

namespace ballwise {
namespace {

using Weighted = std::vector<std::pair<int, int>>;  // (number, weight); the rest weigh 0

// The braces zero the whole array first, so a test lists only the numbers that matter. If a number
// is listed twice, the last weight stands.
WeightArray WeightsOf(const Weighted& weighted) {
    WeightArray weights{};
    for (const auto& [n, w] : weighted) weights[n - 1] = static_cast<std::uint8_t>(w);
    return weights;
}

// Fills the slots above N as well, so a test with a smaller N also shows that those weights are
// ignored.
WeightArray AllWeights(std::uint8_t w) {
    WeightArray weights;
    weights.fill(w);
    return weights;
}

// Exact chances by another route: the probability that each set of numbers is the first to
// come out, in any order, grown one number at a time. Only for a handful of numbers.
ChanceArray ChancesBySubsets(const WeightArray& weights, int K, int N) {
    std::vector<int> number;
    for (int n = 1; n <= N; ++n)
        if (weights[n - 1] > 0) number.push_back(n);
    const int d = static_cast<int>(number.size());
    int total = 0;
    for (int n : number) total += weights[n - 1];

    // Bit j of a set stands for number[j], and first[set] becomes the probability that the first
    // draws bring exactly these numbers. The table has 2^d entries, which is why d must stay
    // small: 13 numbers need 8192.
    std::vector<double> first(std::size_t{1} << d, 0.0);
    first[0] = 1;
    ChanceArray chances{};
    // Adding a number sets a bit and so makes a larger value; going upward, a set has received all
    // its shares before it is passed on.
    for (unsigned set = 0; set < first.size(); ++set) {
        if (first[set] == 0) continue;
        // A set of K is a finished combination: each member gains its whole probability. It grows
        // no further, so larger sets keep 0 and are skipped above.
        if (std::popcount(set) == K) {
            for (int j = 0; j < d; ++j)
                if (set >> j & 1u) chances[number[j] - 1] += first[set];
            continue;
        }
        int drawn = 0;
        for (int j = 0; j < d; ++j)
            if (set >> j & 1u) drawn += weights[number[j] - 1];
        // Each number not yet out comes next with its weight over the weight still left. With
        // weights 1, 2, 3 the set {1, 2} gets 1/6 * 2/5 from {1} and 2/6 * 1/4 from {2}, together
        // 3/20. The divisor is never 0, because the number still to come weighs more than 0.
        for (int j = 0; j < d; ++j)
            if (!(set >> j & 1u))
                first[set | 1u << j] += first[set] * weights[number[j] - 1] / (total - drawn);
    }
    return chances;
}

// Weight tables of the kinds that stress the computation: anything, only the extremes 1 and
// 100, and a few heavy numbers among light ones; some numbers left out with weight 0.
WeightArray RandomWeights(std::mt19937& generator, int N) {
    WeightArray weights{};
    const int kind = static_cast<int>(generator() % 3);
    for (int n = 1; n <= N; ++n) {
        const unsigned r = generator();
        // About one number in seven stays at weight 0. The weights below are taken from r / 7, so
        // that they do not hang on the remainder already used here.
        if (r % 7 == 0) continue;
        if (kind == 0) weights[n - 1] = static_cast<std::uint8_t>(1 + r / 7 % 100);
        if (kind == 1) weights[n - 1] = r / 7 % 2 ? 100 : 1;
        if (kind == 2) weights[n - 1] = r / 7 % 6 ? 1 : 100;
    }
    return weights;
}

constexpr double kExact = 1e-9;

// With three numbers in use and K 2 exactly one is left out, so a chance is 1 minus the
// probability of coming last. The third case puts weights 1, 2, 3 on numbers 1, 3, 4 and must
// repeat the chances of the first.
TEST(Chances, HandComputedCases) {
    // Weights 1, 2, 3, K 2, by summing the orders in which a number comes last:
    // 1 last: 2/6 * 3/4 + 3/6 * 2/3 = 7/12; 2 last: 4/15; 3 last: 3/20.
    const double w123[] = {1 - 7.0 / 12, 1 - 4.0 / 15, 1 - 3.0 / 20};
    // Weights 100, 1, 1, K 2: number 1 is last only after both light ones,
    // 2 * 1/102 * 1/101; number 2 is last after 1 then 3 or after 3 then 1.
    const double heavy[] = {1 - 2.0 / (102 * 101), 1 - (100.0 / 102 / 2 + 1.0 / 102 * 100 / 101)};
    struct Case {
        const char* name;
        Weighted weighted;
        int K;
        int N;
        std::vector<std::pair<int, double>> expected;
    };
    const Case cases[] = {
        {"weights 1 2 3, two of three",
         {{1, 1}, {2, 2}, {3, 3}},
         2,
         7,
         {{1, w123[0]}, {2, w123[1]}, {3, w123[2]}}},
        {"one pick is the share of the pool",
         {{1, 1}, {2, 2}, {3, 3}},
         1,
         7,
         {{1, 1.0 / 6}, {2, 2.0 / 6}, {3, 3.0 / 6}}},
        {"weight 0 and weights above N take no part",
         {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {12, 100}},
         2,
         11,
         {{1, w123[0]}, {2, 0}, {3, w123[1]}, {4, w123[2]}, {12, 0}}},
        {"weight 100 against two of weight 1",
         {{5, 100}, {6, 1}, {7, 1}},
         2,
         7,
         {{5, heavy[0]}, {6, heavy[1]}, {7, heavy[1]}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chances = CombinationChances(WeightsOf(c.weighted), c.K, c.N);
        ASSERT_TRUE(chances.has_value());
        for (const auto& [n, p] : c.expected) EXPECT_NEAR((*chances)[n - 1], p, kExact) << n;
    }
}

TEST(Chances, EqualWeightsGiveKOverD) {
    struct Row {
        const char* name;
        int D;
        int K;
        std::uint8_t weight;
    };
    const Row rows[] = {
        {"the start-up table, 6 from 45", 45, 6, 1},
        {"all at 100, 7 from 52", 52, 7, 100},
        {"seven of ten at 37", 10, 7, 37},
        {"two of seven", 7, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All the weights are set; passing D as N is what limits the pool to D numbers. By
        // symmetry each of them then has chance K / D, for example 6 / 45 = 0.133.
        WeightArray weights = AllWeights(row.weight);
        const auto chances = CombinationChances(weights, row.K, row.D);
        ASSERT_TRUE(chances.has_value());
        for (int n = 1; n <= kNumbers; ++n)
            EXPECT_NEAR((*chances)[n - 1], n <= row.D ? double(row.K) / row.D : 0.0, kExact) << n;
    }
}

TEST(Chances, KEqualToDMakesEveryNumberCertain) {
    struct Row {
        const char* name;
        Weighted weighted;
        int N;
    };
    const Row rows[] = {
        {"4, 9 and 17 weighted 1, 50 and 100", {{4, 1}, {9, 50}, {17, 100}}, 45},
        {"seven numbers of weight 1 and 100",
         {{1, 100}, {2, 1}, {3, 1}, {20, 100}, {30, 1}, {40, 1}, {52, 1}},
         52},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // K equals the count of numbers in use only if the listed numbers are distinct, weigh more
        // than 0 and do not exceed N.
        const int K = static_cast<int>(row.weighted.size());
        const auto chances = CombinationChances(WeightsOf(row.weighted), K, row.N);
        ASSERT_TRUE(chances.has_value());
        for (const auto& [n, w] : row.weighted) EXPECT_NEAR((*chances)[n - 1], 1.0, kExact) << n;
    }
}

TEST(Chances, AgreeWithExactEnumerationForExtremeWeights) {
    std::mt19937 generator(20240611);
    for (int trial = 0; trial < 60; ++trial) {
        const int N = 7 + static_cast<int>(generator() % 7);
        const WeightArray weights = RandomWeights(generator, N);
        const int d = CountInUse(weights, N);
        const int K = 1 + static_cast<int>(generator() % 7);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", K " + std::to_string(K) + ", D " +
                     std::to_string(d));
        const auto chances = CombinationChances(weights, K, N);
        if (d < K) {
            EXPECT_FALSE(chances.has_value());
            continue;
        }
        ASSERT_TRUE(chances.has_value());
        const ChanceArray exact = ChancesBySubsets(weights, K, N);
        for (int n = 1; n <= kNumbers; ++n)
            EXPECT_NEAR((*chances)[n - 1], exact[n - 1], kExact) << n;
    }
}

TEST(Chances, SumToKAndFollowTheWeights) {
    std::mt19937 generator(7);
    for (int trial = 0; trial < 40; ++trial) {
        const int N = 7 + static_cast<int>(generator() % 46);
        const int K = 2 + static_cast<int>(generator() % 6);
        const WeightArray weights = RandomWeights(generator, N);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", K " + std::to_string(K) + ", N " +
                     std::to_string(N));
        const auto chances = CombinationChances(weights, K, N);
        if (CountInUse(weights, N) < K) continue;
        ASSERT_TRUE(chances.has_value());
        double sum = 0;
        // Each combination holds K numbers, so the chances add up to K. The sum runs over the
        // whole array, so a stray chance above N would show too.
        for (double p : *chances) sum += p;
        EXPECT_NEAR(sum, K, kExact);
        for (int a = 1; a <= N; ++a) {
            for (int b = 1; b <= N; ++b) {
                if (weights[a - 1] > weights[b - 1]) {
                    EXPECT_GT((*chances)[a - 1], (*chances)[b - 1]) << a << " vs " << b;
                }
            }
        }
    }
}

// The third row has five weights above 0, but only numbers 1 and 2 lie within N 45, one short of K
// 3.
TEST(Chances, FewerThanKNumbersInUseGiveNothing) {
    struct Row {
        const char* name;
        WeightArray weights;
        int K;
        int N;
    };
    const Row rows[] = {
        {"every weight 0", AllWeights(0), 2, 45},
        {"one short", WeightsOf({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}), 6, 45},
        {"weights above N do not count",
         WeightsOf({{1, 1}, {2, 1}, {46, 100}, {47, 100}, {52, 100}}), 3, 45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(CombinationChances(row.weights, row.K, row.N).has_value());
        EXPECT_FALSE(ChanceRows(row.weights, row.K, row.N, 10).has_value());
    }
}

// The figures must describe the draw the program really makes, so they are checked against
// many combinations drawn the way "Start 2" draws them: one shuffled pool, then DrawOrder.
TEST(Chances, AgreeWithTheProgramsOwnCombinationDraw) {
    struct Row {
        const char* name;
        WeightArray weights;
        int K;
        int N;
    };
    WeightArray oneHeavy = AllWeights(1);
    // Index 6 is number 7. In the rising table below, integer division takes number 1 to 1, number
    // 2 to 1 + 99 / 51 = 2 and number 52 to 100.
    oneHeavy[6] = 100;
    WeightArray rising{};
    for (int n = 1; n <= kNumbers; ++n)
        rising[n - 1] = static_cast<std::uint8_t>(1 + (n - 1) * 99 / 51);
    const Row rows[] = {
        {"one number of weight 100 among 44 of weight 1", oneHeavy, 6, 45},
        {"weights rising from 1 to 100 over all 52", rising, 7, 52},
        {"seven weights far apart",
         WeightsOf({{1, 1}, {2, 10}, {3, 100}, {4, 1}, {5, 50}, {6, 5}, {7, 20}}), 3, 7},
    };
    constexpr int kCombinations = 200000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto chances = CombinationChances(row.weights, row.K, row.N);
        ASSERT_TRUE(chances.has_value());

        WeightedPool pool;
        RandomSource random([] { return ClockReading{12, 34, 56, 789}; });
        // The pool is prepared once per row and then serves every combination, so the counts also
        // show whether DrawOrder leaves it fit for the next draw.
        PrepareDraw(pool, row.weights, row.N, random);
        std::array<std::uint8_t, 7> combination{};
        std::array<int, kNumbers + 1> hits{};
        for (int c = 0; c < kCombinations; ++c) {
            DrawOrder(pool, random, row.K, combination);
            for (int i = 0; i < row.K; ++i) ++hits[combination[i]];
        }
        // Each count is binomial; five standard deviations keep the 52 comparisons sound.
        for (int n = 1; n <= kNumbers; ++n) {
            const double p = (*chances)[n - 1];
            const double observed = double(hits[n]) / kCombinations;
            // At p 0.5 this allows 5 * sqrt(0.25 / 200000), about 0.0056. For a chance of 0 only
            // the added 1e-12 remains, so a single hit of a number out of play, 1 / 200000, fails.
            const double tolerance = 5 * std::sqrt(p * (1 - p) / kCombinations) + 1e-12;
            EXPECT_NEAR(observed, p, tolerance) << n;
        }
    }
}

}  // namespace
}  // namespace ballwise
