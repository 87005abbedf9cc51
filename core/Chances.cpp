// The exact chance of each number in one combination.
#include "Chances.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ballwise {

namespace {

// Drawing from the pool with rejection picks each next number with a probability proportional
// to its weight among those not yet drawn. That is the same as giving number i an exponential
// clock with rate w_i and taking the K that ring first, so number n is in the combination when
// fewer than K others ring before it:
//   chance(n) = integral over t > 0 of w_n e^(-w_n t) P(at most K - 1 others rang by t) dt.
// On s = ln t the integrand w_n t e^(-w_n t) P(...) is analytic in a strip around the real line,
// falls off exponentially to the left and doubly exponentially to the right, so the plain
// trapezoidal rule converges geometrically: a step of 1/4 leaves about 1e-12. The finite form
// with u = 1 - e^(-t) would instead bring endpoint singularities like (1 - u)^0.01 when a weight
// of 1 stands against one of 100.
constexpr double kStep = 0.25;

// The mass left out at each end: below t0 the integrand is at most w_n t, so the left tail is at
// most w_max t0; beyond t1 it is at most e^(-w_min t1).
constexpr double kTail = 1e-13;

}  // namespace

std::optional<ChanceArray> CombinationChances(const WeightArray& weights, int K, int N) {
    assert(N >= 1 && N <= kNumbers);
    assert(K >= 1 && K <= kNumbers);
    std::array<int, kNumbers> number{};
    std::array<double, kNumbers> rate{};
    int d = 0;
    for (int n = 1; n <= N; ++n) {
        if (weights[n - 1] == 0) continue;
        number[d] = n;
        rate[d] = weights[n - 1];
        ++d;
    }
    if (d < K) return std::nullopt;

    const auto [lowest, highest] = std::minmax_element(rate.begin(), rate.begin() + d);
    const double sFirst = std::log(kTail / *highest);
    const double sLast = std::log(-std::log(kTail) / *lowest);
    const int steps = static_cast<int>(std::ceil((sLast - sFirst) / kStep));

    // rang[j] and waiting[j]: whether the clock of j has rung by t. The distribution of how many
    // of a run of clocks rang is kept only for counts below K; higher counts never matter.
    // suffix[j * K + a]: exactly a of the clocks j..d-1 rang. prefix[a]: of the clocks before n.
    std::array<double, kNumbers> rang{};
    std::array<double, kNumbers> waiting{};
    std::array<double, (kNumbers + 1) * kNumbers> suffix{};
    std::array<double, kNumbers> prefix{};
    std::array<double, kNumbers> atMost{};
    std::array<double, kNumbers> sum{};
    for (int i = 0; i <= steps; ++i) {
        const double t = std::exp(sFirst + i * kStep);
        for (int j = 0; j < d; ++j) {
            waiting[j] = std::exp(-rate[j] * t);
            rang[j] = -std::expm1(-rate[j] * t);  // keeps its digits where it is tiny
        }

        double* last = &suffix[d * K];
        last[0] = 1;
        std::fill(last + 1, last + K, 0.0);
        for (int j = d - 1; j >= 0; --j) {
            const double* next = &suffix[(j + 1) * K];
            double* here = &suffix[j * K];
            here[0] = next[0] * waiting[j];
            for (int a = 1; a < K; ++a) here[a] = next[a] * waiting[j] + next[a - 1] * rang[j];
        }

        prefix[0] = 1;
        std::fill(prefix.begin() + 1, prefix.begin() + K, 0.0);
        for (int n = 0; n < d; ++n) {
            const double* after = &suffix[(n + 1) * K];
            double running = 0;
            for (int b = 0; b < K; ++b) atMost[b] = running += after[b];
            double fewerThanK = 0;
            for (int a = 0; a < K; ++a) fewerThanK += prefix[a] * atMost[K - 1 - a];
            sum[n] += rate[n] * t * waiting[n] * fewerThanK;

            for (int a = K - 1; a >= 1; --a)
                prefix[a] = prefix[a] * waiting[n] + prefix[a - 1] * rang[n];
            prefix[0] *= waiting[n];
        }
    }

    ChanceArray chances{};
    for (int j = 0; j < d; ++j) chances[number[j] - 1] = sum[j] * kStep;
    return chances;
}

double PoolShare(const WeightArray& weights, int number, int N) {
    int poolCount = 0;
    for (int n = 1; n <= N; ++n) poolCount += weights[n - 1];
    return poolCount > 0 ? 100.0 * weights[number - 1] / poolCount : 0.0;
}

std::optional<std::vector<ChanceRow>> ChanceRows(const WeightArray& weights, int K, int N, int C) {
    const std::optional<ChanceArray> chances = CombinationChances(weights, K, N);
    if (!chances) return std::nullopt;
    std::vector<ChanceRow> rows;
    for (int n = 1; n <= N; ++n) {
        const int w = weights[n - 1];
        if (w == 0) continue;
        const double chance = (*chances)[n - 1];
        rows.push_back({n, w, PoolShare(weights, n, N), 100.0 * chance, C * chance});
    }
    return rows;
}

}  // namespace ballwise
