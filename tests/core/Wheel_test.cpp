/*
 * Tests the wheel functions from input to odds: checking a request, reading a list of numbers,
 * searching for lines, checking their guarantee and computing their chances. A WheelGame is given
 * as K, T, P: lines of K numbers, one of which must hold at least T of any P numbers drawn from
 * the chosen ones. Searched wheels go through CheckWheel as well as a size check, since a small
 * wheel that misses a case is worthless. The odds are compared with plain counts over every
 * possible draw.
 */
#include "Wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ballwise {
namespace {

// Enough steps to reach these small records many times over, and quick under the sanitizers.
constexpr std::int64_t kTestEffort = 40'000'000;

std::vector<int> OneTo(int v) {
    std::vector<int> numbers;
    for (int n = 1; n <= v; ++n) numbers.push_back(n);
    return numbers;
}

TEST(WheelRequest, RefusesEachFaultAndAcceptsTheEdges) {
    struct Row {
        const char* name;
        WheelGame game;
        std::size_t count;
        WheelRefusal refusal;
    };
    // Where a row breaks several rules, the expected refusal shows which is reported first: {1, 2,
    // 2} also has T above K but is refused for K, and {5, 6, 6} has both T and P above K but is
    // refused for T. The accepted rows set the limits of the count, from K + 1 to 30.
    const Row rows[] = {
        {"K below 2", {1, 2, 2}, 12, WheelRefusal::KOutOfRange},
        {"K above 7", {8, 3, 3}, 12, WheelRefusal::KOutOfRange},
        {"T below 2", {6, 1, 3}, 12, WheelRefusal::MatchOutOfRange},
        {"T above K", {5, 6, 6}, 12, WheelRefusal::MatchOutOfRange},
        {"P below T", {6, 4, 3}, 12, WheelRefusal::IfBelowMatch},
        {"P above K", {6, 3, 7}, 12, WheelRefusal::IfAboveK},
        {"K numbers are too few", {6, 3, 3}, 6, WheelRefusal::TooFewNumbers},
        {"31 numbers are too many", {6, 3, 3}, 31, WheelRefusal::TooManyNumbers},
        {"K + 1 numbers", {6, 3, 3}, 7, WheelRefusal::None},
        {"30 numbers, 2 if 7 of 7", {7, 2, 7}, 30, WheelRefusal::None},
        {"T = K = P", {2, 2, 2}, 3, WheelRefusal::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CheckWheelRequest(row.game, row.count), row.refusal);
    }
}

TEST(WheelNumberList, ReadsRangesOnceEachAndRefusesTheRest) {
    struct Row {
        const char* text;
        std::vector<int> numbers;
        WheelRefusal refusal;
        long long offending;
    };
    // Ranges include both ends, and the result is sorted with repeats merged, so 5,1-3,2,5 gives
    // 1, 2, 3, 5. An out-of-range entry refuses the whole list, even when other entries are valid.
    const Row rows[] = {
        {"1-12", OneTo(12), WheelRefusal::None, 0},
        {"3,7,9-11,40-42", {3, 7, 9, 10, 11, 40, 41, 42}, WheelRefusal::None, 0},
        {"5,1-3,2,5", {1, 2, 3, 5}, WheelRefusal::None, 0},
        {"52", {52}, WheelRefusal::None, 0},
        {"0,1-5", {}, WheelRefusal::NumberOutOfRange, 0},
        {"50-53", {}, WheelRefusal::NumberOutOfRange, 53},
        {"", {}, WheelRefusal::ListUnreadable, 0},
        {"1,,2", {}, WheelRefusal::ListUnreadable, 0},
        {"1-", {}, WheelRefusal::ListUnreadable, 0},
        {"9-3", {}, WheelRefusal::ListUnreadable, 0},
        {"1 2", {}, WheelRefusal::ListUnreadable, 0},
        {"-4", {}, WheelRefusal::ListUnreadable, 0},
        {"1-2-3", {}, WheelRefusal::ListUnreadable, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const NumberList list = ReadNumberList(row.text);
        EXPECT_EQ(list.Refusal, row.refusal);
        if (row.refusal == WheelRefusal::None) {
            EXPECT_EQ(list.Numbers, row.numbers);
        }
        // The offending number has a meaning to compare only for this refusal; for 50-53 it is 53,
        // the first one past 52.
        if (row.refusal == WheelRefusal::NumberOutOfRange) {
            EXPECT_EQ(list.Offending, row.offending);
        }
    }
}

TEST(WheelNumberList, NumbersInUseAreThoseWeighingAboveZeroUpToN) {
    WeightArray weights{};
    // Number n keeps its weight at index n - 1. The limit is inclusive: 20 stays in the first
    // result, while 21 and 52 drop out.
    for (const int n : {2, 9, 20, 21, 52}) weights[static_cast<std::size_t>(n - 1)] = 3;
    EXPECT_EQ(WheelNumbersInUse(weights, 20), (std::vector<int>{2, 9, 20}));
    EXPECT_EQ(WheelNumbersInUse(weights, 52), (std::vector<int>{2, 9, 20, 21, 52}));
}

// Small cases whose best sizes are published; C(12,6,3) = 15 is proven the fewest.
struct KnownCase {
    const char* name;
    int v;
    WheelGame game;
    std::size_t record;
};
const KnownCase kKnownCases[] = {
    {"12 in 6, 3 if 3 (proven 15)", 12, {6, 3, 3}, 15},
    {"10 in 5, 2 if 2", 10, {5, 2, 2}, 6},
    {"9 in 5, 3 if 3", 9, {5, 3, 3}, 12},
    {"11 in 6, 3 if 3", 11, {6, 3, 3}, 11},
    {"7 in 5, 4 if 4", 7, {5, 4, 4}, 9},
    {"10 in 7, 3 if 3", 10, {7, 3, 3}, 6},
    {"14 in 7, 2 if 2", 14, {7, 2, 2}, 6},
    {"9 in 6, 4 if 4", 9, {6, 4, 4}, 12},
};

class WheelSearchKnown : public testing::TestWithParam<KnownCase> {};

TEST_P(WheelSearchKnown, ReachesThePublishedSizeAndHolds) {
    const KnownCase& c = GetParam();
    const std::vector<int> numbers = OneTo(c.v);
    const auto lines = SearchWheel(numbers, c.game, kTestEffort);
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), c.record) << "size reached " << lines->size();
    for (const WheelLine& line : *lines) {
        EXPECT_EQ(line.size(), static_cast<std::size_t>(c.game.K));
        EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
    }
    const WheelCheck check = CheckWheel(*lines, numbers, c.game.T, c.game.P);
    EXPECT_TRUE(check.Holds);
}

INSTANTIATE_TEST_SUITE_P(Records, WheelSearchKnown, testing::ValuesIn(kKnownCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so a new case must differ from the others in
                             // more than punctuation. "10 in 5, 2 if 2" becomes 10in52if2.
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST(WheelCheck, EveryLineOfAMinimalWheelIsNeeded) {
    // Numbers with gaps show that the lines carry the chosen numbers themselves and not their
    // positions in the list.
    const std::vector<int> numbers = {3, 8, 11, 14, 19, 22, 25, 30, 33, 38, 41, 47};
    const auto lines = SearchWheel(numbers, {6, 3, 3}, kTestEffort);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 15u);
    const WheelCheck whole = CheckWheel(*lines, numbers, 3, 3);
    EXPECT_TRUE(whole.Holds);
    // One case for each 3 of the 12 numbers: 12 * 11 * 10 / 6 = 220.
    EXPECT_EQ(whole.Cases, 220u);
    // No 14 lines can hold this guarantee, because 15 is the proven minimum, so dropping any one
    // line must break it.
    for (std::size_t drop = 0; drop < lines->size(); ++drop) {
        SCOPED_TRACE("without line " + std::to_string(drop));
        std::vector<WheelLine> fewer = *lines;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(drop));
        const WheelCheck check = CheckWheel(fewer, numbers, 3, 3);
        EXPECT_FALSE(check.Holds);
        EXPECT_LE(check.Cases, 220u);
    }
}

TEST(WheelCheck, AskingForMoreThanTheLinesHoldFails) {
    // Every line of 3 from 1..5 holds every pair, yet no 3 of them for the same 4.
    const std::vector<WheelLine> lines = {{1, 2, 3}, {1, 4, 5}, {2, 4, 5}, {3, 4, 5}};
    EXPECT_TRUE(CheckWheel(lines, OneTo(5), 2, 3).Holds);
    // The four lines hold all ten pairs of 1..5, which is why 2 if 3 passes. Drawing 1, 2, 4 shows
    // why 3 if 3 fails: no line contains all three.
    EXPECT_FALSE(CheckWheel(lines, OneTo(5), 3, 3).Holds);
}

TEST(WheelSearch, LottoDesignAndEveryLineWhenTEqualsK) {
    const auto lotto = SearchWheel(OneTo(13), {6, 4, 5}, kTestEffort);
    ASSERT_TRUE(lotto.has_value());
    EXPECT_TRUE(CheckWheel(*lotto, OneTo(13), 4, 5).Holds);
    EXPECT_LE(lotto->size(), 24u) << "the best published is 21";
    // Holding 4 if 4 would take far more lines: 13 numbers have 715 sets of 4 and a line of 6
    // holds 15 of them, so at least 48 are needed. A check that ignored P would pass here by
    // mistake.
    EXPECT_FALSE(CheckWheel(*lotto, OneTo(13), 4, 4).Holds);

    // With T = K = P, only the drawn line itself meets the guarantee, so all 8 * 7 * 6 / 6 = 56
    // lines are needed and no search effort is required.
    const auto every = SearchWheel(OneTo(8), {3, 3, 3}, 0);
    ASSERT_TRUE(every.has_value());
    EXPECT_EQ(every->size(), 56u);
    EXPECT_TRUE(CheckWheel(*every, OneTo(8), 3, 3).Holds);
}

TEST(WheelSearch, SameLinesOnEveryRunAndCountOfThreads) {
    const std::vector<int> numbers = OneTo(16);
    const WheelGame game{6, 3, 3};
    // Repeating the run with 8 threads catches results that depend on timing; the runs with 1 and
    // 3 catch results that depend on how the work is shared out.
    const auto first = SearchWheel(numbers, game, kTestEffort / 4, nullptr, 8);
    const auto again = SearchWheel(numbers, game, kTestEffort / 4, nullptr, 8);
    const auto alone = SearchWheel(numbers, game, kTestEffort / 4, nullptr, 1);
    const auto three = SearchWheel(numbers, game, kTestEffort / 4, nullptr, 3);
    ASSERT_TRUE(first && again && alone && three);
    EXPECT_EQ(*first, *again);
    EXPECT_EQ(*first, *alone);
    EXPECT_EQ(*first, *three);
    // Streams stop once one reaches the fewest lines possible; the lines stay the same.
    const auto bound = SearchWheel(OneTo(11), game, kTestEffort, nullptr, 8);
    const auto boundAlone = SearchWheel(OneTo(11), game, kTestEffort, nullptr, 1);
    ASSERT_TRUE(bound && boundAlone);
    // Counting shows that fewer than 11 is impossible. Lines through a given pair must cover the
    // other 9 numbers 4 at a time, so there are at least 3; each number then needs 10 * 3 / 5 = 6
    // lines, and the wheel 11 * 6 / 6 = 11.
    EXPECT_EQ(bound->size(), 11u);
    EXPECT_EQ(*bound, *boundAlone);
}

TEST(WheelSearch, ACancelledSearchGivesNothing) {
    WheelProgress progress;
    // Cancelled before the search starts, which must give no value at all, not a partial wheel.
    progress.Cancel = true;
    EXPECT_FALSE(SearchWheel(OneTo(16), {6, 3, 3}, kTestEffort, &progress).has_value());
}

// The brute force: every draw of K from 1..N, its best match among the lines.
std::vector<double> WheelChanceByEveryDraw(const std::vector<WheelLine>& lines, int K, int N) {
    // Entry t counts the draws whose best line matches at least t numbers. K may not exceed N, or
    // no draw is counted and the final division is 0 / 0.
    std::vector<double> atLeast(static_cast<std::size_t>(K) + 1, 0);
    double draws = 0;
    // Each value is a set of numbers, bit n - 1 standing for n. For N = 10 and K = 3, 120 of the
    // 1024 sets are draws.
    for (std::uint32_t drawn = 0; drawn < (1u << N); ++drawn) {
        if (std::popcount(drawn) != K) continue;
        draws += 1;
        int best = 0;
        for (const WheelLine& line : lines) {
            int held = 0;
            for (const int n : line) held += (drawn >> (n - 1)) & 1;
            best = std::max(best, held);
        }
        // A best match of 2 counts for tiers 0, 1 and 2, which makes the tiers cumulative.
        for (int tier = 0; tier <= best; ++tier) atLeast[static_cast<std::size_t>(tier)] += 1;
    }
    for (double& a : atLeast) a /= draws;
    return atLeast;
}

TEST(WheelOdds, AgreeWithACountOverEveryDraw) {
    constexpr int K = 3;
    constexpr int N = 10;
    // Only 6 of the 10 numbers are played, but the draws run over all 10, so the odds must include
    // draws that miss the played numbers.
    const std::vector<int> numbers = {2, 3, 5, 7, 8, 10};
    const auto lines = SearchWheel(numbers, {K, 2, 2}, kTestEffort / 8);
    ASSERT_TRUE(lines.has_value());
    const std::vector<double> brute = WheelChanceByEveryDraw(*lines, K, N);
    const std::vector<WheelOddsRow> rows = WheelOdds(*lines, K, N);
    ASSERT_EQ(rows.size(), 2u);
    for (const WheelOddsRow& row : rows) {
        SCOPED_TRACE("tier " + std::to_string(row.Match));
        EXPECT_NEAR(row.Wheel, brute[static_cast<std::size_t>(row.Match)], 1e-12);
    }
    EXPECT_EQ(rows[0].Match, 3);
    EXPECT_EQ(rows[1].Match, 2);
    // Each distinct line holds all 3 in exactly one draw: no wheel changes that.
    EXPECT_NEAR(rows[0].Wheel, static_cast<double>(lines->size()) / 120, 1e-12);
}

TEST(WheelOdds, RandomLinesAgreeWithACountOverEveryPairOfLines) {
    constexpr int K = 3;
    constexpr int N = 10;
    // Two lines: the random column depends only on their count.
    const std::vector<WheelLine> two = {{1, 2, 3}, {4, 5, 6}};
    std::vector<std::uint32_t> all;
    for (std::uint32_t set = 0; set < (1u << N); ++set)
        if (std::popcount(set) == K) all.push_back(set);
    std::vector<double> atLeast(K + 1, 0);
    for (const std::uint32_t a : all)
        for (const std::uint32_t b : all)
            for (const std::uint32_t drawn : all) {
                // The two lines are picked independently and may be equal, so at tier 3 the chance
                // is 1 - (119 / 120)^2, about 0.0166.
                const int best = std::max(std::popcount(a & drawn), std::popcount(b & drawn));
                for (int tier = 0; tier <= best; ++tier) atLeast[tier] += 1;
            }
    // Two lines and one draw, each out of 120 sets: 1,728,000 cases.
    const double cases = std::pow(static_cast<double>(all.size()), 3);
    for (const WheelOddsRow& row : WheelOdds(two, K, N)) {
        SCOPED_TRACE("tier " + std::to_string(row.Match));
        EXPECT_NEAR(row.Random, atLeast[static_cast<std::size_t>(row.Match)] / cases, 1e-12);
    }
}

}  // namespace
}  // namespace ballwise
