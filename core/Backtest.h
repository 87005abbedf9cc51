// Would the weights have helped? The walk-forward test of weights on past draws against
// uniform picks, and the check of played lines against the draws. Facts only: no file
// access, no messages but the verdict's words, which the CLI and the window share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include "HistoryWeights.h"
#include "WeightTable.h"

namespace ballwise {

// The draws tested unless the caller asks for another count.
inline constexpr int kDefaultTestedDraws = 100;
// Callers take any count up to this; more than the draws less one is cut to that.
inline constexpr int kMaxTestedDraws = 999999999;
// Below this many tested draws the interval says too little to judge by.
inline constexpr int kFewestJudgedDraws = 10;

// What each tested draw is weighed with: the weights that a mode gives from the last draws
// before it, or one fixed set for every draw.
struct TestWeights {
    HistoryMode Mode = HistoryMode::Hot;
    std::optional<int> Last;  // all the draws before it when empty
    std::optional<WeightArray> Fixed;
};

struct TestedDraw {
    int Position = 0;    // t: the draw's place in the oldest-first order, from 1
    double Matched = 0;  // the expected count of its balls in one weighted combination
    double Uniform = 0;  // the same for a combination picked without weights
};

enum class TestVerdict { TooFewToJudge, Better, Worse, NoBetter };

struct TestSummary {
    int Tested = 0;
    double Matched = 0;  // means over the tested draws
    double Uniform = 0;
    double Difference = 0;  // the mean of Matched - Uniform
    // The 95% interval of the difference; only meant when there is a verdict.
    double Low = 0;
    double High = 0;
    TestVerdict Verdict = TestVerdict::TooFewToJudge;
};

struct TestResult {
    std::vector<TestedDraw> Tested;  // oldest first
    TestSummary Summary;
};

// How many of `draws` draws are tested when `tests` are asked for: the draws less one at
// most, as the oldest has none before it; 0 with fewer than two draws.
int TestedCount(std::size_t draws, int tests);

// Tests the last TestedCount(draws.size(), tests) draws, oldest first, in a game of K balls
// from 1..N: each draw's weights come from the draws before it alone (or are weights.Fixed),
// and each number's chance is its exact chance in one combination of K under them. Empty
// when the weights of a tested draw leave fewer than K numbers of 1..N in use, and when
// stop is requested before the test is done.
std::optional<TestResult> Backtest(std::span<const Draw> draws, int K, int N,
                                   const TestWeights& weights, int tests = kDefaultTestedDraws,
                                   std::stop_token stop = {});

// The means, the interval (mean +- 1.96 s / sqrt(T), s the sample standard deviation) and
// the verdict.
TestSummary SummarizeTest(std::span<const TestedDraw> tested);

// "better than uniform picks on these draws", "worse than uniform picks on these draws",
// "no better than uniform picks" or "too few tested draws to judge".
std::string_view VerdictWords(TestVerdict verdict);

// Played combinations read from text as combos writes it: each line of exactly K distinct
// numbers of 1..N separated by spaces or commas, as the bits of Draw::Balls.
struct PlayedLines {
    std::vector<std::uint64_t> Lines;  // in the text's order
    int PassedOver = 0;                // other lines that are not blank
    // The first kSkippedLinesNamed of those, by their line number counted from 1.
    std::vector<std::size_t> PassedOverLines;
};

PlayedLines ReadPlayedLines(std::string_view text, int K, int N);

struct LineCheck {
    std::uint64_t Numbers = 0;
    int Best = 0;              // the most balls that one draw matched
    int BestDraw = -1;         // the index of the newest draw that matched Best; -1 without draws
    std::vector<int> Matches;  // Matches[m]: the draws that matched m balls, m = 0..K
};

// Which popcount CheckLines counts with: the CPU's own instruction when it has one, or the
// one that runs on any CPU (for comparing the two).
enum class PopcountChoice { Cpu, Anywhere };

// Whether this CPU has a popcount instruction, asked once; the program itself is built for
// any x86-64.
bool CpuHasPopcount();

// How every line matched each of the draws; both choices give the same checks.
std::vector<LineCheck> CheckLines(std::span<const std::uint64_t> lines, std::span<const Draw> draws,
                                  int K, PopcountChoice choice = PopcountChoice::Cpu);

}  // namespace ballwise
