// The walk-forward test and the check of played lines. The test slides one window of counts
// over the draws instead of counting the draws before each tested one anew, so a test of a
// long history costs one pass over it plus the chances of each tested draw.
#include "Backtest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "Chances.h"

namespace ballwise {
namespace {

// The chances are exact to about 1e-12, so equal weights can leave a difference of that size
// either way; an interval that clears zero by no more than this has found nothing.
constexpr double kNoise = 1e-9;

// Bits 1..N of a draw's balls.
std::uint64_t BallsWithin(const Draw& draw, int N) {
    return draw.Balls & ((std::uint64_t{2} << N) - 2);
}

// The counts of the draws in a window [Start, End) of the history, moved forward one draw at a
// time, with the weights they give.
class CountWindow {
  public:
    CountWindow(std::span<const Draw> draws, std::optional<int> last, int N)
        : draws_(draws), last_(last), N_(N) {
        newest_.fill(-1);
    }

    // The window of the draws before draw t; t never goes back.
    const HistoryWeights& Before(std::size_t t) {
        for (; end_ < t; ++end_) {
            for (std::uint64_t balls = draws_[end_].Balls; balls != 0; balls &= balls - 1) {
                const int n = std::countr_zero(balls);
                ++counts_.Drawn[n - 1];
                newest_[n - 1] = static_cast<std::int64_t>(end_);
            }
        }
        const std::size_t used =
            last_ ? std::min<std::size_t>(t, static_cast<std::size_t>(std::max(*last_, 0))) : t;
        for (; start_ < t - used; ++start_) {
            for (std::uint64_t balls = draws_[start_].Balls; balls != 0; balls &= balls - 1)
                --counts_.Drawn[std::countr_zero(balls) - 1];
        }
        counts_.Used = static_cast<int>(used);
        for (int i = 0; i < kNumbers; ++i) {
            const bool inWindow = newest_[i] >= static_cast<std::int64_t>(start_);
            counts_.Gap[i] = static_cast<int>(
                inWindow ? static_cast<std::int64_t>(t) - 1 - newest_[i] : counts_.Used);
        }
        WeighCounts(counts_, N_);
        return counts_;
    }

  private:
    std::span<const Draw> draws_;
    std::optional<int> last_;
    int N_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::array<std::int64_t, kNumbers> newest_;  // the index of the newest draw holding each
    HistoryWeights counts_;
};

}  // namespace

int TestedCount(std::size_t draws, int tests) {
    if (draws < 2) return 0;
    return static_cast<int>(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(tests, 0)), 0, draws - 1));
}

std::optional<TestResult> Backtest(std::span<const Draw> draws, int K, int N,
                                   const TestWeights& weights, int tests, std::stop_token stop) {
    const auto T = static_cast<std::size_t>(TestedCount(draws.size(), tests));
    TestResult result;
    result.Tested.reserve(T);
    CountWindow window(draws, weights.Last, N);
    // Weights change slowly from one draw to the next, or not at all: their chances are
    // worked out again only when they do.
    std::optional<WeightArray> weighed;
    ChanceArray chances{};
    for (std::size_t t = draws.size() - T; t < draws.size(); ++t) {
        if (stop.stop_requested()) return std::nullopt;
        const WeightArray& w =
            weights.Fixed ? *weights.Fixed : window.Before(t).Weights(weights.Mode);
        if (!weighed || *weighed != w) {
            const std::optional<ChanceArray> exact = CombinationChances(w, K, N);
            if (!exact) return std::nullopt;
            chances = *exact;
            weighed = w;
        }
        const std::uint64_t balls = BallsWithin(draws[t], N);
        double matched = 0;
        for (std::uint64_t rest = balls; rest != 0; rest &= rest - 1)
            matched += chances[std::countr_zero(rest) - 1];
        result.Tested.push_back(
            {static_cast<int>(t) + 1, matched, static_cast<double>(std::popcount(balls)) * K / N});
    }
    result.Summary = SummarizeTest(result.Tested);
    return result;
}

TestSummary SummarizeTest(std::span<const TestedDraw> tested) {
    TestSummary summary;
    const auto T = static_cast<int>(tested.size());
    summary.Tested = T;
    if (T == 0) return summary;
    for (const TestedDraw& draw : tested) {
        summary.Matched += draw.Matched;
        summary.Uniform += draw.Uniform;
        summary.Difference += draw.Matched - draw.Uniform;
    }
    summary.Matched /= T;
    summary.Uniform /= T;
    summary.Difference /= T;

    double squares = 0;
    for (const TestedDraw& draw : tested) {
        const double off = draw.Matched - draw.Uniform - summary.Difference;
        squares += off * off;
    }
    const double s = T > 1 ? std::sqrt(squares / (T - 1)) : 0.0;
    const double half = 1.96 * s / std::sqrt(static_cast<double>(T));
    summary.Low = summary.Difference - half;
    summary.High = summary.Difference + half;
    if (T < kFewestJudgedDraws) {
        summary.Verdict = TestVerdict::TooFewToJudge;
    } else if (summary.Low > kNoise) {
        summary.Verdict = TestVerdict::Better;
    } else if (summary.High < -kNoise) {
        summary.Verdict = TestVerdict::Worse;
    } else {
        summary.Verdict = TestVerdict::NoBetter;
    }
    return summary;
}

std::string_view VerdictWords(TestVerdict verdict) {
    switch (verdict) {
        case TestVerdict::Better:
            return "better than uniform picks on these draws";
        case TestVerdict::Worse:
            return "worse than uniform picks on these draws";
        case TestVerdict::NoBetter:
            return "no better than uniform picks";
        case TestVerdict::TooFewToJudge:
            break;
    }
    return "too few tested draws to judge";
}

PlayedLines ReadPlayedLines(std::string_view text, int K, int N) {
    PlayedLines played;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);

        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        std::uint64_t numbers = 0;
        int count = 0;
        bool fits = true;
        for (std::size_t i = 0; i < line.size();) {
            const char c = line[i];
            if (c == ' ' || c == ',' || c == '\t') {
                ++i;
                continue;
            }
            int value = 0;
            const std::size_t start = i;
            for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
                value = std::min(value * 10 + (line[i] - '0'), kNumbers + 1);
            const bool separated =
                i == line.size() || line[i] == ' ' || line[i] == ',' || line[i] == '\t';
            if (i == start || !separated || value < 1 || value > N ||
                (numbers >> value & 1u) != 0) {
                fits = false;
                break;
            }
            numbers |= std::uint64_t{1} << value;
            ++count;
        }
        if (fits && count == K) {
            played.Lines.push_back(numbers);
        } else {
            ++played.PassedOver;
            if (played.PassedOverLines.size() < kSkippedLinesNamed) {
                played.PassedOverLines.push_back(number);
            }
        }
    }
    return played;
}

namespace {

// The count of one line against every draw: nearly all of a check's time is the popcount, so
// the loop is compiled twice, once for the CPU's own instruction and once for any x86-64.
[[gnu::always_inline]] inline void CountMatches(std::uint64_t numbers, std::span<const Draw> draws,
                                                int K, LineCheck& check) {
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const int matched = std::min(std::popcount(numbers & draws[i].Balls), K);
        ++check.Matches[static_cast<std::size_t>(matched)];
        if (matched >= check.Best) {
            check.Best = matched;
            check.BestDraw = static_cast<int>(i);
        }
    }
}

void CountMatchesAnywhere(std::uint64_t numbers, std::span<const Draw> draws, int K,
                          LineCheck& check) {
    CountMatches(numbers, draws, K, check);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("popcnt")]] void CountMatchesWithPopcnt(std::uint64_t numbers,
                                                      std::span<const Draw> draws, int K,
                                                      LineCheck& check) {
    CountMatches(numbers, draws, K, check);
}
#endif

}  // namespace

bool CpuHasPopcount() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
#else
    return false;
#endif
}

std::vector<LineCheck> CheckLines(std::span<const std::uint64_t> lines, std::span<const Draw> draws,
                                  int K, PopcountChoice choice) {
    auto count = CountMatchesAnywhere;
#if defined(__x86_64__) || defined(__i386__)
    if (choice == PopcountChoice::Cpu && CpuHasPopcount()) count = CountMatchesWithPopcnt;
#else
    (void)choice;
#endif
    std::vector<LineCheck> checks;
    checks.reserve(lines.size());
    for (const std::uint64_t numbers : lines) {
        LineCheck check{numbers, 0, -1, std::vector<int>(static_cast<std::size_t>(K) + 1, 0)};
        count(numbers, draws, K, check);
        checks.push_back(std::move(check));
    }
    return checks;
}

}  // namespace ballwise
