// Counting the last draws and scaling the counts into weights of 1..100.
#include "HistoryWeights.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace ballwise {
namespace {

// round(p / q) with halves rounding up, at least 1.
std::uint8_t ScaledWeight(std::int64_t p, std::int64_t q) {
    // Adding q to the doubled numerator rounds without floating point: 100 / 8 becomes 208 / 16 =
    // 13. q must be above 0, which the callers ensure by handling a zero divisor themselves.
    return static_cast<std::uint8_t>(std::max<std::int64_t>(1, (2 * p + q) / (2 * q)));
}

}  // namespace

const WeightArray& HistoryWeights::Weights(HistoryMode mode) const {
    switch (mode) {
        case HistoryMode::Cold:
            return Cold;
        case HistoryMode::Overdue:
            return Overdue;
        case HistoryMode::Hot:
            break;
    }
    return Hot;
}

HistoryWeights WeighDraws(std::span<const Draw> draws, int highest, std::optional<int> last) {
    const auto count = static_cast<std::int64_t>(draws.size());
    // A last of zero or less counts no draws, and one beyond the history counts them all.
    const std::int64_t used = last ? std::clamp<std::int64_t>(*last, 0, count) : count;
    HistoryWeights result;
    result.Used = static_cast<int>(used);

    // The index among the used draws of the newest one holding each number, or -1.
    std::array<std::int64_t, kNumbers> newest;
    newest.fill(-1);
    const Draw* first = draws.data() + (count - used);
    for (std::int64_t i = 0; i < used; ++i) {
        // Each pass clears the lowest set bit. Bit n stands for number n, hence the index n - 1.
        for (std::uint64_t balls = first[i].Balls; balls != 0; balls &= balls - 1) {
            const int n = std::countr_zero(balls);
            ++result.Drawn[n - 1];
            newest[n - 1] = i;
        }
    }
    for (int i = 0; i < kNumbers; ++i) {
        // With 10 draws used, a number last seen at index 7 has a gap of 2; one not seen at all
        // gets the full 10.
        result.Gap[i] = static_cast<int>(newest[i] < 0 ? used : used - 1 - newest[i]);
    }
    WeighCounts(result, highest);
    return result;
}

void WeighCounts(HistoryWeights& counts, int highest) {
    const int G = std::clamp(highest, 0, kNumbers);
    counts.Hot.fill(0);
    counts.Cold.fill(0);
    counts.Overdue.fill(0);
    if (G == 0) return;
    const auto drawn = std::span(counts.Drawn).first(G);
    const auto [lowest, most] = std::minmax_element(drawn.begin(), drawn.end());
    const std::int64_t F = *most;
    const std::int64_t Fmin = *lowest;
    const std::int64_t Gmax = *std::max_element(counts.Gap.begin(), counts.Gap.begin() + G);
    for (int i = 0; i < G; ++i) {
        counts.Hot[i] = F == 0 ? 1 : ScaledWeight(100 * std::int64_t{counts.Drawn[i]}, F);
        // The least drawn number gets 100 and the most drawn 1: with counts from 2 to 8, a count
        // of 5 gives 300 / 6 = 50. Equal counts would divide by zero, so they all weigh 1.
        counts.Cold[i] = F == Fmin ? 1 : ScaledWeight(100 * (F - counts.Drawn[i]), F - Fmin);
        counts.Overdue[i] = Gmax == 0 ? 1 : ScaledWeight(100 * std::int64_t{counts.Gap[i]}, Gmax);
    }
}

}  // namespace ballwise
