// Arbitrary bytes as a draw history: a refused file holds no draw; every draw holds K balls
// of the game; the dated draws keep their dates' order and every undated one among them is
// named; the game's range agrees with the draws; the user's order, a named game and a column
// range change only what they may; the cells read once give what the bytes give; every weight
// stays within its bounds.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "DrawHistory.h"
#include "DrawLimits.h"
#include "WeightTable.h"

namespace {

using namespace ballwise;

void Check(bool ok) {
    if (!ok) abort();
}

constexpr std::uint64_t kGameBits = ((std::uint64_t{1} << kNumbers) - 1) << 1;

bool ExistingDate(const DrawDate& date) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.Year < 1 || date.Month < 1 || date.Month > 12 || date.Day < 1) return false;
    if (date.Day > kDays[date.Month - 1]) return false;
    const bool leap = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
    return !(date.Month == 2 && date.Day == 29 && !leap);
}

// What holds for any history read with K balls a draw: a refused file has no draws; every
// draw has exactly K balls of the game; dates exist and give the order when all are there;
// what the summary reports stays within what was read.
void CheckHistory(const DrawHistory& history, int k) {
    Check(history.K == k);
    for (const NamedLines* lines : {&history.Skipped, &history.Undated, &history.OutOfLine,
                                    &history.NoDay, &history.Sorted, &history.Repeated}) {
        Check(lines->Numbers.size() <= kSkippedLinesNamed);
        Check(lines->Numbers.size() <= lines->Count);
        Check(lines->Numbers.size() == std::min(lines->Count, kSkippedLinesNamed));
        Check(std::is_sorted(lines->Numbers.begin(), lines->Numbers.end()));
    }
    Check(history.NoDay.Count == 0 || !history.NoDaySample.empty());
    Check(history.LineBalls == 0 || history.LineBalls > k);
    if (history.Refusal != HistoryRefusal::None) {
        Check(history.Draws.empty());
        Check(history.Beyond > history.Limit && history.Beyond <= kMaxBallRead);
        return;
    }
    Check(history.Beyond == 0);
    int largest = 0;
    std::size_t undated = 0;
    DrawDate last{};
    for (const Draw& draw : history.Draws) {
        Check(std::popcount(draw.Balls) == k);
        Check((draw.Balls & ~kGameBits) == 0);
        largest = std::max(largest, 63 - std::countl_zero(draw.Balls));
        if (!draw.Dated()) {
            ++undated;
            continue;
        }
        Check(ExistingDate(draw.Date));
        // Whatever gave the order, the dated draws keep the order of their dates.
        Check(!(draw.Date < last));
        last = draw.Date;
    }
    Check(history.LargestBall == largest);
    Check(largest <= history.Limit && history.Highest >= largest);
    // Every undated draw among dated ones is named, as such, as a wrong date or as no day.
    if (undated < history.Draws.size()) {
        Check(history.Undated.Count + history.OutOfLine.Count + history.NoDay.Count >= undated);
    }
    if (!history.Draws.empty()) {
        Check(history.FirstField >= 1 && history.FirstField <= history.LastField);
        Check(history.LargestKthBall >= 1 && history.LargestKthBall <= largest);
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
    // The options are taken from the input, so that a saved input replays.
    const int k = kKLimit.min + static_cast<int>(size % 6);

    const DrawHistory history = ReadDrawHistory(bytes, {.K = k});
    CheckHistory(history, k);
    Check(history.Highest == history.LargestBall);

    // The cells, read once, serve every other reading, as they do when the game changes.
    const HistoryCells cells = ReadHistoryCells(bytes);
    const DrawHistory again = ReadDrawHistory(cells, {.K = k});
    Check(again.Refusal == history.Refusal && again.Order == history.Order);
    Check(std::equal(history.Draws.begin(), history.Draws.end(), again.Draws.begin(),
                     again.Draws.end(), SameDraws));

    // The user's order is taken only when neither dates nor a draw number give one.
    const DrawHistory newestFirst = ReadDrawHistory(cells, {.K = k, .NewestFirst = true});
    CheckHistory(newestFirst, k);
    Check(newestFirst.Refusal == history.Refusal && newestFirst.Beyond == history.Beyond);
    Check(newestFirst.Order == history.Order);
    Check(newestFirst.Highest == history.Highest);
    if (history.Order != HistoryOrder::File) {
        Check(std::equal(history.Draws.begin(), history.Draws.end(), newestFirst.Draws.begin(),
                         newestFirst.Draws.end(), SameDraws));
    } else if (history.Sorted.Count == 0 && history.OutOfLine.Count == 0) {
        Check(std::equal(history.Draws.begin(), history.Draws.end(), newestFirst.Draws.rbegin(),
                         newestFirst.Draws.rend(), SameDraws));
    }

    // A game named: the same draws when they all lie within it, else a refusal naming it.
    const int n = kNLimit.min + static_cast<int>(size / 6 % (kNLimit.max - kNLimit.min + 1));
    const DrawHistory named = ReadDrawHistory(cells, {.K = k, .N = n});
    CheckHistory(named, k);
    // Balls beyond every game, past the K read, refuse the file whatever the game named.
    Check(named.LimitNamed ? named.Limit == n
                           : named.Refusal != HistoryRefusal::None && named.Limit == kNumbers);
    if (history.Refusal == HistoryRefusal::None && history.LargestBall <= n) {
        Check(named.Refusal == HistoryRefusal::None &&
              named.Highest == (named.Draws.empty() ? 0 : n));
        Check(std::equal(history.Draws.begin(), history.Draws.end(), named.Draws.begin(),
                         named.Draws.end(), SameDraws));
    } else {
        Check(named.Refusal == HistoryRefusal::BallsBeyondGame);
    }

    // A column range: every ball of the newest draw within it.
    const int from = 1 + static_cast<int>(size % 4);
    const ColumnRange columns{from, from + static_cast<int>(size / 4 % 8)};
    const DrawHistory ranged = ReadDrawHistory(cells, {.K = k, .Columns = columns});
    CheckHistory(ranged, k);
    if (!ranged.Draws.empty()) {
        Check(ranged.FirstField >= columns.From && ranged.LastField <= columns.To);
    }

    const int count = static_cast<int>(history.Draws.size());
    CheckWeights(history, std::nullopt);
    CheckWeights(history, 1);
    CheckWeights(history, static_cast<int>(size % 17));
    CheckWeights(history, count + 1);
    CheckWeights(ranged, std::nullopt);
    CheckWeights(named, std::nullopt);
    return 0;
}
