// Arbitrary bytes as a draw history: every draw holds balls of the game only, the order and
// the game's range agree with the draws, the user's order and a column range change only
// what they may, and every weight stays within its bounds.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "DrawHistory.h"
#include "WeightTable.h"

namespace {

using namespace ballwise;

void Check(bool ok) {
    if (!ok) abort();
}

constexpr std::uint64_t kGameBits = ((std::uint64_t{1} << kNumbers) - 1) << 1;

std::uint64_t AllBalls(const DrawHistory& history) {
    std::uint64_t all = 0;
    for (const Draw& draw : history.Draws) all |= draw.Balls;
    return all;
}

void CheckHistory(const DrawHistory& history) {
    int highest = 0;
    bool allDated = !history.Draws.empty();
    for (const Draw& draw : history.Draws) {
        Check(draw.Balls != 0);
        Check((draw.Balls & ~kGameBits) == 0);
        highest = std::max(highest, 63 - std::countl_zero(draw.Balls));
        if (!draw.Date) {
            allDated = false;
            continue;
        }
        const DrawDate& date = *draw.Date;
        Check(date.Year >= 0 && date.Year <= 9999);
        Check(date.Month >= 1 && date.Month <= 12);
        Check(date.Day >= 1 && date.Day <= 31);
    }
    Check(history.Highest == highest);
    Check(history.DatedOrder == allDated);
    if (history.DatedOrder) {
        Check(std::is_sorted(history.Draws.begin(), history.Draws.end(),
                             [](const Draw& a, const Draw& b) { return *a.Date < *b.Date; }));
    }
}

bool SameDraws(const Draw& a, const Draw& b) {
    return a.Balls == b.Balls && a.Date == b.Date;
}

void CheckWeights(const DrawHistory& history, std::optional<int> last) {
    const HistoryWeights weights = WeighHistory(history, last);
    const int count = static_cast<int>(history.Draws.size());
    const int used = last ? std::clamp(*last, 0, count) : count;
    Check(weights.Used == used);
    const int G = history.Highest;
    const Draw* first = history.Draws.data() + (count - used);

    bool hot100 = false, cold100 = false, overdue100 = false;
    int F = 0, Fmin = used, Gmax = 0;
    for (int n = 1; n <= kNumbers; ++n) {
        const int i = n - 1;
        int drawn = 0, gap = used;
        for (int d = 0; d < used; ++d) {
            if (!first[d].Holds(n)) continue;
            ++drawn;
            gap = used - 1 - d;
        }
        Check(weights.Drawn[i] == drawn);
        Check(weights.Gap[i] == gap);
        if (n > G) {
            Check(weights.Hot[i] == 0 && weights.Cold[i] == 0 && weights.Overdue[i] == 0);
            continue;
        }
        for (const WeightArray* w : {&weights.Hot, &weights.Cold, &weights.Overdue}) {
            Check((*w)[i] >= 1 && (*w)[i] <= kMaxWeight);
        }
        hot100 |= weights.Hot[i] == kMaxWeight;
        cold100 |= weights.Cold[i] == kMaxWeight;
        overdue100 |= weights.Overdue[i] == kMaxWeight;
        F = std::max(F, drawn);
        Fmin = std::min(Fmin, drawn);
        Gmax = std::max(Gmax, gap);
        // More often drawn is never colder, and a longer gap never less overdue.
        for (int j = 0; j < i; ++j) {
            if (weights.Drawn[j] <= drawn) {
                Check(weights.Hot[j] <= weights.Hot[i] && weights.Cold[j] >= weights.Cold[i]);
            }
            if (weights.Gap[j] <= gap) Check(weights.Overdue[j] <= weights.Overdue[i]);
        }
    }
    if (G > 0) {
        Check(hot100 == (F > 0));
        Check(cold100 == (F > Fmin));
        Check(overdue100 == (Gmax > 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const DrawHistory history = ReadDrawHistory(bytes);
    CheckHistory(history);

    // The user's order is taken only when the dates give none.
    const DrawHistory newestFirst = ReadDrawHistory(bytes, {.NewestFirst = true});
    CheckHistory(newestFirst);
    Check(newestFirst.DatedOrder == history.DatedOrder);
    Check(newestFirst.Highest == history.Highest);
    if (history.DatedOrder) {
        Check(std::equal(history.Draws.begin(), history.Draws.end(), newestFirst.Draws.begin(),
                         newestFirst.Draws.end(), SameDraws));
    } else {
        Check(std::equal(history.Draws.begin(), history.Draws.end(), newestFirst.Draws.rbegin(),
                         newestFirst.Draws.rend(), SameDraws));
    }

    // A column range, taken from the input so that a saved input replays, only leaves out.
    const int from = 1 + static_cast<int>(size % 4);
    const ColumnRange columns{from, from + static_cast<int>(size / 4 % 8)};
    const DrawHistory ranged = ReadDrawHistory(bytes, {.NewestFirst = false, .Columns = columns});
    CheckHistory(ranged);
    Check(ranged.Draws.size() <= history.Draws.size());
    Check((AllBalls(ranged) & ~AllBalls(history)) == 0);

    const int count = static_cast<int>(history.Draws.size());
    CheckWeights(history, std::nullopt);
    CheckWeights(history, 1);
    CheckWeights(history, static_cast<int>(size % 17));
    CheckWeights(history, count + 1);
    CheckWeights(ranged, std::nullopt);
    return 0;
}
