// Past draws as lotteries publish them: the reader of a draw history's bytes, and the counts
// and weights (hot, cold, overdue) that follow from its last draws. The game, K balls a draw,
// comes from the caller; the reader finds where the balls stand and how dates are written,
// and reports what it read and what it passed over. Facts only: no file access, no messages;
// the callers word what they show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawLimits.h"
#include "WeightTable.h"

namespace ballwise {

// The largest history file read, 16 MiB: room for the most draws a history counts, with lines
// of some 160 bytes. A larger file is taken for something else and refused.
inline constexpr std::size_t kMaxDrawHistoryBytes = std::size_t{16} << 20;
// The limits callers offer for a column range and for the number of last draws used.
inline constexpr int kMaxHistoryColumn = 1000;
inline constexpr int kMaxHistoryLast = 100000;
// What a number cell can hold as a ball: one or two digits, so a game beyond 52 shows as one.
inline constexpr int kMaxBallRead = 99;
// How many skipped lines the reader names by number.
inline constexpr std::size_t kSkippedLinesNamed = 5;

// Year 0 is no date; read dates lie in 1..9999 and exist in the calendar.
struct DrawDate {
    std::int16_t Year = 0;
    std::int8_t Month = 0;
    std::int8_t Day = 0;

    // Year, month and day in one number that orders as the dates do.
    constexpr std::uint32_t Key() const {
        return static_cast<std::uint32_t>(Year) << 16 | static_cast<std::uint32_t>(Month) << 8 |
               static_cast<std::uint32_t>(Day);
    }
    friend constexpr bool operator==(const DrawDate& a, const DrawDate& b) {
        return a.Key() == b.Key();
    }
    friend constexpr auto operator<=>(const DrawDate& a, const DrawDate& b) {
        return a.Key() <=> b.Key();
    }
};

// Kept small: a history of megabytes holds hundreds of thousands of them.
struct Draw {
    // Bit n is set when number n was drawn; bit 0 and bits above kNumbers stay clear.
    std::uint64_t Balls = 0;
    // Where the draw's line begins in the text read, so its fields can be shown.
    std::uint32_t Offset = 0;
    DrawDate Date{};

    bool Dated() const { return Date.Year != 0; }
    // n in 1..kNumbers.
    bool Holds(int n) const { return (Balls >> n & 1u) != 0; }
};
static_assert(sizeof(Draw) == 16);

// Fields are counted from 1; only fields From..To can hold balls. Dates count in any field.
struct ColumnRange {
    int From = 1;
    int To = kMaxHistoryColumn;
};

struct HistoryOptions {
    // Balls a draw, kKLimit.min..kKLimit.max.
    int K = kKLimit.start;
    // The game's highest number, kNLimit.min..kNLimit.max; without it, the largest ball read.
    std::optional<int> N = std::nullopt;
    // Taken only when not every draw has a date: the file's first draw is its newest.
    bool NewestFirst = false;
    std::optional<ColumnRange> Columns = std::nullopt;
};

enum class HistoryRefusal {
    None,
    // A ball at the ball position is above the numbers the program weighs, or above N.
    BallsBeyondGame,
};

struct DrawHistory {
    std::vector<Draw> Draws;  // oldest first; empty when the bytes hold no draw or are refused
    int K = 0;                // balls a draw, as asked
    int Highest = 0;          // the game's range: N when given, else the largest ball read
    int LargestBall = 0;      // the largest ball of any draw, 0 without draws
    bool DatedOrder = false;  // every draw had a date, and the dates gave the order

    // Set when the file is refused; Beyond is then its largest ball at the ball position,
    // and Limit the highest number allowed (kNumbers, or N).
    HistoryRefusal Refusal = HistoryRefusal::None;
    int Beyond = 0;
    int Limit = kNumbers;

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

    // Lines that held no draw, blank lines, comments and lines that gave their date to a
    // draw aside; the first kSkippedLinesNamed of their numbers, counted from 1.
    std::size_t SkippedLines = 0;
    std::vector<std::size_t> SkippedLineNumbers;
    // The first line held K balls and no date while every other draw had one: a header of
    // numbers such as "Date,1,2,3,4,5,6", skipped.
    bool NumberedHeader = false;
};

// Reads the bytes of a draw history: UTF-8 with or without its byte order mark, or UTF-16
// with its mark. Never throws: bytes that hold no draw give no draws, and a refused file
// gives no draws and its refusal.
DrawHistory ReadDrawHistory(std::string_view bytes, const HistoryOptions& options = {});

enum class HistoryMode { Hot, Cold, Overdue };

// Per number, index 0 for number 1. Numbers above the game's range weigh 0 in every mode;
// those within it weigh at least 1.
struct HistoryWeights {
    int Used = 0;  // how many of the last draws were counted
    std::array<int, kNumbers> Drawn{};
    std::array<int, kNumbers> Gap{};  // draws since the newest one holding the number
    WeightArray Hot{};
    WeightArray Cold{};
    WeightArray Overdue{};

    const WeightArray& Weights(HistoryMode mode) const;
};

// Counts the last `last` draws of the history, or all of them when `last` is not given or
// exceeds their count.
HistoryWeights WeighHistory(const DrawHistory& history, std::optional<int> last = std::nullopt);

// The three kinds of weights from counts already made (Used, Drawn and Gap), for a game of
// numbers 1..highest: what WeighHistory does once it has counted.
void WeighCounts(HistoryWeights& counts, int highest);

}  // namespace ballwise
