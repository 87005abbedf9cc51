/*
 * Checks the lines RandomCombinations returns for given weights, K, N, C and the two flags.
 * CombosAt runs a call on a new pool and a generator with a fixed clock, so two runs at one
 * reading can be compared line by line. One test pins exact output; the others check rules that
 * hold for any draw, such as line counts, widths, distinct numbers and kept repeats. The last one
 * reuses a pool and generator to show that nothing carries over between calls.
 */
#include "RandomCombinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DrawLines.h"
#include "RandomSource.h"

namespace ballwise {
namespace {

constexpr ClockReading kWorkedReading{12, 34, 56, 789};
constexpr const char* kError = "Error - not enough numbers";

// The reading is captured by value and the pool is local, so the result depends on the arguments
// alone.
RandomCombinationsResult CombosAt(ClockReading reading, const WeightArray& weights, int K, int N,
                                  int C, bool asLine, bool sort) {
    WeightedPool pool;
    RandomSource random([reading] { return reading; });
    return RandomCombinations(pool, weights, K, N, C, asLine, sort, random);
}

TEST(RandomCombinations, WorkedExample) {
    struct Row {
        const char* name;
        bool asLine;
        bool sort;
        OutputLines lines;
    };
    // The same four combinations appear with and without the order line, so asking for that line
    // must not shift the random calls behind them. Numbers keep two digits even at N 7.
    const Row rows[] = {
        {"as line, unsorted",
         true,
         false,
         {"05 07 03 01 06 04 02", "", "02 05", "03 05", "02 03", "02 06", ""}},
        {"as line, sorted",
         true,
         true,
         {"05 07 03 01 06 04 02", "", "02 03", "02 05", "02 06", "03 05", ""}},
        {"combinations only, unsorted", false, false, {"02 05", "03 05", "02 03", "02 06", ""}},
        {"combinations only, sorted", false, true, {"02 03", "02 05", "02 06", "03 05", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RandomCombinationsResult result =
            CombosAt(kWorkedReading, FirstWeighted(52), 2, 7, 4, row.asLine, row.sort);
        EXPECT_EQ(result.OutputLines, row.lines);
        EXPECT_FALSE(result.TooFewNumbers);
    }
}

TEST(RandomCombinations, TooFewNumbersGiveOneErrorLine) {
    struct Row {
        const char* name;
        WeightArray weights;
        int K;
        int N;
    };
    // A row fails when fewer than K numbers from 1 to N have a weight. In the last row only 1 and
    // 2 lie within N 45, which is too few for K 3.
    const Row rows[] = {
        {"no number in use", WeightArray{}, 2, 52},
        {"two in use with K 3", Weighted({10, 40}, 100), 3, 45},
        {"six in use with K 7", FirstWeighted(6), 7, 45},
        {"weights above N do not count", Weighted({1, 2, 46, 47, 48, 49, 50}, 100), 3, 45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Neither flag may add an order line, an empty line or a partial result to the error.
        for (const bool asLine : {false, true})
            for (const bool sort : {false, true}) {
                const RandomCombinationsResult result =
                    CombosAt(kWorkedReading, row.weights, row.K, row.N, 10, asLine, sort);
                EXPECT_EQ(result.OutputLines, OutputLines{kError});
                EXPECT_TRUE(result.TooFewNumbers);
            }
    }
}

// Each row runs with every combination of the two flags at one reading; the order line and
// the sort flag may change only the lines around and the order of the combination lines.
TEST(RandomCombinations, FlagsChangeOnlyLayout) {
    struct Row {
        const char* name;
        WeightArray weights;
        int K;
        int N;
        int C;
        ClockReading reading;
    };
    WeightArray aboveN = FirstWeighted(45);
    // The heavy weights above N 45 would soon show up in the lines if N were not respected; the
    // check against inUse catches that.
    for (int n = 46; n <= 52; ++n) aboveN[n - 1] = 100;
    const Row rows[] = {
        {"start-up defaults", FirstWeighted(52), 6, 45, 10, kWorkedReading},
        {"one combination", FirstWeighted(52), 5, 52, 1, {8, 0, 0, 1}},
        {"K equals D", Weighted({4, 9, 17}), 3, 45, 3, kWorkedReading},
        {"three numbers, many repeats", Weighted({2, 5, 8}, 50), 2, 9, 200, {23, 59, 59, 999}},
        {"N 8 keeps leading zeros", FirstWeighted(52, 100), 7, 8, 25, {0, 0, 0, 0}},
        {"weights above N are ignored", aboveN, 4, 45, 200, kWorkedReading},
        {"uneven weights, largest C and K", FirstWeighted(52, 100), 7, 52, 200, {19, 1, 2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Worked out from the weights alone, independently of the code under test.
        std::set<int> inUse;
        for (int n = 1; n <= row.N; ++n)
            if (row.weights[n - 1] > 0) inUse.insert(n);
        const int D = static_cast<int>(inUse.size());
        // Every run starts again from the row's reading, so the four outputs differ only by their
        // flags.
        auto run = [&](bool asLine, bool sort) {
            return CombosAt(row.reading, row.weights, row.K, row.N, row.C, asLine, sort)
                .OutputLines;
        };
        const OutputLines plain = run(false, false);
        const OutputLines sorted = run(false, true);
        const OutputLines withOrder = run(true, false);
        const OutputLines withOrderSorted = run(true, true);

        // C combination lines and one closing empty line. It is an ASSERT because the lines below
        // take that last element off.
        ASSERT_EQ(plain.size(), static_cast<std::size_t>(row.C + 1));
        EXPECT_EQ(plain.back(), "");
        const OutputLines combos(plain.begin(), plain.end() - 1);
        for (const std::string& line : combos) {
            SCOPED_TRACE(line);
            // K numbers of two digits with K - 1 single spaces between them: K 6 gives 17
            // characters.
            EXPECT_EQ(line.size(), static_cast<std::size_t>(3 * row.K - 1));
            for (const std::string& token : Tokens(line)) EXPECT_EQ(token.size(), 2u);
            const std::vector<int> numbers = Numbers(line);
            EXPECT_EQ(numbers.size(), static_cast<std::size_t>(row.K));
            // The predicate matches a pair that does not rise, so one search catches both a repeat
            // and a wrong order.
            EXPECT_TRUE(std::adjacent_find(numbers.begin(), numbers.end(),
                                           [](int a, int b) { return a >= b; }) == numbers.end())
                << "not distinct and ascending";
            for (int n : numbers) EXPECT_TRUE(inUse.count(n)) << n << " is not in use";
        }

        // With fixed two-digit numbers, text order is number order. The closing empty line is
        // added after the sort, as it would otherwise move to the front.
        OutputLines expectSorted = combos;
        std::sort(expectSorted.begin(), expectSorted.end());
        expectSorted.push_back("");
        EXPECT_EQ(sorted, expectSorted);

        ASSERT_EQ(withOrder.size(), plain.size() + 2);
        const std::vector<int> order = Numbers(withOrder[0]);
        // D is at least 3 in these rows, so 3 * D - 1 cannot wrap below zero.
        EXPECT_EQ(withOrder[0].size(), static_cast<std::size_t>(3 * D - 1));
        // The set alone would hide a repeated number; together with the size check it shows each
        // number in use exactly once.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()), inUse);
        EXPECT_EQ(order.size(), inUse.size());
        EXPECT_EQ(withOrder[1], "");
        // Past the order line and its empty line the output must be identical, in the drawn order
        // too.
        EXPECT_EQ(OutputLines(withOrder.begin() + 2, withOrder.end()), plain);
        ASSERT_EQ(withOrderSorted.size(), sorted.size() + 2);
        EXPECT_EQ(withOrderSorted[0], withOrder[0]);
        EXPECT_EQ(OutputLines(withOrderSorted.begin() + 2, withOrderSorted.end()), sorted);

        // With D equal to K there is just one possible combination, so the C lines must all be the
        // same.
        if (D == row.K) {
            for (const std::string& line : combos) EXPECT_EQ(line, combos.front());
        }
    }
}

TEST(RandomCombinations, RepeatedCombinationsStay) {
    // Three numbers make only three pairs, so 200 lines must repeat; none may be dropped.
    const WeightArray weights = Weighted({2, 5, 8});
    const OutputLines plain =
        CombosAt(kWorkedReading, weights, 2, 9, 200, false, false).OutputLines;
    const OutputLines sorted =
        CombosAt(kWorkedReading, weights, 2, 9, 200, false, true).OutputLines;
    ASSERT_EQ(plain.size(), 201u);
    ASSERT_EQ(sorted.size(), 201u);
    const std::set<std::string> pairs{"02 05", "02 08", "05 08"};
    for (const std::string& pair : pairs) {
        // 200 lines over three pairs average about 67 each. Equal counts in both outputs show that
        // sorting only moves lines and does not merge equal ones.
        const auto times = std::count(plain.begin(), plain.end(), pair);
        EXPECT_GT(times, 1) << pair;
        EXPECT_EQ(std::count(sorted.begin(), sorted.end(), pair), times) << pair;
    }
    // The closing empty line is left out, since it sorts before any pair and would break the
    // order.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end() - 1));
    EXPECT_FALSE(std::is_sorted(plain.begin(), plain.end() - 1)) << "unsorted lines stay as drawn";
}

TEST(RandomCombinations, ReplaysFromTheClockAlone) {
    WeightedPool pool;
    RandomSource random([] { return kWorkedReading; });
    // Leaves a large used pool behind, and the state set next is unrelated to the clock. The
    // second call must rebuild the pool and seed again to match a fresh run.
    RandomCombinations(pool, FirstWeighted(52, 100), 7, 52, 200, true, true, random);
    random.SetState(777u);
    EXPECT_EQ(RandomCombinations(pool, FirstWeighted(52), 2, 7, 4, true, false, random).OutputLines,
              CombosAt(kWorkedReading, FirstWeighted(52), 2, 7, 4, true, false).OutputLines);
}

}  // namespace
}  // namespace ballwise
