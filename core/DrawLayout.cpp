// Finding a history's layout: one walk over the lines for the counters, the date fields and
// the lines that hold K balls, one for the order of day and month and the ball position.
#include "DrawLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ballwise {
namespace {

constexpr std::size_t kFieldSlots = kTrackedFields + 1;  // indexed by field, 0 unused

bool Alone(std::span<const Cell> cells, std::size_t i) {
    return (i == 0 || cells[i - 1].Field != cells[i].Field) &&
           (i + 1 == cells.size() || cells[i + 1].Field != cells[i].Field);
}

bool IsDay(const Cell& c) {
    return c.Kind == CellKind::Number && c.Ball >= 1 && c.Ball <= 31;
}

bool IsYear(const Cell& c) {
    return c.Kind == CellKind::Number && c.Value >= 1000 && c.Value <= 9999;
}

// Beside two balls, a year of numbers only: a jackpot or a code of four digits seldom looks
// like one of these.
bool IsLikelyYear(const Cell& c) {
    return c.Kind == CellKind::Number && c.Value >= 1900 && c.Value <= 2099;
}

// Cells i..i+2, alone in three adjacent fields, as a date: 21,Oct,2011; Feb,4,1992;
// 10,24,2017 (day and month in either order); 2017,10,24. None when they write no day.
std::optional<DateRead> SplitDateAt(std::span<const Cell> cells, std::size_t i) {
    if (i + 2 >= cells.size()) return std::nullopt;
    const Cell &a = cells[i], &b = cells[i + 1], &c = cells[i + 2];
    if (b.Field != a.Field + 1 || c.Field != a.Field + 2) return std::nullopt;
    if (!Alone(cells, i) || !Alone(cells, i + 1) || !Alone(cells, i + 2)) return std::nullopt;
    DateRead read;
    if (IsDay(a) && b.Kind == CellKind::Month && IsYear(c)) {
        read.Fixed = MakeDate(c.Value, b.Value, a.Ball).value_or(DrawDate{});
    } else if (a.Kind == CellKind::Month && IsDay(b) && IsYear(c)) {
        read.Fixed = MakeDate(c.Value, a.Value, b.Ball).value_or(DrawDate{});
    } else if (IsDay(a) && IsDay(b) && IsLikelyYear(c)) {
        read = DateRead::Numeric(a.Ball, b.Ball, c.Value);
        return read.NoDay ? std::nullopt : std::optional(read);
    } else if (IsLikelyYear(a) && IsDay(b) && IsDay(c)) {
        read.Fixed = MakeDate(a.Value, b.Ball, c.Ball).value_or(DrawDate{});
    } else {
        return std::nullopt;
    }
    if (read.Fixed.Year == 0) return std::nullopt;
    return read;
}

// The start of every run of K different balls within the columns, by the layout's rule of
// which cells are balls: calls found(at) for each.
template <typename Found>
void ForEachRun(std::span<const Cell> cells, const HistoryLayout& layout,
                std::array<int, kMaxBallRead + 1>& lastSeen, Found&& found) {
    const auto k = static_cast<std::size_t>(layout.K);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        if (!layout.IsBall(cell)) {
            runStart = i + 1;
            continue;
        }
        // A ball seen again inside the run starts it after its last sighting.
        const int last = lastSeen[cell.Ball];
        if (last >= static_cast<int>(runStart)) runStart = static_cast<std::size_t>(last) + 1;
        lastSeen[cell.Ball] = static_cast<int>(i);
        if (i + 1 >= runStart + k) found(i + 1 - k);
    }
    for (const Cell& cell : cells) lastSeen[cell.Ball] = -1;
}

// What the first walk counts per field, over the lines with K balls.
struct FieldCounts {
    std::vector<std::uint8_t> candidate;  // per line
    std::size_t candidates = 0;
    // Per cell index, the lines with K balls from there, before counters and split dates
    // are known: the ball position's counts when the file has neither.
    std::vector<std::size_t> starts;
    std::array<std::int64_t, kFieldSlots> last{};  // the field's number on the line before, or -1
    std::array<std::size_t, kFieldSlots> up{}, down{}, dates{}, digitDates{}, splits{};
    std::size_t lastFields = 0;  // the fields of the line before

    void SeeNumbers(std::span<const Cell> cells);
    void SeeDates(std::span<const Cell> cells, std::span<const DateCell> dates,
                  std::uint32_t firstCell);
};

void FieldCounts::SeeNumbers(std::span<const Cell> cells) {
    std::array<std::int64_t, kFieldSlots> here;
    const std::size_t fields =
        std::min<std::size_t>(cells.empty() ? 0 : cells.back().Field, kTrackedFields);
    std::fill_n(here.begin(), fields + 1, -1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        if (cell.Field > kTrackedFields || cell.Value < 0 || !Alone(cells, i)) continue;
        if (cell.Kind == CellKind::Number || cell.Kind == CellKind::Date)
            here[cell.Field] = cell.Value;
    }
    // Fields past the line's last have no number; past the last line's too, nothing to clear.
    const std::size_t upTo = std::max(fields, lastFields);
    std::fill(here.begin() + static_cast<std::ptrdiff_t>(fields) + 1,
              here.begin() + static_cast<std::ptrdiff_t>(upTo) + 1, -1);
    lastFields = fields;
    for (std::size_t f = 1; f <= upTo; ++f) {
        if (candidates > 0 && last[f] >= 0 && here[f] >= 0) {
            up[f] += here[f] == last[f] + 1;
            down[f] += here[f] == last[f] - 1;
        }
        last[f] = here[f];
    }
}

void FieldCounts::SeeDates(std::span<const Cell> cells, std::span<const DateCell> dates,
                           std::uint32_t firstCell) {
    std::uint64_t seen = 0, split = 0;
    for (const DateCell& date : dates) {
        const Cell& cell = cells[date.Cell - firstCell];
        if (cell.Field > kTrackedFields || (seen >> cell.Field & 1u)) continue;
        seen |= std::uint64_t{1} << cell.Field;
        ++this->dates[cell.Field];
        digitDates[cell.Field] += cell.Value >= 0;
    }
    for (std::size_t i = 0; i + 2 < cells.size(); ++i) {
        const int f = cells[i].Field;
        // Every split date has its year at one end.
        if (!IsYear(cells[i]) && !IsYear(cells[i + 2])) continue;
        if (f > kTrackedFields - 2 || (split >> f & 1u) || !SplitDateAt(cells, i)) continue;
        split |= std::uint64_t{1} << f;
        ++splits[static_cast<std::size_t>(f)];
    }
}

FieldCounts CountFields(const HistoryCells& cells, const HistoryLayout& layout) {
    FieldCounts counts;
    counts.last.fill(-1);
    counts.candidate.resize(cells.LineCount());
    std::array<int, kMaxBallRead + 1> lastSeen;
    lastSeen.fill(-1);
    for (std::size_t line = 0; line < cells.LineCount(); ++line) {
        const std::span<const Cell> lineCells = cells.CellsOf(line);
        bool any = false;
        ForEachRun(lineCells, layout, lastSeen, [&](std::size_t at) {
            if (counts.starts.size() <= at) counts.starts.resize(at + 1);
            ++counts.starts[at];
            any = true;
        });
        if (!any) continue;
        counts.candidate[line] = 1;
        counts.SeeNumbers(lineCells);
        counts.SeeDates(lineCells, cells.DatesOf(line), cells.Lines[line].FirstCell);
        ++counts.candidates;
    }
    return counts;
}

// A counter steps by exactly 1 from each line with K balls to the next, one way for the
// whole file, on nine in ten of those steps and on at least five lines.
// A field that is no date field is never taken for one.
void FindCounters(const FieldCounts& counts, HistoryLayout& layout, std::size_t dateField) {
    if (counts.candidates < 5) return;
    const std::size_t steps = counts.candidates - 1;
    for (std::size_t f = kFieldSlots - 1; f >= 1; --f) {
        const std::size_t way = std::max(counts.up[f], counts.down[f]);
        if (way * 10 < steps * 9 || f == dateField) continue;
        layout.NoBalls |= std::uint64_t{1} << f;
        layout.CounterField = static_cast<int>(f);
        layout.CounterFalling = counts.down[f] > counts.up[f];
    }
}

// The date field: where the most lines with K balls hold a date, the leftmost of a tie,
// never a counter; or three fields that write a date together on more than half of them.
void FindDateField(const FieldCounts& counts, HistoryLayout& layout) {
    const auto counter = [&](std::size_t f) { return (layout.NoBalls >> f & 1u) != 0; };
    std::size_t best = 0, bestCount = 0;
    for (std::size_t f = 1; f < kFieldSlots; ++f) {
        if (!counter(f) && counts.dates[f] > bestCount) {
            best = f;
            bestCount = counts.dates[f];
        }
    }
    // Without any other date, a "counter" of dates that step by a day is the date field.
    if (bestCount == 0 && layout.CounterField != 0) {
        const auto f = static_cast<std::size_t>(layout.CounterField);
        if (counts.digitDates[f] * 2 > counts.candidates) {
            layout.NoBalls = 0;
            layout.CounterField = 0;
            FindCounters(counts, layout, f);
            best = f;
            bestCount = counts.dates[f];
        }
    }
    std::size_t split = 0;
    for (std::size_t f = 1; f + 2 < kFieldSlots; ++f) {
        if (counts.splits[f] * 2 <= counts.candidates) continue;
        if (counter(f) || counter(f + 1) || counter(f + 2)) continue;
        if (split == 0 || counts.splits[f] > counts.splits[split]) split = f;
    }
    if (split != 0 && counts.splits[split] > bestCount) {
        layout.SplitDate = static_cast<int>(split);
        layout.NoBalls |= std::uint64_t{7} << split;
        layout.DateField = static_cast<int>(split);
    } else {
        layout.DateField = static_cast<int>(best);
    }
}

// Lines' dates in order, one way or the other, under one reading of day and month.
struct OrderWatch {
    std::uint32_t last = 0;  // the last date's key, 0 before the first
    bool rising = true, falling = true;

    void See(const std::optional<DrawDate>& date) {
        if (!date) return;
        const std::uint32_t key = date->Key();
        if (last != 0) {
            rising &= key >= last;
            falling &= key <= last;
        }
        last = key;
    }
    bool InOrder() const { return rising || falling; }
};

// The order of day and month from every line's date, and where most lines hold K balls.
void FindOrderAndPosition(const HistoryCells& cells, const FieldCounts& counts,
                          HistoryLayout& layout) {
    // Per cell index, the lines with K balls from there; counted again only when some
    // fields turned out to hold no balls.
    const bool recount = layout.NoBalls != 0;
    std::vector<std::size_t> starts = recount ? std::vector<std::size_t>{} : counts.starts;
    std::array<int, kMaxBallRead + 1> lastSeen;
    lastSeen.fill(-1);
    bool firstAbove12 = false, secondAbove12 = false;
    OrderWatch dayFirst, monthFirst;
    for (std::size_t line = 0; line < cells.LineCount(); ++line) {
        const bool candidate = counts.candidate[line] != 0;
        if (const std::optional<LineDateRead> read = LineDate(cells, line, layout, candidate)) {
            const DateRead* date = &read->Read;
            const auto asDayFirst = date->As(true), asMonthFirst = date->As(false);
            if (date->Ambiguous) {
                firstAbove12 |= asDayFirst && !asMonthFirst && date->First > 12;
                secondAbove12 |= asMonthFirst && !asDayFirst && date->Second > 12;
            }
            dayFirst.See(asDayFirst);
            monthFirst.See(asMonthFirst);
        }
        if (!candidate || !recount) continue;
        ForEachRun(cells.CellsOf(line), layout, lastSeen, [&](std::size_t at) {
            if (starts.size() <= at) starts.resize(at + 1);
            ++starts[at];
        });
    }
    layout.NumericDates = !(firstAbove12 && secondAbove12);
    if (firstAbove12 || secondAbove12) {
        layout.DayFirst = firstAbove12;
    } else if (dayFirst.InOrder() != monthFirst.InOrder()) {
        layout.DayFirst = dayFirst.InOrder();
    }
    // Ties go to the leftmost: a bonus ball never repeats a main ball, so the run one cell to
    // the right often qualifies on every line too.
    if (!starts.empty()) {
        layout.Position = static_cast<std::size_t>(std::max_element(starts.begin(), starts.end()) -
                                                   starts.begin());
    }
}

}  // namespace

bool HistoryLayout::BallsAt(std::span<const Cell> cells) const {
    if (!Position) return false;
    const auto k = static_cast<std::size_t>(K);
    if (*Position + k > cells.size()) return false;
    std::uint64_t low = 0, high = 0;  // balls 1..63 and 64..99
    for (std::size_t i = *Position; i < *Position + k; ++i) {
        const Cell& cell = cells[i];
        if (!IsBall(cell)) return false;
        std::uint64_t& bits = cell.Ball < 64 ? low : high;
        const std::uint64_t bit = std::uint64_t{1} << (cell.Ball % 64);
        if (bits & bit) return false;
        bits |= bit;
    }
    return true;
}

HistoryLayout FindLayout(const HistoryCells& cells, int k, const ColumnRange& columns) {
    HistoryLayout layout;
    layout.K = k;
    layout.Columns = columns;
    const FieldCounts counts = CountFields(cells, layout);
    layout.Candidates = counts.candidates;
    FindCounters(counts, layout, 0);
    FindDateField(counts, layout);
    FindOrderAndPosition(cells, counts, layout);
    return layout;
}

std::optional<LineDateRead> LineDate(const HistoryCells& cells, std::size_t line,
                                     const HistoryLayout& layout, bool drawLine) {
    const std::span<const Cell> lineCells = cells.CellsOf(line);
    if (layout.SplitDate != 0) {
        for (std::size_t i = 0; i + 2 < lineCells.size(); ++i) {
            if (lineCells[i].Field == layout.SplitDate) {
                // A weekday in the field before belongs to the date.
                const bool weekday = i > 0 && lineCells[i - 1].Kind == CellKind::Weekday &&
                                     lineCells[i - 1].Field + 1 == lineCells[i].Field;
                if (auto date = SplitDateAt(lineCells, i)) {
                    return LineDateRead{*date, weekday ? i - 1 : i, i + 2};
                }
                break;
            }
        }
    }
    const std::span<const DateCell> dates = cells.DatesOf(line);
    const std::uint32_t first = cells.Lines[line].FirstCell;
    for (const DateCell& date : dates) {
        const std::size_t at = date.Cell - first;
        if (lineCells[at].Field == layout.DateField) return LineDateRead{date.Read, at, at};
    }
    if (drawLine || dates.empty()) return std::nullopt;
    const std::size_t at = dates.front().Cell - first;
    return LineDateRead{dates.front().Read, at, at};
}

ResolvedDate Resolve(const DateRead& read, const HistoryLayout& layout) {
    if (read.NoDay) return {std::nullopt, true};
    if (read.Ambiguous && !layout.NumericDates) return {};
    const std::optional<DrawDate> date = read.As(layout.DayFirst);
    return {date, !date};
}

}  // namespace ballwise
