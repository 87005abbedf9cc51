// Benchmarks of the logic: shuffles, draws and weight files. Each iteration seeds from the
// next reading of a fixed list, so figures compare from run to run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Pool.h"
#include "RandomCombinations.h"
#include "RandomSource.h"
#include "ReferenceDraw.h"
#include "SingleDraw.h"
#include "WeightFile.h"

namespace ballwise {
namespace {

// A fixed spread of readings across the day.
class ReadingList {
  public:
    ReadingList() {
        for (int i = 0; i < kCount; ++i) {
            const std::uint32_t ms = (static_cast<std::uint32_t>(i) * 2654435761u) % 86400000u;
            readings_[i] = {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
        }
    }
    ClockReading Next() { return readings_[next_++ % kCount]; }

  private:
    static constexpr int kCount = 256;
    std::array<ClockReading, kCount> readings_{};
    int next_ = 0;
};

struct Rig {
    ReadingList readings;
    RandomSource random{[this] { return readings.Next(); }};
    WeightedPool pool;
};

WeightArray AllWeights(std::uint8_t w) {
    WeightArray a;
    a.fill(w);
    return a;
}

WeightArray Skewed() {
    WeightArray a = AllWeights(100);
    a[0] = 1;
    return a;
}

void BM_ShufflePool(benchmark::State& state, const WeightArray& weights) {
    Rig rig;
    for (auto _ : state) {
        BuildPool(rig.pool, weights, 52);
        rig.random.SeedFromClock();
        ShufflePool(rig.pool, rig.random);
        benchmark::DoNotOptimize(rig.pool.Pool.data());
    }
}
BENCHMARK_CAPTURE(BM_ShufflePool, full_pool, AllWeights(100));

void BM_SingleDraw(benchmark::State& state, const WeightArray& weights, int K, int N) {
    Rig rig;
    for (auto _ : state) {
        SingleDrawResult result = SingleDraw(rig.pool, weights, K, N, false, rig.random);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(BM_SingleDraw, defaults, AllWeights(1), 6, 45);
BENCHMARK_CAPTURE(BM_SingleDraw, full_pool, AllWeights(100), 7, 52);
BENCHMARK_CAPTURE(BM_SingleDraw, skewed, Skewed(), 7, 52);

// The yardstick of the single draw: the reference draw, N 52, from the same clock readings. It
// writes no lines, so the draw is weighed with the cost of its lines against it. Before timing,
// it must give the order the draw gives, the proof that both make the same calls.
void BM_ReferenceDraw(benchmark::State& state, const WeightArray& weights) {
    Rig rig;
    std::array<std::uint8_t, kNumbers> order{};
    for (int reading = 0; reading < 16; ++reading) {
        const ClockReading clock = rig.readings.Next();
        rig.random.SetClock([clock] { return clock; });
        const int D = PrepareDraw(rig.pool, weights, kNumbers, rig.random);
        std::array<std::uint8_t, kNumbers> ours{};
        DrawOrder(rig.pool, rig.random, D, ours);
        if (reference::Draw(weights, kNumbers, SeedOf(clock), order) != D || order != ours) {
            state.SkipWithError("the reference draw gives another order than the draw");
            return;
        }
    }
    ReadingList readings;
    for (auto _ : state) {
        const int D = reference::Draw(weights, kNumbers, SeedOf(readings.Next()), order);
        benchmark::DoNotOptimize(D);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK_CAPTURE(BM_ReferenceDraw, full_pool, AllWeights(100));
BENCHMARK_CAPTURE(BM_ReferenceDraw, skewed, Skewed());

// The parts of the full pool's shuffle on their own, for what its cost is made of: the
// 2 x 5200 = 10,400 exchanges with their positions worked out in advance (the same positions a
// shuffle takes), and the chain of random values that picks them without any exchange.
struct Exchange {
    std::uint16_t a, b;
};

std::vector<Exchange> ShuffleExchanges(RandomSource& random, std::uint32_t entries) {
    std::vector<Exchange> exchanges;
    exchanges.reserve(2 * entries);
    for (std::uint32_t i = 0; i < 2 * entries; ++i) {
        const std::uint32_t a = random.RandomBelow(entries);
        std::uint32_t b = random.RandomBelow(entries);
        while (b == a) b = random.RandomBelow(entries);
        exchanges.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)});
    }
    return exchanges;
}

void BM_ShuffleExchangesOnly(benchmark::State& state) {
    Rig rig;
    BuildPool(rig.pool, AllWeights(100), 52);
    rig.random.SeedFromClock();
    const std::vector<Exchange> exchanges =
        ShuffleExchanges(rig.random, static_cast<std::uint32_t>(rig.pool.PoolCount));
    for (auto _ : state) {
        for (const Exchange& e : exchanges) std::swap(rig.pool.Pool[e.a], rig.pool.Pool[e.b]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShuffleExchangesOnly)->Name("BM_ShuffleExchangesOnly/full_pool");

void BM_ShuffleValuesOnly(benchmark::State& state) {
    Rig rig;
    const auto entries = static_cast<std::uint32_t>(kPoolCapacity);
    for (auto _ : state) {
        rig.random.SeedFromClock();
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 2 * entries; ++i) {
            const std::uint32_t a = rig.random.RandomBelow(entries);
            std::uint32_t b = rig.random.RandomBelow(entries);
            while (b == a) b = rig.random.RandomBelow(entries);
            sum += a ^ b;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ShuffleValuesOnly)->Name("BM_ShuffleValuesOnly/full_pool");

void BM_RandomCombinations(benchmark::State& state, const WeightArray& weights) {
    Rig rig;
    for (auto _ : state) {
        RandomCombinationsResult result =
            RandomCombinations(rig.pool, weights, 7, 52, 200, false, true, rig.random);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(BM_RandomCombinations, full_pool, AllWeights(100));

// Cost against the pool size, the argument: numbers weighted 100 one after another, the last
// taking what is left.
void BM_SingleDrawByPoolSize(benchmark::State& state) {
    Rig rig;
    const int entries = static_cast<int>(state.range(0));
    WeightArray weights{};
    for (int left = entries, n = 0; left > 0; ++n) {
        const int w = left < 100 ? left : 100;
        weights[n] = static_cast<std::uint8_t>(w);
        left -= w;
    }
    const int N = 52;
    for (auto _ : state) {
        SingleDrawResult result = SingleDraw(rig.pool, weights, 2, N, false, rig.random);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SingleDrawByPoolSize)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(5200);

void BM_RandomCombinationsByCount(benchmark::State& state) {
    Rig rig;
    const WeightArray weights = AllWeights(100);
    const int C = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RandomCombinationsResult result =
            RandomCombinations(rig.pool, weights, 7, 52, C, false, true, rig.random);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RandomCombinationsByCount)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200);

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "ballwise-bench.sa").string();
}

void BM_SaveToFile(benchmark::State& state) {
    const WeightArray weights = AllWeights(100);
    const std::string path = BenchFile();
    for (auto _ : state) SaveToFile(path, weights);
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveToFile);

void BM_LoadFromFile(benchmark::State& state) {
    const std::string path = BenchFile();
    SaveToFile(path, AllWeights(100));
    WeightTable table;
    for (auto _ : state) {
        LoadFromFile(path, table);
        benchmark::DoNotOptimize(table.Weights());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadFromFile);

}  // namespace
}  // namespace ballwise
