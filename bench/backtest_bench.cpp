// Benchmarks of the test of weights on past draws and of the check of played lines, on games
// drawn from a fixed seed so that runs compare.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "Backtest.h"

namespace ballwise {
namespace {

// K distinct balls of 1..N a draw, from a fixed sequence.
std::vector<Draw> RandomDraws(std::size_t count, int K, int N) {
    std::uint64_t state = 19700101;
    std::vector<Draw> draws(count);
    for (Draw& draw : draws) {
        while (std::popcount(draw.Balls) < K) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            draw.Balls |= std::uint64_t{1} << (1 + (state >> 33) % static_cast<unsigned>(N));
        }
    }
    return draws;
}

// 1,000 tested draws of 7 from 52, each with weights of its own. Overdue weights spread from 1
// to 100 and change with every draw, which makes the chances cost the most.
void BM_Backtest(benchmark::State& state, HistoryMode mode) {
    const std::vector<Draw> draws = RandomDraws(2000, 7, kNumbers);
    const TestWeights weights{.Mode = mode, .Last = std::nullopt, .Fixed = std::nullopt};
    for (auto _ : state) {
        auto result = Backtest(draws, 7, kNumbers, weights, 1000);
        if (!result) state.SkipWithError("too few numbers in use");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(BM_Backtest, hot, HistoryMode::Hot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Backtest, overdue, HistoryMode::Overdue)->Unit(benchmark::kMillisecond);

// 200 lines of 6 from 49 against 10,000 draws, with the popcount chosen at run time as the
// program does, and with the one for any x86-64 that the program used before.
void BM_CheckLines(benchmark::State& state, PopcountChoice choice) {
    const std::vector<Draw> draws = RandomDraws(10000, 6, 49);
    std::vector<std::uint64_t> lines;
    for (const Draw& draw : RandomDraws(200, 6, 49)) lines.push_back(draw.Balls);
    if (choice == PopcountChoice::Cpu && !CpuHasPopcount())
        state.SkipWithError("this CPU has no popcount instruction");
    for (auto _ : state) {
        auto checks = CheckLines(lines, draws, 6, choice);
        benchmark::DoNotOptimize(checks);
    }
}
BENCHMARK_CAPTURE(BM_CheckLines, cpu, PopcountChoice::Cpu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckLines, anywhere, PopcountChoice::Anywhere)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ballwise
