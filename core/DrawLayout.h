// The layout of a draw history for a game of K balls a draw: which fields hold a draw number
// (a counter), which one holds the date (or which three, when a date is split over fields),
// how day and month are ordered, and where the K balls stand. Found from the cells of every
// line at once, so that one odd line changes nothing; the draws are read with it afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "DrawCells.h"

namespace ballwise {

// The limit callers offer for a column range.
inline constexpr int kMaxHistoryColumn = 1000;

// Fields are counted from 1; only fields From..To can hold balls. Dates count in any field.
struct ColumnRange {
    int From = 1;
    int To = kMaxHistoryColumn;
};

// Counters and dates are looked for in the first fields of a line only.
inline constexpr int kTrackedFields = 63;

struct HistoryLayout {
    int K = 0;
    ColumnRange Columns{1, 65535};
    // Bit f for a field 1..kTrackedFields that never holds a ball: a counter or a split date.
    std::uint64_t NoBalls = 0;
    int CounterField = 0;  // the leftmost counter, 0 without
    bool CounterFalling = false;
    int DateField = 0;  // where draw lines hold their date, 0 without
    int SplitDate = 0;  // the first of three fields that write a date together, 0 without
    bool DayFirst = true;
    // Dates of numbers only are read: the file never wrote them in both orders.
    bool NumericDates = true;
    // The cell of a draw's first ball; none when no line holds K balls.
    std::optional<std::size_t> Position;
    std::size_t Candidates = 0;  // lines with K balls anywhere: at most that many draws

    bool IsBall(const Cell& cell) const {
        return cell.Ball != 0 && cell.Field >= Columns.From && cell.Field <= Columns.To &&
               !(cell.Field <= kTrackedFields && (NoBalls >> cell.Field & 1u));
    }
    // K balls at Position, pairwise distinct.
    bool BallsAt(std::span<const Cell> cells) const;
};

HistoryLayout FindLayout(const HistoryCells& cells, int k, const ColumnRange& columns);

// A line's date as written, and its cells First..Last in the line: the date field's for a
// draw line, and for a line without a draw the date field's or else its first one. None when
// the line writes no date there.
struct LineDateRead {
    DateRead Read;
    std::size_t First = 0, Last = 0;
};
std::optional<LineDateRead> LineDate(const HistoryCells& cells, std::size_t line,
                                     const HistoryLayout& layout, bool drawLine);

// What a date as written gives under the file's order of day and month.
struct ResolvedDate {
    std::optional<DrawDate> Date;
    bool NoDay = false;  // in the shape of a date, and no day of the calendar
};
ResolvedDate Resolve(const DateRead& read, const HistoryLayout& layout);

}  // namespace ballwise
