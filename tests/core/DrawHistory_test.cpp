// The draw-history reader, table by table: text, comments, fields, cells, where the balls
// stand, the header, dates and their order, refusals and what was skipped; then the counts
// and the three kinds of weights.
#include "DrawHistory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ballwise {
namespace {

using namespace std::string_literals;

// A draw as "2024-01-05 3 11 17", or "3 11 17" without a date; balls ascending.
std::string DrawText(const Draw& draw) {
    std::string text;
    if (draw.Dated()) {
        char date[32];
        // Padded to four and two digits, so the expected texts can be written in one form whatever
        // the file's own was.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", draw.Date.Year, draw.Date.Month,
                      draw.Date.Day);
        text = date;
    }
    // Starting at 0 and going through all 64 bits makes a ball outside the game show up in the
    // text instead of vanishing from the comparison.
    for (int n = 0; n < 64; ++n) {
        if (!(draw.Balls >> n & 1u)) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

// Keeps the order of history.Draws, so comparing the texts checks the sorting as well as the
// balls.
std::vector<std::string> DrawTexts(const DrawHistory& history) {
    std::vector<std::string> texts;
    for (const Draw& draw : history.Draws) texts.push_back(DrawText(draw));
    return texts;
}

struct ReadRow {
    const char* name;
    std::string bytes;
    std::vector<std::string> draws;  // oldest first
    HistoryOptions options = {.K = 2};
    // Whether the order was taken from the dates. Draws can carry dates while this is false, as
    // when only one draw has a date or the dates step as often up as down.
    bool dated = false;
};

void CheckReads(std::span<const ReadRow> rows) {
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawHistory history = ReadDrawHistory(row.bytes, row.options);
        EXPECT_EQ(DrawTexts(history), row.draws);
        EXPECT_EQ(history.Order == HistoryOrder::Dates, row.dated);
    }
}

HistoryOptions K(int k) {
    return {.K = k};
}

// Both ends are included and count from 1: Columns(2, 3, 4) on 1,2,3,4,5 reads 3 and 4.
HistoryOptions Columns(int k, int from, int to) {
    return {.K = k, .Columns = ColumnRange{from, to}};
}

// The user's word on the order. It turns undated files round and yields to dates that give an
// order themselves.
const HistoryOptions kNewestFirst{.K = 2, .NewestFirst = true};

// ASCII text as UTF-16 with its byte order mark.
std::string Utf16(std::string_view text, bool bigEndian) {
    // The s suffix makes these std::string values, so both branches have one type that can be
    // appended to.
    std::string bytes = bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s;
    for (const char c : text) {
        // ASCII fits in the low byte and the high byte is 0. The character 7 becomes 00 37 in
        // big-endian order and 37 00 in little-endian.
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

TEST(ReadDrawHistory, Text) {
    // Rows with zero bytes need the s suffix, for a plain literal would end at its first zero. A
    // byte order mark in mid-file sticks to the 2 after it and makes that cell text, which leaves
    // one ball and no draw. UTF-16 is recognised by its mark alone; without it the zero bytes
    // spoil the cells.
    const ReadRow rows[] = {
        {"LF", "1 2\n3 4\n", {"1 2", "3 4"}},
        {"CR LF", "1 2\r\n3 4\r\n", {"1 2", "3 4"}},
        {"lone CR", "1 2\r3 4\r", {"1 2", "3 4"}},
        {"no line end after the last line", "1 2\n3 4", {"1 2", "3 4"}},
        {"CR CR LF is a lone CR, then CR LF", "1 5\r\r\n2 5\n\r3 5", {"1 5", "2 5", "3 5"}},
        {"byte order mark skipped",
         "\xEF\xBB\xBF"
         "12 5",
         {"5 12"}},
        {"byte order mark before a comment", "\xEF\xBB\xBF# 1 2\n3 4", {"3 4"}},
        {"byte order mark only at the start is one",
         "1 2\n\xEF\xBB\xBF"
         "2 3",
         {"1 2"}},
        {"UTF-16 LE", Utf16("Ball 1,Ball 2\r\n7,9\r\n11,3\r\n", false), {"7 9", "3 11"}},
        {"UTF-16 BE", Utf16("7;9\n11;3", true), {"7 9", "3 11"}},
        {"UTF-16 with a character beyond ASCII",
         "\xFF\xFE\xE9\0 \0"
         "1\0 \0"
         "2\0"s,
         {"1 2"}},
        {"UTF-16 with a lone surrogate and an odd last byte",
         "\xFF\xFE\x00\xD8 \0"
         "1\0 \0"
         "2\0\n"s,
         {"1 2"}},
        {"UTF-16 without its mark is no text",
         "1\0 \0"
         "2\0"s,
         {}},
        {"empty", "", {}},
        {"line ends only", "\n\r\n\r", {}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Comments) {
    // A hash opens a comment only when nothing but spaces and tabs stand before it. After a field
    // it is a cell of text that breaks the run, so in "1 # 2 3" the 1 stands alone and the draw is
    // 2 3.
    const ReadRow rows[] = {
        {"hash first", "# 1 2 3\n4 5", {"4 5"}},
        {"after spaces and tabs", " \t # 1 2\n4 6", {"4 6"}},
        {"hash after a field is a text cell", "1 # 2 3", {"2 3"}},
        {"a comment is no skipped line", "# results\n3 4", {"3 4"}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Fields) {
    // The stronger separator wins even where it yields no draw: 1,2;3,4;5 splits at the semicolons
    // into 1,2 and 3,4 and 5, and the first two are text. A comma followed by a space can belong
    // to a date in words, so "Sat, 3" stays one field and the 4 after it is too little for a draw.
    // An unclosed quote ends with its line.
    const ReadRow rows[] = {
        {"runs of spaces", "   1    2  3   ", {"1 2 3"}, K(3)},
        {"commas", "1,2,3", {"1 2 3"}, K(3)},
        {"semicolons", "1;2;3", {"1 2 3"}, K(3)},
        {"tabs", "1\t2\t3", {"1 2 3"}, K(3)},
        {"a tab before a semicolon before a comma", "1\t2\tx;y,z", {"1 2"}, K(2)},
        {"a semicolon before a comma", "1,2;3,4;5", {}, K(3)},
        {"a comma inside a date in words separates nothing",
         "December 16, 2023,1,2\nSat, x,3,4",
         {"2023-12-16 1 2", "3 4"},
         K(2)},
        {"a comma without a space after it separates", "Sat,3,4\nSat, 3,4", {"3 4"}, K(2)},
        {"fields trimmed of spaces", " 1 , 2 ,3 ", {"1 2 3"}, K(3)},
        {"only spaces trimmed", "1,\v2,3\f", {}, K(2)},
        {"a quoted field holds the separator", "\"x,y\",1,2", {"1 2"}, K(2)},
        {"quoted balls", "\"1\",\"2\",\" 3\"", {"1 2 3"}, K(3)},
        {"a doubled quote is a quote: text", "\"\"\"1\",2,3", {"2 3"}, K(2)},
        {"a separator inside quotes is no separator", "\"a\tb\";1;2", {"1 2"}, K(2)},
        {"a quote does not span lines", "\"1,2\n3,4,5", {"3 4"}, K(2)},
        {"quoted fields split by spaces", "\"1 2\" 3", {"1 2 3"}, K(3)},
        {"a quote inside a field keeps it text", "1\"2 3 4", {"3 4"}, K(2)},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Cells) {
    // Fields are split further into cells. Dashes and plus signs join numbers between them, but a
    // leading sign makes the field text. Text still takes up a place: in "y,z,3,4" the balls start
    // at the third cell, while the other two lines have them at the second, so that line gives no
    // draw.
    const ReadRow rows[] = {
        {"numbers joined by spaces in one field", "x,\"11 21 27\",9", {"11 21 27"}, K(3)},
        {"numbers joined by dashes", "3 - 15 - 22", {"3 15 22"}, K(3)},
        {"numbers joined by plus signs", "1+5+23;x", {"1 5 23"}, K(3)},
        {"a typed line of dashes", "1-9-11-17-39-44", {"1 9 11 17 39 44"}, K(6)},
        {"a lone dash or plus between fields", "1 - 2 + 3", {"1 2 3"}, K(3)},
        {"a field with a sign is text", "+5,6,7\n-5,6,7", {"6 7", "6 7"}, K(2)},
        {"points, letters and decimal commas are text", "5.0;5a;1,5;7;8", {"7 8"}, K(2)},
        {"text cells count in the positions", "x,1,2\ny,z,3,4\nw,5,6", {"1 2", "5 6"}, K(2)},
        {"a date in words over several fields is one cell",
         "Saturday 14 December 2024 1 2\n21 December 2024 3 4",
         {"2024-12-14 1 2", "2024-12-21 3 4"},
         K(2),
         true},
        {"a date in words with commas, in a line split by spaces",
         "December 16, 2023 3 15\nSaturday, December 23, 2023 1 2\nSat, 30 Dec 2023 4 5",
         {"2023-12-16 3 15", "2023-12-23 1 2", "2023-12-30 4 5"},
         K(2),
         true},
        {"three or more digits, 0 and values over 99 are no balls",
         "007 0 100 00 5 6",
         {"5 6"},
         K(2)},
        {"non-ASCII digits are text", "\xEF\xBC\x91 2 3", {"2 3"}, K(2)},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, BallPosition) {
    // One starting cell is chosen for the whole file, the one at which the most lines hold K
    // balls. In the first row three lines have balls from the second cell and only one from the
    // first, so 1,2,3,x is given up. With a ninth number after the K balls, starts 1 and 2 are
    // equally good and the left one wins, which keeps the bonus ball out.
    const ReadRow rows[] = {
        {"where most lines hold K balls",
         "1,2,3,x\nx,4,5,6\nx,7,8,9\ny,1,2,3",
         {"4 5 6", "7 8 9", "1 2 3"},
         K(3)},
        {"ties go to the leftmost: a bonus ball after the balls",
         "1,2,3,9\n4,5,6,8",
         {"1 2 3", "4 5 6"},
         K(3)},
        {"more than K balls in a row", "1 2 3 4 5 6 7 8", {"1 2 3 4 5 6"}, K(6)},
        {"the run crosses from one field into the next",
         "x;\"1 2\";3;y\nx;4;5;6",
         {"1 2 3", "4 5 6"},
         K(3)},
        {"a ball written twice holds no draw", "3 3 4\n5 6 7\n8 9 10", {"5 6 7", "8 9 10"}, K(3)},
        {"too few balls: no draw", "1 2\n3 4 5", {"3 4 5"}, K(3)},
        {"columns narrow the search", "1,2,3,4,5", {"3 4"}, Columns(2, 3, 4)},
        {"all K balls within the columns", "1,2,3,4,5\n6,7,8,9,10", {}, Columns(3, 4, 9)},
        {"columns count fields, not cells", "x,\"1 2 3\",4", {"1 2"}, Columns(2, 2, 2)},
        {"no line with K balls", "1 2\n3", {}, K(3)},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Header) {
    // Numbers can be column names: an undated 1,2,3 over dated draws is dropped as a header, but
    // the same line over undated draws is kept, since nothing tells it from a draw. An undated
    // line further down is kept too. The first row is not marked as dated because a single date
    // gives no direction.
    const ReadRow rows[] = {
        {"names of columns", "Draw Date,Ball 1,Ball 2\n2024-01-05,3,4", {"2024-01-05 3 4"}, K(2)},
        {"numbers as column names over dated draws",
         "Date,1,2,3\n2024-01-05,7,8,9\n2024-01-08,4,5,6",
         {"2024-01-05 7 8 9", "2024-01-08 4 5 6"},
         K(3),
         true},
        {"numbers as column names below lines without a draw",
         "sep=;\nDatum;1;2;3\n08.01.2024;7;8;9\n05.01.2024;4;5;6",
         {"2024-01-05 4 5 6", "2024-01-08 7 8 9"},
         K(3),
         true},
        {"numbers below a title over dated draws",
         "Lotto 6/49 results\nDate,1,2,3\n2024-01-05,7,8,9\n2024-01-08,4,5,6",
         {"2024-01-05 7 8 9", "2024-01-08 4 5 6"},
         K(3),
         true},
        {"numbers over undated draws are a draw", "Date,1,2,3\nx,7,8,9", {"1 2 3", "7 8 9"}, K(3)},
        {"only the first line",
         "2024-01-05,3,4\nx,1,2\n2024-01-06,5,6",
         {"2024-01-05 3 4", "1 2", "2024-01-06 5 6"},
         K(2),
         true},
        {"a lone undated first draw is a draw", "x,1,2", {"1 2"}, K(2)},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, DateForms) {
    struct Row {
        const char* field;
        const char* date;  // "" when it is no date
    };
    // Year-first dates need the same separator twice, so 2024-01/05 is refused. Eight bare digits
    // are held to a range of years, as 18991231 and 21000101 show, so that other long numbers are
    // less easily taken for dates.
    const Row rows[] = {
        {"2024-01-05", "2024-01-05"},
        {"2024/12/31", "2024-12-31"},
        {"2024.12.31", "2024-12-31"},
        {"2024-01/05", ""},
        {"2024-1-05", "2024-01-05"},
        {"2024/1/5", "2024-01-05"},
        {"2024.12.5", "2024-12-05"},
        {"2024-2-30", ""},
        {"2024-001-05", ""},
        {"20241214", "2024-12-14"},
        {"18991231", ""},
        {"21000101", ""},
        {"20240230", ""},
        {"16-Dec-2023", "2023-12-16"},
        {"16 Dec 2023", "2023-12-16"},
        {"16 December 2023", "2023-12-16"},
        {"1 dec 2023", "2023-12-01"},
        {"December 16, 2023", "2023-12-16"},
        {"Dec 16 2023", "2023-12-16"},
        {"16-Dez-2023", "2023-12-16"},
        {"16-Dece-2023", ""},
        {"Sat 16-Dec-2023", "2023-12-16"},
        {"Saturday, December 16, 2023", "2023-12-16"},
        {"sat. 2023-12-16", "2023-12-16"},
        {"Samstag 2023-12-16", "2023-12-16"},
        {"16.12.2023", "2023-12-16"},
        {"4/5/2013", "2013-05-04"},
        {"29.02.2023", ""},
        {"29.02.2024", "2024-02-29"},
        {"0000-01-01", ""},
        {"x2024-01-05", ""},
        {"2024-01-055", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        // Semicolons keep the commas inside a date from splitting it. The two balls stand in
        // front, so a field that is no date still leaves the draw 1 2, only undated.
        const DrawHistory history = ReadDrawHistory("1;2;"s + row.field, K(2));
        // An ASSERT, because the next line reads the first draw and must not run without one.
        ASSERT_EQ(history.Draws.size(), 1u);
        // An empty expected date means the draw is to be read without one; the test on the first
        // character picks that case.
        EXPECT_EQ(DrawText(history.Draws[0]), *row.date ? row.date + " 1 2"s : "1 2");
    }
}

TEST(ReadDrawHistory, DayAndMonthDecidedOncePerFile) {
    // One part above 12 settles the order for the entire file, and parts above 12 on both sides
    // discard its numeric dates. Otherwise both readings are tried: 01/05, 02/01, 03/01 rises as 5
    // January, 1 February, 1 March, but falls from May to January when read day first. When both
    // readings fit, day first is taken.
    const ReadRow rows[] = {
        {"a first part above 12: day first",
         "01/02/2024 1 2\n13/02/2024 3 4",
         {"2024-02-01 1 2", "2024-02-13 3 4"},
         K(2),
         true},
        {"a second part above 12: month first",
         "01/02/2024 1 2\n02/13/2024 3 4",
         {"2024-01-02 1 2", "2024-02-13 3 4"},
         K(2),
         true},
        {"both: no numeric dates", "13/01/2024 1 2\n01/13/2024 3 4", {"1 2", "3 4"}, K(2)},
        {"neither: the reading in order wins, month first",
         "01/05/2024 1 2\n02/01/2024 3 4\n03/01/2024 5 6",
         {"2024-01-05 1 2", "2024-02-01 3 4", "2024-03-01 5 6"},
         K(2),
         true},
        {"neither: the reading in order wins, day first",
         "12/01/2024 1 2\n01/02/2024 3 4\n05/03/2024 5 6",
         {"2024-01-12 1 2", "2024-02-01 3 4", "2024-03-05 5 6"},
         K(2),
         true},
        {"neither: both in order, day first",
         "01/02/2024 1 2\n01/02/2024 3 4",
         {"2024-02-01 1 2", "2024-02-01 3 4"},
         K(2)},
        {"a date line gives the order too",
         "05/01/2024\n1 2\n13/01/2024\n3 4",
         {"2024-01-05 1 2", "2024-01-13 3 4"},
         K(2),
         true},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, DateLines) {
    // A date line waits for the next draw, across a note if need be, and a later date line
    // replaces it. It does not reach past a draw: once 2024-01-08 3 4 has come with its own date,
    // the following 5 6 stays undated.
    const ReadRow rows[] = {
        {"a date line above each draw",
         "2024-01-08\n3 4\n2024-01-01\n1 2",
         {"2024-01-01 1 2", "2024-01-08 3 4"},
         K(2),
         true},
        {"the nearest date line gives its date",
         "2024-01-01\n2024-01-08\n3 4",
         {"2024-01-08 3 4"},
         K(2)},
        {"a draw with its own date keeps it",
         "2024-01-01\n2024-01-08 3 4\nx 5 6",
         {"2024-01-08 3 4", "5 6"},
         K(2)},
        {"a note between a date line and its draw, newest first",
         "Sat 18 Jan 2020\n13 14\nSat 11 Jan 2020\nno draw\n7 8\nSat 04 Jan 2020\n"
         "Jackpot: 5,000,000\n1 2",
         {"2020-01-04 1 2", "2020-01-11 7 8", "2020-01-18 13 14"},
         K(2),
         true},
        {"a date line is never a one-ball draw", "2024-01-05 7\n1 2", {"2024-01-05 1 2"}, K(2)},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Order) {
    // Steps between neighbouring dates decide. More steps down than up means newest first, and the
    // whole list is reversed, which also swaps two draws of one date and keeps an undated draw
    // between its neighbours. With one step each way there is no direction: the draws are sorted
    // by date, but the order is not reported as coming from dates.
    const ReadRow rows[] = {
        {"undated in file order", "1 2\n3 4\n5 6", {"1 2", "3 4", "5 6"}},
        {"undated newest first", "1 2\n3 4\n5 6", {"5 6", "3 4", "1 2"}, kNewestFirst},
        {"dated oldest first",
         "2024-01-01 1 2\n2024-01-08 3 4",
         {"2024-01-01 1 2", "2024-01-08 3 4"},
         K(2),
         true},
        {"dated newest first",
         "2024-01-08 3 4\n2024-01-01 1 2",
         {"2024-01-01 1 2", "2024-01-08 3 4"},
         K(2),
         true},
        {"dates overrule the user's order",
         "2024-01-01 1 2\n2024-01-08 3 4",
         {"2024-01-01 1 2", "2024-01-08 3 4"},
         kNewestFirst,
         true},
        {"year first with one-digit month and day, newest first",
         "Date,N1,N2,N3\n2024-1-5,1,2,3\n2024-1-3,7,8,9\n2023-12-30,13,14,40\n",
         {"2023-12-30 13 14 40", "2024-01-03 7 8 9", "2024-01-05 1 2 3"},
         K(3),
         true},
        {"as many steps each way: sorted by year, month, day",
         "2024-02-01 1 2\n2023-12-31 3 4\n2024-01-15 5 6",
         {"2023-12-31 3 4", "2024-01-15 5 6", "2024-02-01 1 2"},
         K(2)},
        {"one date in a newest-first file comes reversed",
         "2024-01-08 5 6\n2024-01-01 1 2\n2024-01-01 3 4",
         {"2024-01-01 3 4", "2024-01-01 1 2", "2024-01-08 5 6"},
         K(2),
         true},
        {"one draw without a date keeps the dates' order",
         "2024-01-08 2 3\nx 4 5\n2024-01-01 6 7",
         {"2024-01-01 6 7", "4 5", "2024-01-08 2 3"},
         K(2),
         true},
        {"one draw without a date: the tick changes nothing",
         "2024-01-08 2 3\nx 4 5\n2024-01-01 6 7",
         {"2024-01-01 6 7", "4 5", "2024-01-08 2 3"},
         kNewestFirst,
         true},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, BallsBeyondTheGameRefuseTheFile) {
    struct Row {
        const char* name;
        std::string bytes;
        HistoryOptions options;
        int beyond;  // 0 when read
        int limit;
    };
    // The limit is N when the game is named and 52 otherwise, and the limit itself is still a
    // ball. Only cells at the ball position count: the 77 in 1,2,x,77 lies outside the two balls
    // read and does no harm.
    const Row rows[] = {
        {"up to 52 is read", "52 1\n51 2", K(2), 0, 52},
        {"above 52 at the ball position", "52 1\n59 2\n53 3", K(2), 59, 52},
        {"above 52 elsewhere is no ball of the draw", "1,2,x,77\n3,4,x,5", K(2), 0, 52},
        {"above N", "45 1\n49 2", {.K = 2, .N = 45}, 49, 45},
        {"N itself is read", "45 1\n44 2", {.K = 2, .N = 45}, 0, 45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawHistory history = ReadDrawHistory(row.bytes, row.options);
        EXPECT_EQ(history.Refusal,
                  row.beyond ? HistoryRefusal::BallsBeyondGame : HistoryRefusal::None);
        EXPECT_EQ(history.Beyond, row.beyond);
        EXPECT_EQ(history.Limit, row.limit);
        // A refused file gives no draws at all, not the ones that would fit, so weights cannot be
        // built from part of it.
        EXPECT_EQ(history.Draws.empty(), row.beyond != 0);
    }
}

TEST(ReadDrawHistory, WhatWasRead) {
    struct Row {
        const char* name;
        std::string bytes;
        HistoryOptions options;
        // highest is the top of the game, N when given and else the largest ball. largestKth looks
        // at the K-th ball as written: for 20 40 3 and 11 50 12 the third balls are 3 and 12, so
        // it is 12 while the largest ball is 50. The gap hints at a second pool.
        int highest, largest, largestKth;
        std::size_t skipped;
        std::vector<std::size_t> named;
        // Fields from 1, taken from the newest draw. In the row with "1 2" in one field the older
        // draw sits in field 2 alone, the newer one in fields 2 to 3, and 2 to 3 is expected.
        int firstField, lastField;
        std::string dateSample;
    };
    const Row rows[] = {
        {"a header and a total",
         "Date,A,B\n2024-01-05,3,9\n\n# note\nTotal,12\n",
         K(2),
         9,
         9,
         9,
         2,
         {1, 5},
         2,
         3,
         "2024-01-05"},
        {"a header of numbers below a line without a draw",
         "sep=;\nDatum;1;2\n05.01.2024;3;9\n03.01.2024;4;5\n",
         K(2),
         9,
         9,
         9,
         2,
         {1, 2},
         2,
         3,
         "05.01.2024"},
        {"the game named", "3 9\n1 2", {.K = 2, .N = 49}, 49, 9, 9, 0, {}, 1, 2, ""},
        {"at most five lines named, the first ones",
         "x\n1 2\nx\nx\nx\nx\nx\nx\n",
         K(2),
         2,
         2,
         2,
         7,
         {1, 3, 4, 5, 6},
         1,
         2,
         ""},
        {"a date line that gave its date is not skipped; one that did not is",
         "2024-01-05\n1 2\n2024-01-06\nx\n",
         K(2),
         2,
         2,
         2,
         2,
         {3, 4},
         1,
         2,
         "2024-01-05"},
        {"of a date line, a note and a draw, only the note is skipped",
         "2024-01-04\n2024-01-05\nJackpot: 5,000,000\n1 2\n",
         K(2),
         2,
         2,
         2,
         2,
         {1, 3},
         1,
         2,
         "2024-01-04"},
        {"the newest draw's fields", "x;1 2;y\nx;3;4;y", K(2), 4, 4, 4, 0, {}, 2, 3, ""},
        {"the K-th ball of a second pool",
         "20 40 3\n11 50 12\n",
         K(3),
         50,
         50,
         12,
         0,
         {},
         1,
         3,
         ""},
        {"a split date as written, its weekday along",
         "Tue.,Feb,4,1992,1,5\nSat.,Feb,8,1992,2,6\n",
         K(2),
         6,
         6,
         6,
         0,
         {},
         5,
         6,
         "Sat.,Feb,8,1992"},
        {"the newest date as written",
         "Sat 5 Jan 2024;1;2\nSat 12 Jan 2024;3;4",
         K(2),
         4,
         4,
         4,
         0,
         {},
         2,
         3,
         "Sat 12 Jan 2024"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawHistory history = ReadDrawHistory(row.bytes, row.options);
        EXPECT_EQ(history.Highest, row.highest);
        EXPECT_EQ(history.LargestBall, row.largest);
        EXPECT_EQ(history.LargestKthBall, row.largestKth);
        EXPECT_EQ(history.Skipped.Count, row.skipped);
        EXPECT_EQ(history.Skipped.Numbers, row.named);
        EXPECT_EQ(history.FirstField, row.firstField);
        EXPECT_EQ(history.LastField, row.lastField);
        EXPECT_EQ(history.DateSample, row.dateSample);
    }
}

// Per number: (number, drawn, gap, hot, cold, overdue).
struct Counted {
    int number, drawn, gap, hot, cold, overdue;
};

void ExpectCounted(const HistoryWeights& weights, const Counted& c) {
    SCOPED_TRACE("number " + std::to_string(c.number));
    // The arrays start at number 1, so number n is at n - 1.
    const int i = c.number - 1;
    EXPECT_EQ(weights.Drawn[i], c.drawn);
    EXPECT_EQ(weights.Gap[i], c.gap);
    EXPECT_EQ(weights.Hot[i], c.hot);
    EXPECT_EQ(weights.Cold[i], c.cold);
    EXPECT_EQ(weights.Overdue[i], c.overdue);
}

// A history of the given draws, oldest first, in a game of 1..highest (the largest ball
// when 0); draws of any size, so a count can be set up directly.
DrawHistory HistoryOf(std::initializer_list<std::initializer_list<int>> draws, int highest = 0,
                      int repeatLast = 1) {
    // Fills in just what WeighHistory needs, without the reader, so a draw may have any number of
    // balls and the counts can be set at will.
    DrawHistory history;
    for (const auto& balls : draws) {
        Draw draw;
        for (const int ball : balls) {
            draw.Balls |= std::uint64_t{1} << ball;
            // Kept up to date on the way because Highest falls back to it below.
            history.LargestBall = std::max(history.LargestBall, ball);
        }
        history.Draws.push_back(draw);
    }
    // repeatLast is the total number of copies of the last draw: 1 adds nothing, 200 adds 199.
    // Above 1 the list must hold at least one draw, as back() needs an element.
    for (int i = 1; i < repeatLast; ++i) history.Draws.push_back(history.Draws.back());
    // A highest above the largest ball puts numbers into the game that were not drawn, which then
    // get weights of their own.
    history.Highest = highest ? highest : history.LargestBall;
    return history;
}

TEST(WeighHistory, WorkedExample) {
    const DrawHistory history = ReadDrawHistory("1 2 3\n2 3 4\n3 4 5\n", K(3));
    // The game is not named, so its top is the largest ball read. The weights below depend on it,
    // hence the ASSERT.
    ASSERT_EQ(history.Highest, 5);
    const HistoryWeights weights = WeighHistory(history);
    EXPECT_EQ(weights.Used, 3);
    // Number 1 was drawn once in three, so hot is 33; it missed two draws, the most of all, so
    // cold is 100; two draws have passed since, the longest gap, so overdue is 100. Number 3 was
    // in each draw and its 0 misses and 0 gap are lifted to 1.
    const Counted expected[] = {
        {1, 1, 2, 33, 100, 100}, {2, 2, 1, 67, 50, 50}, {3, 3, 0, 100, 1, 1},
        {4, 2, 0, 67, 50, 1},    {5, 1, 0, 33, 100, 1},
    };
    for (const Counted& c : expected) ExpectCounted(weights, c);
    // Numbers above the game's top have weight 0 and not the floor of 1, which keeps them out of
    // any pick. Their gap is all three draws used.
    for (int n = 6; n <= kNumbers; ++n) ExpectCounted(weights, {n, 0, 3, 0, 0, 0});

    // Weights must hand out the array that belongs to the mode; a mix-up would leave the checks on
    // the arrays above untouched.
    EXPECT_EQ(weights.Weights(HistoryMode::Hot), weights.Hot);
    EXPECT_EQ(weights.Weights(HistoryMode::Cold), weights.Cold);
    EXPECT_EQ(weights.Weights(HistoryMode::Overdue), weights.Overdue);
}

TEST(WeighHistory, Table) {
    struct Row {
        const char* name;
        DrawHistory history;
        // nullopt uses all draws, 0 uses none, and a number beyond the size of the history uses
        // what there is.
        std::optional<int> last;
        int used;
        std::vector<Counted> expected;
    };
    // Halves go up: 1 of 8 is 12.5 and weighs 13. One in 201 is 0.498, rounds to 0 and is lifted
    // to 1. When all were drawn alike the most missed is 0, which cannot serve as a divisor, and
    // cold and overdue are 1. In the row of the last three draws, 51 lies in the draw left out but
    // still sets the top of the game, so 6 and 51 weigh and 52 does not.
    const Row rows[] = {
        {"halves round up in hot",
         HistoryOf({{1, 2, 3}, {1, 3}, {1, 3}, {1, 3}, {1}, {1}, {1}, {1}}),
         std::nullopt,
         8,
         {{1, 8, 0, 100, 1, 1}, {2, 1, 7, 13, 100, 100}, {3, 4, 4, 50, 57, 57}}},
        {"halves round up in cold and overdue",
         HistoryOf({{1, 2, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {1}}),
         std::nullopt,
         9,
         {{1, 9, 0, 100, 1, 1}, {2, 1, 8, 11, 100, 100}, {3, 8, 1, 89, 13, 13}}},
        {"rounding to 0 still gives 1",
         HistoryOf({{1, 2}, {1}}, 0, 200),
         std::nullopt,
         201,
         {{1, 201, 0, 100, 1, 1}, {2, 1, 200, 1, 100, 100}}},
        {"all drawn alike",
         HistoryOf({{1, 2, 3}, {1, 2, 3}}),
         std::nullopt,
         2,
         {{1, 2, 0, 100, 1, 1}, {3, 2, 0, 100, 1, 1}, {4, 0, 2, 0, 0, 0}}},
        {"the last draws, within the game of the whole file",
         HistoryOf({{51}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}}),
         3,
         3,
         {{1, 1, 2, 33, 67, 67},
          {3, 3, 0, 100, 1, 1},
          {5, 1, 0, 33, 67, 1},
          {6, 0, 3, 1, 100, 100},
          {51, 0, 3, 1, 100, 100},
          {52, 0, 3, 0, 0, 0}}},
        {"more than there are",
         HistoryOf({{1, 2, 3}, {2, 3, 4}, {3, 4, 5}}),
         100,
         3,
         {{1, 1, 2, 33, 100, 100}}},
        {"none of them", HistoryOf({{1, 2}, {3}}), 0, 0, {{1, 0, 0, 1, 1, 1}, {3, 0, 0, 1, 1, 1}}},
        {"a game of 1..49 named: numbers never drawn weigh",
         HistoryOf({{1, 2}, {2, 3}}, 49),
         std::nullopt,
         2,
         {{2, 2, 0, 100, 1, 1}, {49, 0, 2, 1, 100, 100}, {50, 0, 2, 0, 0, 0}}},
        {"no draws", DrawHistory{}, std::nullopt, 0, {{1, 0, 0, 0, 0, 0}, {52, 0, 0, 0, 0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HistoryWeights weights = WeighHistory(row.history, row.last);
        EXPECT_EQ(weights.Used, row.used);
        // Only the numbers listed are checked, so a row needs to name just those that show its
        // rule.
        for (const Counted& c : row.expected) ExpectCounted(weights, c);
    }
}

}  // namespace
}  // namespace ballwise
