// The walk-forward test against figures worked out by hand and against the weights and chances
// computed anew for every tested draw; its summary and verdict; the reading and checking of
// played lines.
#include "Backtest.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "Chances.h"

namespace ballwise {
namespace {

// Hand-built or seeded random draws go through Backtest, SummarizeTest, ReadPlayedLines and
// CheckLines, and the answers are compared with figures reached by a separate route. A draw is a
// 64-bit mask in which bit n stands for number n, while a WeightArray keeps the weight of n at
// index n - 1; the small helpers turn lists into these two forms. Vectors of draws run from the
// earliest to the newest, and the weights for a tested draw come from the ones in front of it.
// Position in a tested draw counts from 1, BestDraw in a line check from 0. The random tests share
// one generator per test, so the order of their calls to it decides which games are built.
Draw DrawOf(std::initializer_list<int> balls) {
    Draw draw;
    for (const int n : balls) draw.Balls |= std::uint64_t{1} << n;
    return draw;
}

// The bare mask, since played lines are plain 64-bit values with no Draw around them. BitsOf({1,
// 2, 7}) gives 2 + 4 + 128 = 134.
std::uint64_t BitsOf(std::initializer_list<int> numbers) {
    return DrawOf(numbers).Balls;
}

// The first weight listed belongs to number 1. Numbers past the end of the list keep weight 0 from
// the empty braces and so are out of use: {5, 0, 5} leaves only 1 and 3 to pick from.
WeightArray WeightsOf(std::initializer_list<int> weights) {
    WeightArray array{};
    int i = 0;
    for (const int w : weights) array[i++] = static_cast<std::uint8_t>(w);
    return array;
}

// With Fixed empty the weights are counted afresh for each tested draw; last caps how many draws
// before it are counted, and nullopt takes them all.
TestWeights FromDraws(HistoryMode mode, std::optional<int> last = std::nullopt) {
    return {.Mode = mode, .Last = last, .Fixed = std::nullopt};
}

// Mode must hold some value, but it has no bearing once Fixed is set: the last row of the
// hand-worked test expects the same four weights before each draw.
TestWeights Fixed(const WeightArray& weights) {
    return {.Mode = HistoryMode::Hot, .Last = std::nullopt, .Fixed = weights};
}

// The chance of n in a pair drawn with rejection: drawn first, or second after any other m.
double PairChance(const WeightArray& w, int n, int N) {
    // The whole sum has to be known before either term. With weights 100, 50, 50, 1 it is 201, and
    // number 1 gets 100/201 + 2 x (50/201 x 100/151) + 1/201 x 100/200, about 0.829.
    double total = 0;
    for (int m = 1; m <= N; ++m) total += w[m - 1];
    double chance = w[n - 1] / total;
    // Once m is drawn its weight leaves the pool, so n competes for total - w[m - 1] only. That
    // difference must not be 0, which calls for two numbers with weight. Summed over all n the
    // chances give 2, the size of the pair.
    for (int m = 1; m <= N; ++m)
        if (m != n) chance += w[m - 1] / total * w[n - 1] / (total - w[m - 1]);
    return chance;
}

// Four numbers, pairs drawn, three draws tested; each row gives by hand the weights that the
// draws before each tested one give.
TEST(Backtest, HandWorkedHistory) {
    // Draw 1 only feeds the weights; draws 2, 3 and 4 are the tested ones.
    const std::vector<Draw> draws{DrawOf({1, 2}), DrawOf({1, 3}), DrawOf({1, 4}), DrawOf({2, 3})};
    struct Row {
        const char* name;
        TestWeights weights;
        std::vector<WeightArray> before;  // for the draws 2, 3 and 4
    };
    // Hot scales the times drawn, cold the draws missed and overdue the gap, each so that the
    // largest becomes 100, with 1 as the floor. Before draw 3 the counts are 2, 1, 1, 0: hot gives
    // 100, 50, 50, 1, and cold, from 0, 1, 1, 2 missed, gives 1, 50, 50, 100.
    const std::vector<Row> rows{
        // Drawn before draw 4: 3, 1, 1, 1 times; the most-drawn weighs 100, 1/3 of it 33.
        {"hot from all draws before",
         FromDraws(HistoryMode::Hot),
         {WeightsOf({100, 100, 1, 1}), WeightsOf({100, 50, 50, 1}), WeightsOf({100, 33, 33, 33})}},
        // Before draw 4 counted over draws 2 and 3 only: 2, 0, 1, 1.
        {"hot from the last two before",
         FromDraws(HistoryMode::Hot, 2),
         {WeightsOf({100, 100, 1, 1}), WeightsOf({100, 50, 50, 1}), WeightsOf({100, 1, 50, 50})}},
        {"cold from all draws before",
         FromDraws(HistoryMode::Cold),
         {WeightsOf({1, 1, 100, 100}), WeightsOf({1, 50, 50, 100}), WeightsOf({1, 100, 100, 100})}},
        // Gaps before draw 4: 0, 2, 1, 0 draws.
        {"overdue from all draws before",
         FromDraws(HistoryMode::Overdue),
         {WeightsOf({1, 1, 100, 100}), WeightsOf({1, 50, 1, 100}), WeightsOf({1, 100, 50, 1})}},
        {"fixed weights",
         Fixed(WeightsOf({10, 20, 30, 40})),
         {WeightsOf({10, 20, 30, 40}), WeightsOf({10, 20, 30, 40}), WeightsOf({10, 20, 30, 40})}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<TestResult> result = Backtest(draws, 2, 4, row.weights, 3);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Tested.size(), 3u);
        // The same balls as in draws 2 to 4, as lists, because PairChance takes one number at a
        // time.
        const std::array<std::array<int, 2>, 3> balls{{{1, 3}, {1, 4}, {2, 3}}};
        double matched = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // The matches to expect are the sum of the chances of the balls drawn, whether or not
            // those chances depend on each other. For hot weights before draw 3, number 1 brings
            // about 0.829 and number 4 about 0.013, so 0.843 against 1.0 for uniform picks.
            const double expected = PairChance(row.before[i], balls[i][0], 4) +
                                    PairChance(row.before[i], balls[i][1], 4);
            EXPECT_EQ(result->Tested[i].Position, static_cast<int>(i) + 2);
            EXPECT_NEAR(result->Tested[i].Matched, expected, 1e-9) << "draw " << i + 2;
            EXPECT_DOUBLE_EQ(result->Tested[i].Uniform, 1.0);  // 2 balls x 2 / 4
            matched += expected;
        }
        EXPECT_NEAR(result->Summary.Matched, matched / 3, 1e-9);
        EXPECT_DOUBLE_EQ(result->Summary.Uniform, 1.0);
        // Three tested draws are below the ten that the summary needs before it gives a verdict,
        // however large the difference.
        EXPECT_EQ(result->Summary.Verdict, TestVerdict::TooFewToJudge);
    }
}

TEST(Backtest, TestedDrawsAreTheLastOnesAndNeverTheFirst) {
    struct Row {
        const char* name;
        std::size_t draws;
        int tests;
        int tested;
    };
    // The count is the smaller of tests and draws - 1. No draws need a case of their own, since
    // the number of draws is unsigned and 0 - 1 would wrap to a huge value.
    const std::vector<Row> rows{
        {"no draws", 0, 100, 0},
        {"one draw has none before it", 1, 100, 0},
        {"two draws test one", 2, 100, 1},
        {"fewer draws than asked", 50, 100, 49},
        {"more draws than asked", 737, 100, 100},
        {"all but the first", 737, 736, 736},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TestedCount(row.draws, row.tests), row.tested);
    }
    // Twelve equal draws, as only the positions matter here. The last five of twelve start at 12 -
    // 5 + 1 = 8.
    const std::vector<Draw> draws(12, DrawOf({1, 2, 3}));
    const std::optional<TestResult> result = Backtest(draws, 3, 7, FromDraws(HistoryMode::Hot), 5);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Tested.size(), 5u);
    EXPECT_EQ(result->Tested.front().Position, 8);
    EXPECT_EQ(result->Tested.back().Position, 12);
}

TEST(Backtest, TooFewNumbersInUse) {
    const std::vector<Draw> draws{DrawOf({1, 2}), DrawOf({3, 4}), DrawOf({1, 4})};
    // A line of three needs three numbers with a weight above 0; here only 1 and 3 have one, so
    // the result is empty rather than a test of shorter lines.
    EXPECT_FALSE(Backtest(draws, 3, 7, Fixed(WeightsOf({5, 0, 5}))));
    // Hot weights reach only the game's range: 1..2 cannot give three numbers.
    EXPECT_FALSE(Backtest(draws, 3, 2, FromDraws(HistoryMode::Hot)));
    // The same draws with a range of 1..4 are enough: four numbers carry a weight, and three are
    // asked for.
    EXPECT_TRUE(Backtest(draws, 3, 4, FromDraws(HistoryMode::Hot)));
}

TEST(Backtest, AStoppedTestGivesNothing) {
    const std::vector<Draw> draws{DrawOf({1, 2}), DrawOf({3, 4}), DrawOf({1, 4})};
    std::stop_source stop;
    // The stop is requested before the call, so the outcome does not hang on timing. The arguments
    // are otherwise good for a result, which leaves the stop as the one reason for an empty
    // answer.
    stop.request_stop();
    EXPECT_FALSE(Backtest(draws, 2, 7, FromDraws(HistoryMode::Hot), 100, stop.get_token()));
}

// Random games: K of 2..7 balls a draw from 1..N, N of 7..52.
struct Game {
    int K;
    int N;
    std::vector<Draw> draws;
};

Game RandomGame(std::mt19937& generator, int draws) {
    Game game;
    game.K = 2 + static_cast<int>(generator() % 6);
    // The remainder gives 7..52, and the maximum lifts N to 8 when K is 7. N must stay above K: in
    // a game with N = K each line holds all the numbers, and no weight could move a chance.
    game.N = std::max(game.K + 1, 7 + static_cast<int>(generator() % 46));
    for (int i = 0; i < draws; ++i) {
        Draw draw;
        // A number thrown twice sets a bit that is already set, so the loop goes by the bits and
        // not by the throws. It can end because N is larger than K.
        while (std::popcount(draw.Balls) < game.K)
            draw.Balls |= std::uint64_t{1} << (1 + generator() % static_cast<unsigned>(game.N));
        game.draws.push_back(draw);
    }
    return game;
}

// The sliding counts against the weights of the draws before each, counted anew each time.
TEST(Backtest, WeightsComeFromTheDrawsBeforeEachAlone) {
    std::mt19937 generator(2112);
    for (int round = 0; round < 40; ++round) {
        // At least two draws, so that one has a draw before it and there is something to test.
        const Game game = RandomGame(generator, 2 + static_cast<int>(generator() % 60));
        const auto mode = static_cast<HistoryMode>(generator() % 3);
        std::optional<int> last;
        if (generator() % 2) last = 1 + static_cast<int>(generator() % 20);
        // Up to 70 tests against at most 61 draws: some rounds ask for more than can be tested,
        // which is why the size is compared with TestedCount and not with tests.
        const int tests = 1 + static_cast<int>(generator() % 70);
        SCOPED_TRACE("round " + std::to_string(round));

        const std::optional<TestResult> result =
            Backtest(game.draws, game.K, game.N, FromDraws(mode, last), tests);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Tested.size(),
                  static_cast<std::size_t>(TestedCount(game.draws.size(), tests)));
        for (const TestedDraw& tested : result->Tested) {
            // Position counts from 1, so the draw at position 8 has seven before it, and the
            // tested draw itself stays out of its own weights.
            const std::span<const Draw> before =
                std::span(game.draws).first(static_cast<std::size_t>(tested.Position) - 1);
            const WeightArray weights = WeighDraws(before, game.N, last).Weights(mode);
            // Reading the optional without a check holds because history weights give each number
            // of 1..N at least 1, and N is above K.
            const ChanceArray chances = *CombinationChances(weights, game.K, game.N);
            double matched = 0;
            for (int n = 1; n <= game.N; ++n)
                if (game.draws[tested.Position - 1].Holds(n)) matched += chances[n - 1];
            ASSERT_NEAR(tested.Matched, matched, 1e-12) << "draw " << tested.Position;
        }
    }
}

TEST(Backtest, EqualWeightsMatchUniformPicks) {
    std::mt19937 generator(77);
    for (int round = 0; round < 30; ++round) {
        // Eleven draws at the least: the first is not tested, and ten tested ones are needed for a
        // verdict other than TooFewToJudge.
        const Game game = RandomGame(generator, 11 + static_cast<int>(generator() % 40));
        WeightArray equal{};
        equal.fill(static_cast<std::uint8_t>(1 + generator() % 100));
        SCOPED_TRACE("round " + std::to_string(round));
        const std::optional<TestResult> result = Backtest(game.draws, game.K, game.N, Fixed(equal));
        ASSERT_TRUE(result);
        // Each of the K balls drawn is in a uniform line with chance K / N. For 6 of 49 that makes
        // 36 / 49, about 0.735 matches.
        const double uniform = static_cast<double>(game.K) * game.K / game.N;
        for (const TestedDraw& tested : result->Tested) {
            EXPECT_NEAR(tested.Matched, uniform, 1e-9);
            EXPECT_NEAR(tested.Uniform, uniform, 1e-9);
        }
        EXPECT_NEAR(result->Summary.Difference, 0, 1e-9);
        EXPECT_EQ(result->Summary.Verdict, TestVerdict::NoBetter);
    }
}

TEST(Backtest, OneHeavyNumberRaisesMatchedExactlyWhenDrawn) {
    std::mt19937 generator(4096);
    for (int round = 0; round < 30; ++round) {
        const Game game = RandomGame(generator, 2 + static_cast<int>(generator() % 40));
        const int heavy = 1 + static_cast<int>(generator() % static_cast<unsigned>(game.N));
        // All chances of a game add up to K. The heavy number rises above K / N, so the others,
        // equal among themselves, must each fall below it. A draw with the heavy number thus
        // expects more than K x K / N matches, and a draw without it less.
        WeightArray weights{};
        weights.fill(1);
        weights[heavy - 1] = 100;
        SCOPED_TRACE("round " + std::to_string(round) + ", heavy " + std::to_string(heavy));
        const std::optional<TestResult> result =
            Backtest(game.draws, game.K, game.N, Fixed(weights));
        ASSERT_TRUE(result);
        for (const TestedDraw& tested : result->Tested) {
            const bool drawn = game.draws[tested.Position - 1].Holds(heavy);
            // The two checks together also rule out a tie: a draw must lie clear of the uniform
            // figure by more than 1e-9 on the side that the heavy number decides.
            EXPECT_EQ(tested.Matched > tested.Uniform + 1e-9, drawn) << "draw " << tested.Position;
            EXPECT_EQ(tested.Matched < tested.Uniform - 1e-9, !drawn) << "draw " << tested.Position;
        }
    }
}

// Uniform is 1 throughout, so Matched - Uniform gives back d and the mean of Matched is 1 plus the
// mean difference. Positions count up from 1.
std::vector<TestedDraw> Differences(const std::vector<double>& differences) {
    std::vector<TestedDraw> tested;
    for (const double d : differences)
        tested.push_back({static_cast<int>(tested.size()) + 1, 1 + d, 1});
    return tested;
}

TEST(SummarizeTest, IntervalAndVerdict) {
    struct Row {
        const char* name;
        std::vector<double> differences;
        double difference;
        double low;
        double high;
        TestVerdict verdict;
        // The noise row narrows this to 1e-15, because its figures are near 1e-13 and a tolerance
        // of 1e-7 would let nearly any answer pass.
        double within = 1e-7;
    };
    const std::vector<double> rising{0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.10};
    const std::vector<double> across{-0.2, 0.1, -0.2, 0.1, -0.2, 0.1, -0.2, 0.1, -0.2, 0.1};
    const std::vector<double> noise{1e-13, -1e-13, 3e-13, 1e-13, 2e-13,
                                    1e-13, 1e-13,  1e-13, 1e-13, 1e-13};
    // Better needs the whole interval above zero and Worse needs it below. Fewer than ten draws
    // are not judged at all, even nine that each gain 0.5.
    const std::vector<Row> rows{
        // s^2 = 82.5 / 9 / 100^2; 1.96 s / sqrt(10) = 0.0187656.
        {"above zero", rising, 0.055, 0.0362344, 0.0737656, TestVerdict::Better},
        // Every difference 0.15 from the mean: s = 0.15 sqrt(10 / 9), so 1.96 s / sqrt(10)
        // = 1.96 x 0.05.
        {"across zero", across, -0.05, -0.148, 0.048, TestVerdict::NoBetter},
        {"below zero without spread", std::vector<double>(10, -0.01), -0.01, -0.01, -0.01,
         TestVerdict::Worse},
        // The interval clears zero by less than the chances' own error. 1 + d keeps d to
        // about 1e-16.
        {"rounding noise of equal weights", noise, 1.1e-13, 0.48365e-13, 1.71635e-13,
         TestVerdict::NoBetter, 1e-15},
        {"nine draws", std::vector<double>(9, 0.5), 0.5, 0.5, 0.5, TestVerdict::TooFewToJudge},
        {"one draw", {0.25}, 0.25, 0.25, 0.25, TestVerdict::TooFewToJudge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TestSummary summary = SummarizeTest(Differences(row.differences));
        EXPECT_EQ(summary.Tested, static_cast<int>(row.differences.size()));
        EXPECT_DOUBLE_EQ(summary.Uniform, 1.0);
        EXPECT_NEAR(summary.Matched, 1 + row.difference, 1e-7);
        EXPECT_NEAR(summary.Difference, row.difference, row.within);
        // For a single draw the spread would divide by n - 1 = 0. Both ends are expected at the
        // difference itself, 0.25, and a NaN would fail here.
        EXPECT_NEAR(summary.Low, row.low, row.within);
        EXPECT_NEAR(summary.High, row.high, row.within);
        EXPECT_EQ(summary.Verdict, row.verdict);
    }
}

TEST(ReadPlayedLines, TakesLinesOfKDistinctNumbers) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::uint64_t> lines;
        int passedOver;
    };
    // A line counts only as a whole: one bad word, a sign or a number outside 1..49 passes it
    // over. Five written twice makes six numbers but only five bits, so counting numbers alone
    // would not do. The same line in another order gives the same mask and is kept a second time.
    const std::vector<Row> rows{
        {"as combos writes them",
         "01 05 12 23 34 45\n02 03 04 05 06 07\n",
         {BitsOf({1, 5, 12, 23, 34, 45}), BitsOf({2, 3, 4, 5, 6, 7})},
         0},
        {"commas, tabs and CRLF",
         "1,5,12, 23,34,45\r\n45\t34 23 12 5 1",
         {BitsOf({1, 5, 12, 23, 34, 45}), BitsOf({1, 5, 12, 23, 34, 45})},
         0},
        {"blank lines are not counted",
         "\n   \n1 2 3 4 5 6\n\t\n",
         {BitsOf({1, 2, 3, 4, 5, 6})},
         0},
        {"the drawn order of --as-line",
         "03 17 09 44 21 08 30 12\n1 2 3 4 5 6\n",
         {BitsOf({1, 2, 3, 4, 5, 6})},
         1},
        {"too few numbers", "1 2 3 4 5\n", {}, 1},
        {"a number twice", "1 2 3 4 5 5\n", {}, 1},
        {"a number above N", "1 2 3 4 5 50\n", {}, 1},
        {"zero", "0 2 3 4 5 6\n", {}, 1},
        {"words", "Line 1: 1 2 3 4 5 6\n1 2 3 4 5 6x\n", {}, 2},
        {"a sign", "1 2 3 4 5 -6\n", {}, 1},
        {"only commas", ",,,\n", {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PlayedLines played = ReadPlayedLines(row.text, 6, 49);
        EXPECT_EQ(played.Lines, row.lines);
        EXPECT_EQ(played.PassedOver, row.passedOver);
    }
}

TEST(ReadPlayedLines, NamesTheFirstLinesPassedOverByNumber) {
    // Blank lines count in the numbering, as an editor shows it; after five, only counted.
    const std::string text = "1 2 3 4 5 6\n1 2\n\n1 2 3 4 5 6\nx\ny\nz\n0\n-1\n";
    const PlayedLines played = ReadPlayedLines(text, 6, 49);
    EXPECT_EQ(played.PassedOver, 6);
    EXPECT_EQ(played.PassedOverLines, (std::vector<std::size_t>{2, 5, 6, 7, 8}));
}

// With the CPU's popcount and with the one for any CPU alike.
TEST(CheckLines, CountsTheMatchesOfEachDraw) {
    for (const PopcountChoice choice : {PopcountChoice::Cpu, PopcountChoice::Anywhere}) {
        SCOPED_TRACE(choice == PopcountChoice::Cpu ? "the CPU's popcount" : "any CPU's");
        const std::vector<Draw> draws{DrawOf({1, 2, 3}), DrawOf({4, 5, 6}), DrawOf({1, 2, 7}),
                                      DrawOf({2, 5, 7}), DrawOf({3, 6, 7})};
        const std::vector<std::uint64_t> lines{BitsOf({1, 2, 7}), BitsOf({4, 5, 6}),
                                               BitsOf({8, 9, 10}), BitsOf({2, 5, 6})};
        // Lines of three can match 0 to 3 numbers, so Matches has four entries, entry m being the
        // number of draws with m matches; over five draws they add up to 5.
        const std::vector<LineCheck> checks = CheckLines(lines, draws, 3, choice);
        ASSERT_EQ(checks.size(), 4u);
        // 1 2 7 matches 2, 0, 3, 2, 1.
        EXPECT_EQ(checks[0].Numbers, lines[0]);
        EXPECT_EQ(checks[0].Best, 3);
        // An index from 0: the third draw, 1 2 7, is the line itself.
        EXPECT_EQ(checks[0].BestDraw, 2);
        EXPECT_EQ(checks[0].Matches, (std::vector<int>{1, 1, 2, 1}));
        // 4 5 6 matches 0, 3, 0, 1, 1.
        EXPECT_EQ(checks[1].Best, 3);
        EXPECT_EQ(checks[1].BestDraw, 1);
        EXPECT_EQ(checks[1].Matches, (std::vector<int>{2, 2, 0, 1}));
        // Nothing matched: the newest draw is the newest that matched as many.
        EXPECT_EQ(checks[2].Best, 0);
        EXPECT_EQ(checks[2].BestDraw, 4);
        EXPECT_EQ(checks[2].Matches, (std::vector<int>{5, 0, 0, 0}));
        // 2 5 6 matches 1, 2, 1, 2, 1: the newest of the two best is draw 3.
        EXPECT_EQ(checks[3].Best, 2);
        EXPECT_EQ(checks[3].BestDraw, 3);
        EXPECT_EQ(checks[3].Matches, (std::vector<int>{0, 3, 2, 0}));

        // Without draws there is no index to give, hence -1, yet Matches keeps its four entries so
        // that a caller can still index it by matches.
        const std::vector<LineCheck> none = CheckLines(lines, {}, 3, choice);
        EXPECT_EQ(none[0].BestDraw, -1);
        EXPECT_EQ(none[0].Matches, (std::vector<int>{0, 0, 0, 0}));
    }
}

}  // namespace
}  // namespace ballwise
