// The text of a draw history and its cells, read once: the bytes decoded (UTF-8 with or
// without its mark, UTF-16 with its mark), the lines that are neither blank nor comments,
// each line's separator and fields, and each field's cells: a date, its numbers, a month or
// weekday name, or text. What the cells mean (where the balls stand, which field holds the
// date) is the layout's to find, for whichever game is asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DrawDates.h"

namespace ballwise {

// What the cells can hold as a ball: one or two digits, so a game beyond 52 shows as one.
inline constexpr int kMaxBallRead = 99;

enum class CellKind : std::uint8_t { Text, Number, Date, Month, Weekday };

// Kept small: a history of megabytes holds millions of them.
struct Cell {
    // A number's value (up to nine digits), a date's when the field is all digits
    // (20241214), a month's number; else -1.
    std::int32_t Value = -1;
    std::uint16_t Field = 0;  // counted from 1, at most 65535
    CellKind Kind = CellKind::Text;
    std::uint8_t Ball = 0;  // 1..kMaxBallRead for a number of one or two digits, else 0
};
static_assert(sizeof(Cell) == 8);

struct DateCell {
    std::uint32_t Cell = 0;  // its index among all cells
    DateRead Read;
};

struct CellLine {
    std::uint32_t Offset = 0;  // where the line begins in Text
    std::uint32_t Number = 0;  // counted from 1, blank lines and comments included
    std::uint32_t FirstCell = 0, FirstDate = 0;
};

struct HistoryCells {
    std::string Text;  // the decoded text, its byte order mark gone
    // One entry a line read, and one more that ends the last line's cells and dates.
    std::vector<CellLine> Lines;
    std::vector<Cell> Cells;
    std::vector<DateCell> Dates;

    std::size_t LineCount() const { return Lines.empty() ? 0 : Lines.size() - 1; }
    std::span<const Cell> CellsOf(std::size_t line) const {
        return std::span(Cells).subspan(Lines[line].FirstCell,
                                        Lines[line + 1].FirstCell - Lines[line].FirstCell);
    }
    std::span<const DateCell> DatesOf(std::size_t line) const {
        return std::span(Dates).subspan(Lines[line].FirstDate,
                                        Lines[line + 1].FirstDate - Lines[line].FirstDate);
    }
    // The line's text without its line end.
    std::string_view LineText(std::size_t line) const;
};

// Never throws: bytes that hold no text give no lines.
HistoryCells ReadHistoryCells(std::string_view bytes);

// Where each cell of a line stands in it, [Begin, End), as ReadHistoryCells splits the line;
// for showing a field as the file writes it.
struct CellSpan {
    std::uint32_t Begin = 0, End = 0;
};
std::vector<CellSpan> CellSpansOf(std::string_view line);

}  // namespace ballwise
