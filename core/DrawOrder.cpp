// Ordering the draws read: a walk for the direction, one for dates out of line, and a stable
// sort by date only when blocks of draws came in out of order.
#include "DrawOrder.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace ballwise {
namespace {

// Draws of one date in a file that runs in date order: few enough to compare each with all.
constexpr std::size_t kShortRun = 16;

std::uint32_t KeyOf(const LineDraw& draw) {
    return draw.Drawn.Date.Key();
}

// Steps between one dated draw and the next: earlier minus later. Positive for newest first.
int DateDirection(const std::vector<LineDraw>& draws) {
    std::int64_t earlier = 0, later = 0;
    std::uint32_t last = 0;
    for (const LineDraw& draw : draws) {
        if (!draw.Drawn.Dated()) continue;
        const std::uint32_t key = KeyOf(draw);
        if (last != 0) {
            earlier += key < last;
            later += key > last;
        }
        last = key;
    }
    return earlier > later ? 1 : earlier < later ? -1 : 0;
}

// A dated draw whose date lies outside those of the dated draws around it, while those two
// keep the order, has a wrong date: it loses it and keeps its place.
std::vector<std::uint32_t> DropDatesOutOfLine(std::vector<LineDraw>& draws) {
    std::vector<std::size_t> dated;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].Drawn.Dated()) dated.push_back(i);
    }
    std::vector<std::size_t> wrong;
    for (std::size_t j = 1; j + 1 < dated.size(); ++j) {
        const std::uint32_t before = KeyOf(draws[dated[j - 1]]);
        const std::uint32_t after = KeyOf(draws[dated[j + 1]]);
        const std::uint32_t key = KeyOf(draws[dated[j]]);
        if (before <= after && (key < before || key > after)) wrong.push_back(dated[j]);
    }
    std::vector<std::uint32_t> lines;
    for (const std::size_t i : wrong) {
        draws[i].Drawn.Date = {};
        lines.push_back(draws[i].Line);
    }
    return lines;
}

// The dated draws that no longest run in date order keeps: the fewest whose moving restores
// the order.
std::vector<std::uint32_t> OutOfOrder(const std::vector<LineDraw>& draws) {
    std::vector<std::size_t> dated;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].Drawn.Dated()) dated.push_back(i);
    }
    // tails[l]: the index in `dated` of the smallest last key of a run of length l + 1.
    std::vector<std::size_t> tails, before(dated.size(), SIZE_MAX);
    for (std::size_t j = 0; j < dated.size(); ++j) {
        const std::uint32_t key = KeyOf(draws[dated[j]]);
        const auto at = std::upper_bound(
            tails.begin(), tails.end(), key,
            [&](std::uint32_t k, std::size_t t) { return k < KeyOf(draws[dated[t]]); });
        if (at != tails.begin()) before[j] = *(at - 1);
        if (at == tails.end()) {
            tails.push_back(j);
        } else {
            *at = j;
        }
    }
    std::vector<bool> kept(dated.size());
    for (std::size_t j = tails.empty() ? SIZE_MAX : tails.back(); j != SIZE_MAX; j = before[j]) {
        kept[j] = true;
    }
    std::vector<std::uint32_t> lines;
    for (std::size_t j = 0; j < dated.size(); ++j) {
        if (!kept[j]) lines.push_back(draws[dated[j]].Line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A stable sort by date, each undated draw staying right behind the draw before it.
void SortByDate(std::vector<LineDraw>& draws) {
    std::vector<std::pair<std::uint32_t, std::size_t>> groups;  // key and first draw
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i == 0 || draws[i].Drawn.Dated()) groups.emplace_back(KeyOf(draws[i]), i);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LineDraw> sorted;
    sorted.reserve(draws.size());
    for (const auto& [key, first] : groups) {
        std::size_t i = first;
        do {
            sorted.push_back(draws[i++]);
        } while (i < draws.size() && !draws[i].Drawn.Dated());
    }
    draws = std::move(sorted);
}

bool InDateOrder(const std::vector<LineDraw>& draws) {
    std::uint32_t last = 0;
    for (const LineDraw& draw : draws) {
        if (!draw.Drawn.Dated()) continue;
        if (KeyOf(draw) < last) return false;
        last = KeyOf(draw);
    }
    return true;
}

// The dated draws, by index, so that equal dates stand together: the file's order when its
// dates run one way with few draws to a date, else sorted by date and balls.
std::vector<std::size_t> DatedTogether(const std::vector<LineDraw>& draws, bool& sorted) {
    std::vector<std::size_t> dated;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].Drawn.Dated()) dated.push_back(i);
    }
    bool rising = true, falling = true;
    std::size_t run = 1;
    for (std::size_t j = 1; j < dated.size(); ++j) {
        const std::uint32_t a = KeyOf(draws[dated[j - 1]]), b = KeyOf(draws[dated[j]]);
        rising &= a <= b;
        falling &= a >= b;
        run = a == b ? run + 1 : 1;
        if (run > kShortRun) rising = falling = false;
    }
    sorted = !rising && !falling;
    if (sorted) {
        std::stable_sort(dated.begin(), dated.end(), [&](std::size_t a, std::size_t b) {
            return std::tuple(KeyOf(draws[a]), draws[a].Drawn.Balls) <
                   std::tuple(KeyOf(draws[b]), draws[b].Drawn.Balls);
        });
    }
    return dated;
}

}  // namespace

std::vector<std::uint32_t> LeaveOutRepeats(std::vector<LineDraw>& draws) {
    const auto same = [&](std::size_t a, std::size_t b) {
        return draws[a].Drawn.Date == draws[b].Drawn.Date &&
               draws[a].Drawn.Balls == draws[b].Drawn.Balls;
    };
    bool sorted = false;
    const std::vector<std::size_t> dated = DatedTogether(draws, sorted);
    std::vector<bool> repeat(draws.size());
    std::size_t repeats = 0;
    for (std::size_t j = 1; j < dated.size(); ++j) {
        // Sorted, a repeat follows what it repeats; else it is among the few of its date.
        const std::size_t back = sorted ? 1 : std::min(j, kShortRun);
        for (std::size_t m = j; m-- > j - back;) {
            if (KeyOf(draws[dated[m]]) != KeyOf(draws[dated[j]])) break;
            if (!same(dated[m], dated[j])) continue;
            // The later line of the two is the repeat.
            repeat[std::max(dated[m], dated[j])] = true;
            ++repeats;
            break;
        }
    }
    std::vector<std::uint32_t> lines;
    if (repeats == 0) return lines;
    std::vector<LineDraw> kept;
    kept.reserve(draws.size() - repeats);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (repeat[i]) {
            lines.push_back(draws[i].Line);
        } else {
            kept.push_back(draws[i]);
        }
    }
    draws = std::move(kept);
    return lines;
}

OrderFound PutInOrder(std::vector<LineDraw>& draws, int counter, bool newestFirst) {
    OrderFound found;
    const int direction = DateDirection(draws);
    if (direction != 0) {
        found.Order = HistoryOrder::Dates;
        newestFirst = direction > 0;
    } else if (counter != 0) {
        found.Order = HistoryOrder::Counter;
        newestFirst = counter < 0;
    }
    if (newestFirst) std::reverse(draws.begin(), draws.end());
    if (InDateOrder(draws)) return found;
    found.OutOfLine = DropDatesOutOfLine(draws);
    std::sort(found.OutOfLine.begin(), found.OutOfLine.end());
    if (InDateOrder(draws)) return found;
    found.Moved = OutOfOrder(draws);
    SortByDate(draws);
    return found;
}

}  // namespace ballwise
