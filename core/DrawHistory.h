// Past draws as lotteries publish them: the reader of a draw history's bytes. The game, K
// balls a draw, comes from the caller; the reader finds where the balls stand, which field
// holds the date and how it is written, puts the draws in order from the evidence, and
// reports what it read, what it passed over and what may be misread. Facts only: no file
// access, no messages; the callers word what they show.
//
// The reading is a pipeline: the text into cells (DrawCells), the layout for K (DrawLayout),
// the draws and their order (DrawOrder). ReadHistoryCells runs once a file; a change of the
// game runs ReadDrawHistory on the same cells again.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Draw.h"
#include "DrawCells.h"
#include "DrawLayout.h"
#include "DrawLimits.h"
#include "DrawOrder.h"
#include "HistoryWeights.h"

namespace ballwise {

// The largest history file read, 16 MiB: room for the most draws a history counts, with lines
// of some 160 bytes. A larger file is taken for something else and refused.
inline constexpr std::size_t kMaxDrawHistoryBytes = std::size_t{16} << 20;

struct HistoryOptions {
    // Balls a draw, kKLimit.min..kKLimit.max.
    int K = kKLimit.start;
    // The game's highest number, kNLimit.min..kNLimit.max; without it, the largest ball read.
    std::optional<int> N = std::nullopt;
    // Taken only when neither dates nor a draw number give the order: the file's first draw
    // is its newest.
    bool NewestFirst = false;
    std::optional<ColumnRange> Columns = std::nullopt;
};

enum class HistoryRefusal {
    None,
    // A ball at the ball position is above the numbers the program weighs, or above N.
    BallsBeyondGame,
};

// How many lines of one kind there were, and the first kSkippedLinesNamed of their numbers,
// counted from 1.
struct NamedLines {
    std::size_t Count = 0;
    std::vector<std::size_t> Numbers;

    void Note(std::size_t number);
};

struct DrawHistory {
    std::vector<Draw> Draws;  // oldest first; empty when the bytes hold no draw or are refused
    int K = 0;                // balls a draw, as asked
    int Highest = 0;          // the game's range: N when given, else the largest ball read
    int LargestBall = 0;      // the largest ball of any draw, 0 without draws
    HistoryOrder Order = HistoryOrder::File;  // what gave the order

    // Set when the file is refused; Beyond is then its largest ball at the ball position,
    // and Limit the highest number allowed (kNumbers, or N when LimitNamed).
    HistoryRefusal Refusal = HistoryRefusal::None;
    int Beyond = 0;
    int Limit = kNumbers;
    bool LimitNamed = false;

    // How the file writes its dates: the newest draw's date as written, or the first date
    // read when that draw took its date from a line of its own; empty without dates.
    // DayFirst tells how a date of numbers only, day and month in either order, was read.
    std::string DateSample;
    bool DayFirst = true;

    // The fields, counted from 1, of the newest draw's first and last ball.
    int FirstField = 0;
    int LastField = 0;

    // The largest K-th ball, in the order the line writes them, of any draw: when it stays
    // low against LargestBall, the K-th ball is likely a second pool's.
    int LargestKthBall = 0;
    // Above K when the lines write more balls a draw than K in ascending order: how many,
    // and the field of the newest draw's last one. 0 otherwise.
    int LineBalls = 0;
    int LineBallsLastField = 0;

    // Lines that held no draw, blank lines, comments and lines that gave their date to a
    // draw aside.
    NamedLines Skipped;
    // The first line held K balls and no date while every other draw had one: a header of
    // numbers such as "Date,1,2,3,4,5,6", skipped.
    bool NumberedHeader = false;

    // Draws without a date among dated ones, kept between their neighbours.
    NamedLines Undated;
    // Draws whose date lay outside their neighbours', kept in place without it.
    NamedLines OutOfLine;
    // Dates in the shape of one that name no day of the calendar; the first as written.
    NamedLines NoDay;
    std::string NoDaySample;
    // The fewest draws a sort by date moved.
    NamedLines Sorted;
    // Draws left out for repeating the date and balls of one above them.
    NamedLines Repeated;
};

// Reads the bytes of a draw history: UTF-8 with or without its byte order mark, or UTF-16
// with its mark. Never throws: bytes that hold no draw give no draws, and a refused file
// gives no draws and its refusal.
DrawHistory ReadDrawHistory(std::string_view bytes, const HistoryOptions& options = {});

// The same from the cells of bytes read before.
DrawHistory ReadDrawHistory(const HistoryCells& cells, const HistoryOptions& options = {});

// The weights of the history's draws, in its game.
inline HistoryWeights WeighHistory(const DrawHistory& history,
                                   std::optional<int> last = std::nullopt) {
    return WeighDraws(history.Draws, history.Highest, last);
}

}  // namespace ballwise
