// Benchmarks of past draws: reading a published history from its bytes, and the weights that
// its draws give. The histories are generated from a fixed seed, so runs compare.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "DrawHistory.h"

namespace ballwise {
namespace {

// Six balls of 1..49 and a bonus, all different, from a fixed sequence.
class BallSource {
  public:
    std::uint64_t NextDraw(int balls) {
        std::uint64_t drawn = 0;
        for (int taken = 0; taken < balls;) {
            state_ = state_ * 6364136223846793005u + 1442695040888963407u;
            const int ball = 1 + static_cast<int>((state_ >> 33) % 49);
            if (drawn >> ball & 1u) continue;
            drawn |= std::uint64_t{1} << ball;
            ++taken;
        }
        return drawn;
    }

  private:
    std::uint64_t state_ = 20240101;
};

// A history as lotteries publish it: a header, then one line a draw, newest first, with the
// draw's date, its six balls in ascending order and the bonus, comma-separated. Whole lines up
// to `bytes`. One draw a day on days 1..28 keeps the dates valid for as many lines as needed.
std::string PublishedHistory(std::size_t bytes) {
    std::string text = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n";
    BallSource source;
    for (int draw = 0;; ++draw) {
        char line[64];
        int length = std::snprintf(line, sizeof line, "%04d-%02d-%02d", 2999 - draw / 336,
                                   12 - draw / 28 % 12, 28 - draw % 28);
        const std::uint64_t all = source.NextDraw(7);
        const int bonus = 63 - std::countl_zero(all);  // any one of the seven will do
        const std::uint64_t balls = all & ~(std::uint64_t{1} << bonus);
        for (int n = 1; n <= 49; ++n) {
            if (balls >> n & 1u) length += std::snprintf(line + length, 8, ",%d", n);
        }
        length += std::snprintf(line + length, 8, ",%d\n", bonus);
        if (text.size() + static_cast<std::size_t>(length) > bytes) break;
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

void BM_ReadDrawHistory(benchmark::State& state) {
    const std::string bytes = PublishedHistory(std::size_t{10} << 20);
    std::size_t draws = 0;
    for (auto _ : state) {
        const DrawHistory history = ReadDrawHistory(bytes);
        draws = history.Draws.size();
        benchmark::DoNotOptimize(history.Draws.data());
    }
    // The library gives the rate per CPU second; the benchmark script works out the rate per
    // wall second from it. Counters of our own would break the CSV, which takes none that the
    // first benchmark does not have.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    if (draws == 0) state.SkipWithError("the history reads as no draws");
}
BENCHMARK(BM_ReadDrawHistory)->Unit(benchmark::kMillisecond);

void BM_WeighHistory(benchmark::State& state) {
    DrawHistory history;
    BallSource source;
    const auto count = static_cast<std::size_t>(state.range(0));
    history.Draws.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto day = static_cast<int>(i);
        Draw draw;
        draw.Balls = source.NextDraw(7);
        draw.Date = {static_cast<std::int16_t>(1000 + day / 336),
                     static_cast<std::int8_t>(day / 28 % 12 + 1),
                     static_cast<std::int8_t>(day % 28 + 1)};
        history.Draws.push_back(draw);
    }
    history.Highest = 49;
    history.Order = HistoryOrder::Dates;
    for (auto _ : state) {
        const HistoryWeights weights = WeighHistory(history);
        benchmark::DoNotOptimize(weights);
    }
}
BENCHMARK(BM_WeighHistory)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ballwise
