// The chance figures are computed when a tooltip is shown, so the worst case the window
// offers, 52 numbers at K 7 with weights far apart, has to stay well under 2 ms.
#include <benchmark/benchmark.h>

#include "Chances.h"
#ifdef BALLWISE_BENCH_UI
#include "ChartTooltip.h"
#endif

namespace {

void BM_Chances(benchmark::State& state) {
    ballwise::WeightArray weights;
    for (int n = 1; n <= ballwise::kNumbers; ++n)
        weights[n - 1] = static_cast<std::uint8_t>(n % 3 == 0 ? 100 : 1 + n * 37 % 100);
    for (auto _ : state) {
        auto chances = ballwise::CombinationChances(weights, 7, ballwise::kNumbers);
        benchmark::DoNotOptimize(chances);
    }
}
BENCHMARK(BM_Chances)->Unit(benchmark::kMicrosecond);

#ifdef BALLWISE_BENCH_UI
void BM_ChanceTooltip(benchmark::State& state) {
    ballwise::WeightArray weights;
    weights.fill(1);
    weights[11] = 40;
    for (auto _ : state) {
        QString text = ballwise::ChanceTooltip(weights, 12, 6, 45);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ChanceTooltip)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
