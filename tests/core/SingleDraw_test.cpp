/*
 * Checks the lines, status and flag that SingleDraw returns, first against exact text, then
 * against rules, then against a plain reference. DrawAt runs a draw on a new pool at a fixed clock
 * reading, so the same draw can be repeated with and without its order line. The order line then
 * serves as the source from which the expected group lines are worked out. The final test runs
 * plain::SingleDraw beside the real one and also compares generator states, which ties down the
 * number of random calls as well as the output.
 */
#include "SingleDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "DrawLines.h"
#include "PlainDraw.h"
#include "RandomSource.h"

namespace ballwise {
namespace {

constexpr ClockReading kWorkedReading{12, 34, 56, 789};
// Spelled out in full, so a change to the status text in the code under test fails here.
constexpr const char* kErrorStatus = "Error: not enough numbers with probability more then zero!";

// Nothing outlives the call, so equal arguments must give equal results.
SingleDrawResult DrawAt(ClockReading reading, const WeightArray& weights, int K, int N,
                        bool asLine) {
    WeightedPool pool;
    RandomSource random([reading] { return reading; });
    return SingleDraw(pool, weights, K, N, asLine, random);
}

TEST(SingleDraw, WorkedExample) {
    struct Row {
        const char* name;
        bool asLine;
        OutputLines lines;
    };
    // D 10 and K 6 need two more entries, so the order's first two are used again. The first group
    // is 8 1 5 3 7 2, the second 10 4 9 6 and then 8 1, each sorted for output. Group lines end in
    // a space; the order line does not.
    const Row rows[] = {
        {"as line",
         true,
         {"08 01 05 03 07 02 10 04 09 06", "", "01 02 03 05 07 08 ", "01 04 06 08 09 10 ", ""}},
        {"groups only", false, {"01 02 03 05 07 08 ", "01 04 06 08 09 10 ", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SingleDrawResult result =
            DrawAt(kWorkedReading, FirstWeighted(10), 6, 45, row.asLine);
        EXPECT_EQ(result.OutputLines, row.lines);
        EXPECT_EQ(result.StatusText, "Numbers in use: 10");
    }
}

TEST(SingleDraw, PadCountFillsTheLastGroup) {
    struct Row {
        int D, K, R;
    };
    // R is the smallest number that makes D + R a multiple of K, so it stays below K: 45 + 3 = 48
    // for K 6, 52 + 4 = 56 for K 7. An empty draw needs no padding.
    const Row rows[] = {{0, 6, 0},  {10, 6, 2}, {45, 6, 3}, {6, 7, 1},
                        {12, 6, 0}, {1, 7, 6},  {52, 7, 4}, {7, 2, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "D " << row.D << ", K " << row.K);
        EXPECT_EQ(PadCount(row.D, row.K), row.R);
    }
}

// Each row runs twice with the same reading, with and without the order line, and the
// order line is what the group lines are checked against.
TEST(SingleDraw, LinesFollowTheDrawnOrder) {
    struct Row {
        const char* name;
        WeightArray weights;
        int K;
        int N;
        const char* status;
        // Zero while D is 5 or less, otherwise (D + R) / K: 11 numbers at K 4 are padded to 12 and
        // give 3 lines.
        int groupLines;
    };
    WeightArray aboveN = FirstWeighted(20, 3);
    // At N 45 these weights must count neither in the status nor in the groups.
    for (int n = 46; n <= 52; ++n) aboveN[n - 1] = 100;
    const Row rows[] = {
        {"no number in use", WeightArray{}, 6, 45, kErrorStatus, 0},
        {"three in use, fewer than K", Weighted({4, 9, 17}), 6, 45, kErrorStatus, 0},
        {"five in use, fewer than K", Weighted({2, 3, 5, 7, 11}, 40), 7, 52, kErrorStatus, 0},
        {"four in use with K 2: no groups below six", Weighted({1, 2, 3, 4}), 2, 45,
         "Numbers in use: 4", 0},
        {"five in use with K 5", FirstWeighted(5), 5, 45, "Numbers in use: 5", 0},
        {"six in use with K 7: the first number twice", FirstWeighted(6), 7, 45, kErrorStatus, 1},
        {"seven in use with K 7: one group of all", FirstWeighted(7), 7, 45, "Numbers in use: 7",
         1},
        {"twelve in use, a multiple of K",
         Weighted({3, 8, 13, 19, 22, 27, 31, 36, 40, 44, 48, 52}, 7), 6, 52, "Numbers in use: 12",
         2},
        {"eleven in use with K 4", FirstWeighted(11, 100), 4, 45, "Numbers in use: 11", 3},
        {"N 9 writes one digit in groups", FirstWeighted(52), 3, 9, "Numbers in use: 9", 3},
        {"N 7 with K 2", FirstWeighted(52), 2, 7, "Numbers in use: 7", 4},
        {"weights above N are ignored", aboveN, 5, 45, "Numbers in use: 20", 4},
        {"start-up defaults", FirstWeighted(52), 6, 45, "Numbers in use: 45", 8},
        {"every number at 100 with K 7", FirstWeighted(52, 100), 7, 52, "Numbers in use: 52", 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Filled in ascending order, so it can be compared directly with the sorted order line.
        std::vector<int> inUse;
        for (int n = 1; n <= row.N; ++n)
            if (row.weights[n - 1] > 0) inUse.push_back(n);
        const int D = static_cast<int>(inUse.size());

        const SingleDrawResult withOrder = DrawAt(kWorkedReading, row.weights, row.K, row.N, true);
        const SingleDrawResult groupsOnly =
            DrawAt(kWorkedReading, row.weights, row.K, row.N, false);
        EXPECT_EQ(withOrder.StatusText, row.status);
        EXPECT_EQ(groupsOnly.StatusText, row.status);
        // The flag follows D < K alone, not whether groups were written: six numbers at K 7 set it
        // and still give one group line.
        EXPECT_EQ(withOrder.TooFewNumbers, D < row.K);
        EXPECT_EQ(groupsOnly.TooFewNumbers, D < row.K);
        // The order line, the empty line after it and the closing empty line make three extra;
        // without the order line only the closing one remains. These are ASSERTs because the lines
        // are indexed below.
        ASSERT_EQ(withOrder.OutputLines.size(), static_cast<std::size_t>(row.groupLines + 3));
        ASSERT_EQ(groupsOnly.OutputLines.size(), static_cast<std::size_t>(row.groupLines + 1));

        // The order line: every number in use once, two digits each, no space at either end.
        const std::string& orderLine = withOrder.OutputLines[0];
        // With D 0 the order line is still present but empty, and 3 * D - 1 would be negative.
        EXPECT_EQ(orderLine.size(), D == 0 ? 0u : static_cast<std::size_t>(3 * D - 1));
        for (const std::string& token : Tokens(orderLine)) EXPECT_EQ(token.size(), 2u) << token;
        const std::vector<int> order = Numbers(orderLine);
        std::vector<int> sortedOrder = order;
        std::sort(sortedOrder.begin(), sortedOrder.end());
        // Equality with the list of numbers in use rules out missing, repeated and foreign numbers
        // at once.
        EXPECT_EQ(sortedOrder, inUse);
        EXPECT_EQ(withOrder.OutputLines[1], "");
        EXPECT_EQ(withOrder.OutputLines.back(), "");
        EXPECT_EQ(groupsOnly.OutputLines.back(), "");
        // The checks above do not stop the test when they fail, and the indexing below relies on
        // the order holding exactly D entries.
        if (order.size() != inUse.size()) continue;

        // Groups are padded to the width of N, so N 9 writes single digits, while the order line
        // keeps two digits at any N.
        const std::size_t width = row.N < 10 ? 1 : 2;
        for (int g = 0; g < row.groupLines; ++g) {
            SCOPED_TRACE(testing::Message() << "group " << g);
            const std::string& line = withOrder.OutputLines[2 + g];
            // Leaving the order line out must not change the draw behind the groups.
            EXPECT_EQ(line, groupsOnly.OutputLines[g]);
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.back(), ' ');
            EXPECT_NE(line.front(), ' ');
            EXPECT_EQ(line.find("  "), std::string::npos);
            for (const std::string& token : Tokens(line)) EXPECT_EQ(token.size(), width) << token;

            // The order continued cyclically, K entries at a time, each group sorted.
            std::vector<int> expected;
            // With D 10 and K 6, group 1 takes positions 6, 7, 8, 9, 0 and 1. D is above 5
            // whenever there is a group, so the remainder never divides by zero.
            for (int i = 0; i < row.K; ++i) expected.push_back(order[(g * row.K + i) % D]);
            std::sort(expected.begin(), expected.end());
            const std::vector<int> got = Numbers(line);
            EXPECT_EQ(got, expected);
            // K neighbouring places on a circle of D are all different once D is at least K, so
            // the repeated start cannot clash within the last group.
            if (D >= row.K) {
                EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end())
                    << "a number twice within one group";
            }
        }
        // Without padding the groups split the order exactly, so no number may appear in two of
        // them. Rows with no group lines pass with an empty map.
        if (D >= row.K && D % row.K == 0) {
            std::map<int, int> seen;
            for (int g = 0; g < row.groupLines; ++g)
                for (int n : Numbers(groupsOnly.OutputLines[g])) ++seen[n];
            for (const auto& [n, times] : seen) EXPECT_EQ(times, 1) << n;
        }
    }
}

TEST(SingleDraw, SixInUseWithKSevenRepeatsTheFirstNumber) {
    // Search the readings for the order 6, 1, 3, 4, 5, 2: its one group holds 6 twice.
    bool found = false;
    // Covers the first ten minutes after midnight, one millisecond at a time, and stops at the
    // first match.
    for (int ms = 0; ms < 600000 && !found; ++ms) {
        // Splits ms into minute, second and millisecond: 61005 becomes 0:01:01.005.
        const ClockReading reading{0, ms / 60000, ms / 1000 % 60, ms % 1000};
        const SingleDrawResult result = DrawAt(reading, FirstWeighted(6), 7, 10, true);
        if (result.OutputLines[0] != "06 01 03 04 05 02") continue;
        found = true;
        // The seventh place takes the order's first number again, and sorting puts the two sixes
        // side by side. N 10 gives the group two digits.
        EXPECT_EQ(result.OutputLines,
                  (OutputLines{"06 01 03 04 05 02", "", "01 02 03 04 05 06 06 ", ""}));
        // Six numbers are too few for K 7, so the error status stands although a group was
        // written.
        EXPECT_EQ(result.StatusText, kErrorStatus);
    }
    // Without this the test would pass with nothing checked if no reading gave that order.
    EXPECT_TRUE(found);
}

TEST(SingleDraw, ReplaysFromTheClockAlone) {
    // A pool and a generator left over from another draw must not change the next one.
    WeightedPool pool;
    RandomSource random([] { return kWorkedReading; });
    const WeightArray weights = Weighted({1, 5, 9, 14, 20, 26, 33, 41, 47}, 60);
    const SingleDrawResult fresh = DrawAt(kWorkedReading, weights, 4, 45, true);
    // Leaves a far larger pool in place than the next draw builds, so stale entries would show up
    // if its count were not reset.
    SingleDraw(pool, FirstWeighted(52, 100), 7, 52, true, random);
    random.SetState(12345u);
    const SingleDrawResult again = SingleDraw(pool, weights, 4, 45, true, random);
    EXPECT_EQ(again.OutputLines, fresh.OutputLines);
    EXPECT_EQ(again.StatusText, fresh.StatusText);
    // One millisecond later the seed is higher by one, which is enough here to change the lines.
    EXPECT_NE(DrawAt({12, 34, 56, 790}, weights, 4, 45, true).OutputLines, fresh.OutputLines);
}

TEST(SingleDraw, MatchesThePlainDrawCallForCall) {
    // Weight sets of every shape, skewed and too few included, at every K and at N from 7 to
    // 52: the same lines, the same status and the generator left in the same state.
    std::uint32_t mix = 2024;
    auto next = [&mix] { return (mix = mix * 1103515245u + 12345u) >> 16; };
    for (int trial = 0; trial < 300; ++trial) {
        WeightArray weights;
        const int shape = trial % 5;
        for (int n = 1; n <= 52; ++n) {
            const std::uint32_t r = next();
            // Shape 3 gives a weight to only about one number in nine, which brings up the draws
            // with too few numbers or no groups. Shape 4 fills the pool to the most that N allows.
            weights[n - 1] = static_cast<std::uint8_t>(shape == 0   ? r % 101
                                                       : shape == 1 ? (n == 1 ? 1 : 100)
                                                       : shape == 2 ? (r % 3 == 0 ? 0 : r % 101)
                                                       : shape == 3 ? (r % 9 == 0 ? r % 101 : 0)
                                                                    : 100);
        }
        // K runs from 2 to 7 and N from 7 to 52.
        const int K = 2 + static_cast<int>(next() % 6);
        const int N = 7 + static_cast<int>(next() % 46);
        const bool asLine = next() % 2 == 0;
        const ClockReading reading{static_cast<int>(next() % 24), static_cast<int>(next() % 60),
                                   static_cast<int>(next() % 60), static_cast<int>(next() % 1000)};
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", K " << K << ", N " << N);
        WeightedPool pool, plainPool;
        // Each draw seeds its own generator from the same reading, so neither can disturb the
        // other's sequence.
        RandomSource random([reading] { return reading; });
        RandomSource plainRandom([reading] { return reading; });
        const SingleDrawResult got = SingleDraw(pool, weights, K, N, asLine, random);
        const SingleDrawResult want =
            plain::SingleDraw(plainPool, weights, K, N, asLine, plainRandom);
        ASSERT_EQ(got.OutputLines, want.OutputLines);
        ASSERT_EQ(got.StatusText, want.StatusText);
        ASSERT_EQ(got.TooFewNumbers, want.TooFewNumbers);
        // Equal lines could hide a skipped or added random call at the end of a draw; equal states
        // cannot.
        ASSERT_EQ(random.State(), plainRandom.State());
    }
}

}  // namespace
}  // namespace ballwise
