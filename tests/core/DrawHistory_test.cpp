// The draw-history reader, table by table: line ends, comments, fields, the header, balls,
// column ranges and the order of draws; then the counts and the three kinds of weights.
#include "DrawHistory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace ballwise {
namespace {

using namespace std::string_literals;

// A draw as "2024-01-05 3 11 17", or "3 11 17" without a date; balls ascending.
std::string DrawText(const Draw& draw) {
    std::string text;
    if (draw.Date) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", draw.Date->Year, draw.Date->Month,
                      draw.Date->Day);
        text = date;
    }
    for (int n = 0; n < 64; ++n) {
        if (!(draw.Balls >> n & 1u)) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

std::vector<std::string> DrawTexts(const DrawHistory& history) {
    std::vector<std::string> texts;
    for (const Draw& draw : history.Draws) texts.push_back(DrawText(draw));
    return texts;
}

struct ReadRow {
    const char* name;
    std::string bytes;
    std::vector<std::string> draws;  // oldest first
    HistoryOptions options = {};
    bool dated = false;
};

void CheckReads(std::span<const ReadRow> rows) {
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawHistory history = ReadDrawHistory(row.bytes, row.options);
        EXPECT_EQ(DrawTexts(history), row.draws);
        EXPECT_EQ(history.DatedOrder, row.dated);
    }
}

HistoryOptions Columns(int from, int to) {
    return {.Columns = ColumnRange{from, to}};
}

const HistoryOptions kNewestFirst{.NewestFirst = true};

TEST(ReadDrawHistory, LineEnds) {
    const ReadRow rows[] = {
        {"LF", "1 2\n3 4\n", {"1 2", "3 4"}},
        {"CR LF", "1 2\r\n3 4\r\n", {"1 2", "3 4"}},
        {"lone CR", "1 2\r3 4\r", {"1 2", "3 4"}},
        {"no line end after the last line", "1 2\n3 4", {"1 2", "3 4"}},
        {"CR CR LF is a lone CR, then CR LF", "1\r\r\n2\n\r3", {"1", "2", "3"}},
        {"LF CR is two line ends", "1\n\r2", {"1", "2"}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "12 5",
         {"5 12"}},
        {"byte-order mark before a comment", "\xEF\xBB\xBF# 1 2\n3 4", {"3 4"}},
        {"byte-order mark only at the start",
         "1\n\xEF\xBB\xBF"
         "2 3",
         {"1", "3"}},
        {"empty", "", {}},
        {"line ends only", "\n\r\n\r", {}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Comments) {
    const ReadRow rows[] = {
        {"hash first", "# 1 2 3\n4 5", {"4 5"}},
        {"after spaces and tabs", " \t # 1 2\n4", {"4"}},
        {"hash after a field is a field", "1 # 2", {"1 2"}},
        {"tested before quotes go", "\"#\" 1 2", {"1 2"}},
        {"hash after a comma is a field", ",# 1", {}},
        {"a comment is not the header", "# results\nBall 1 Ball 2\n3 4", {"3 4"}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Fields) {
    const ReadRow rows[] = {
        {"spaces", "1 2 3", {"1 2 3"}},
        {"runs of spaces", "   1    2  3   ", {"1 2 3"}},
        {"commas", "1,2,3", {"1 2 3"}},
        {"semicolons", "1;2;3", {"1 2 3"}},
        {"tabs", "1\t2\t3", {"1 2 3"}},
        {"separators mixed", "1;2,3\t4", {"1 2 3 4"}},
        {"separated fields trimmed of spaces", " 1 , 2 ,3 ", {"1 2 3"}},
        {"a space inside a separated field", "1 2,3", {"3"}},
        {"only spaces trimmed", "1,\v2,3\f", {"1"}},
        {"only spaces split", "1\v2 3", {"3"}},
        {"quotes removed", "\"1\",\"2\",\"3\"", {"1 2 3"}},
        {"quotes removed inside a field", "1\"2\" 4\"\"", {"4 12"}},
        {"a quoted separator still cuts", "\"1,2\"", {"1 2"}},
        {"quotes only", "\"\"\"", {}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Header) {
    const ReadRow rows[] = {
        {"names of columns",
         "Draw Date,Ball 1,Ball 2\n2024-01-05,3,4",
         {"2024-01-05 3 4"},
         {},
         true},
        {"words and numbers", "Ball 1 Ball 2 Ball 3\n4 5 6", {"4 5 6"}},
        {"numbers as column names", "Date,1,2,3,4,5,6\n7,8", {"7 8"}},
        {"a year makes a draw", "Sat 05 Jan 2024, 3, 11, 17", {"3 11 17"}},
        {"a draw number makes a draw", "Draw 123 4 5", {"4 5"}},
        {"a date field makes a draw", "Drawn 2024-01-05 1 2", {"2024-01-05 1 2"}, {}, true},
        {"no letter makes a draw", "1 2 3\n4", {"1 2 3", "4"}},
        {"letters are ASCII only", "\xC3\xA9 1 2", {"1 2"}},
        {"only the first line", "1 2\nBall 3 Ball 4", {"1 2", "3 4"}},
        {"after blank lines", "\n   \n\t\n\"\"\nBall 1 Ball 2\n3", {"3"}},
        {"a first line without balls takes its place", "0,0\nBall 1 Ball 2", {"1 2"}},
        {"digits meet where quotes went", "N 1\"\"23 4", {"4"}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Balls) {
    const ReadRow rows[] = {
        {"range ends", "0 1 52 53 99", {"1 52"}},
        {"one or two digits", "05 007 100 9", {"5 9"}},
        {"signs, points and letters", "9\n+5 -5 5.0 5a 7", {"9", "7"}},
        {"written twice counts once", "3 3 4 3", {"3 4"}},
        {"dates and draw numbers ignored",
         "1234 2024-01-05 05.01.2024 9",
         {"2024-01-05 9"},
         {},
         true},
        {"non-ASCII digits ignored", "\xEF\xBC\x91 2", {"2"}},
        {"a line without balls is no draw", "1\nfoo bar\n0 53\n2", {"1", "2"}},
        {"no draw at all", "Ball 1 Ball 2\nfoo\n0", {}},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, ColumnRange) {
    const ReadRow rows[] = {
        {"leaves out a draw number and a bonus ball",
         "1,2024-01-05,5,6,7,8",
         {"2024-01-05 5 6 7"},
         Columns(3, 5),
         true},
        {"a date counts in any column", "2024-01-05,1,2", {"2024-01-05 2"}, Columns(3, 3), true},
        {"empty fields keep their place", "1,,5,7", {"5"}, Columns(3, 3)},
        {"leading spaces make no field", "  10  20  30 ", {"20 30"}, Columns(2, 3)},
        {"beyond the fields", "1 2", {}, Columns(3, 9)},
        {"the header does not depend on it", "Ball 1 Ball 2\n3 4", {"4"}, Columns(2, 2)},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Dates) {
    const ReadRow rows[] = {
        {"dashes", "2024-01-05 1", {"2024-01-05 1"}, {}, true},
        {"slashes", "2024/12/31 1", {"2024-12-31 1"}, {}, true},
        {"separators differ", "2024-01/05 1", {"1"}},
        {"month 00", "2024-00-10 1", {"1"}},
        {"month 13", "2024-13-10 1", {"1"}},
        {"day 00", "2024-01-00 1", {"1"}},
        {"day 32", "2024-01-32 1", {"1"}},
        {"day 31 in any month", "2023-02-31 1", {"2023-02-31 1"}, {}, true},
        {"year 0000", "0000-01-01 1", {"0000-01-01 1"}, {}, true},
        {"part of a field", "x2024-01-05 2024-01-055 1", {"1"}},
        {"short parts", "2024-1-05 24-01-05 1", {"1"}},
        {"the first date of a line", "2024-01-05 2023-06-01 1", {"2024-01-05 1"}, {}, true},
        {"quoted and trimmed", "\" 2024-01-05 \",1", {"2024-01-05 1"}, {}, true},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, Order) {
    const ReadRow rows[] = {
        {"undated in file order", "1\n2\n3", {"1", "2", "3"}},
        {"undated newest first", "1\n2\n3", {"3", "2", "1"}, kNewestFirst},
        {"dated oldest first",
         "2024-01-01 1\n2024-01-08 2",
         {"2024-01-01 1", "2024-01-08 2"},
         {},
         true},
        {"dated newest first",
         "2024-01-08 2\n2024-01-01 1",
         {"2024-01-01 1", "2024-01-08 2"},
         {},
         true},
        {"dates overrule the user's order",
         "2024-01-01 1\n2024-01-08 2",
         {"2024-01-01 1", "2024-01-08 2"},
         kNewestFirst,
         true},
        {"sorted by year, month, day",
         "2024-02-01 1\n2023-12-31 2\n2024-01-15 3",
         {"2023-12-31 2", "2024-01-15 3", "2024-02-01 1"},
         {},
         true},
        {"one date in an oldest-first file keeps file order",
         "2024-01-01 3\n2024-01-01 4\n2024-01-08 5",
         {"2024-01-01 3", "2024-01-01 4", "2024-01-08 5"},
         {},
         true},
        {"one date in a newest-first file comes reversed",
         "2024-01-08 5\n2024-01-01 3\n2024-01-01 4",
         {"2024-01-01 4", "2024-01-01 3", "2024-01-08 5"},
         {},
         true},
        {"first and last of one date: not reversed",
         "2024-01-05 1\n2024-01-01 2\n2024-01-05 3",
         {"2024-01-01 2", "2024-01-05 1", "2024-01-05 3"},
         {},
         true},
        {"one draw without a date: file order",
         "2024-01-08 2\n1\n2024-01-01 3",
         {"2024-01-08 2", "1", "2024-01-01 3"}},
        {"one draw without a date: newest first",
         "2024-01-08 2\n1\n2024-01-01 3",
         {"2024-01-01 3", "1", "2024-01-08 2"},
         kNewestFirst},
        {"dates on lines without balls do not count",
         "2024-01-08 2\n2024-01-01\n2023-01-01 0\n2024-01-01 3",
         {"2024-01-01 3", "2024-01-08 2"},
         {},
         true},
        {"no draws: no order from dates", "2024-01-01\n2024-01-02 0", {}, {}, false},
    };
    CheckReads(rows);
}

TEST(ReadDrawHistory, HighestIsTheLargestBallOfAnyDraw) {
    struct Row {
        const char* name;
        std::string bytes;
        int highest;
        HistoryOptions options = {};
    };
    const Row rows[] = {
        {"anywhere in the file", "1 2\n3 49\n4", 49},
        {"not the header's", "Ball 50 Ball 51\n1 2 9\n3 4", 9},
        {"not a field outside the columns", "1,2,40", 2, Columns(1, 2)},
        {"not a number that is no ball", "3 53 1000", 3},
        {"the whole game", "52 1", 52},
        {"no draws", "Ball 1\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadDrawHistory(row.bytes, row.options).Highest, row.highest);
    }
}

// Per number: (number, drawn, gap, hot, cold, overdue).
struct Counted {
    int number, drawn, gap, hot, cold, overdue;
};

void ExpectCounted(const HistoryWeights& weights, const Counted& c) {
    SCOPED_TRACE("number " + std::to_string(c.number));
    const int i = c.number - 1;
    EXPECT_EQ(weights.Drawn[i], c.drawn);
    EXPECT_EQ(weights.Gap[i], c.gap);
    EXPECT_EQ(weights.Hot[i], c.hot);
    EXPECT_EQ(weights.Cold[i], c.cold);
    EXPECT_EQ(weights.Overdue[i], c.overdue);
}

// One line per draw, oldest first.
std::string Lines(const std::vector<std::string>& draws) {
    std::string text;
    for (const auto& d : draws) text += d + "\n";
    return text;
}

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line + "\n";
    return text;
}

TEST(WeighHistory, WorkedExample) {
    const DrawHistory history = ReadDrawHistory("1 2 3\n2 3 4\n3 4 5\n");
    ASSERT_EQ(history.Highest, 5);
    const HistoryWeights weights = WeighHistory(history);
    EXPECT_EQ(weights.Used, 3);
    const Counted expected[] = {
        {1, 1, 2, 33, 100, 100}, {2, 2, 1, 67, 50, 50}, {3, 3, 0, 100, 1, 1},
        {4, 2, 0, 67, 50, 1},    {5, 1, 0, 33, 100, 1},
    };
    for (const Counted& c : expected) ExpectCounted(weights, c);
    for (int n = 6; n <= kNumbers; ++n) ExpectCounted(weights, {n, 0, 3, 0, 0, 0});

    EXPECT_EQ(weights.Weights(HistoryMode::Hot), weights.Hot);
    EXPECT_EQ(weights.Weights(HistoryMode::Cold), weights.Cold);
    EXPECT_EQ(weights.Weights(HistoryMode::Overdue), weights.Overdue);
}

TEST(WeighHistory, Table) {
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<int> last;
        int used;
        std::vector<Counted> expected;
    };
    const Row rows[] = {
        {"halves round up in hot",
         Lines({"1 2 3", "1 3", "1 3", "1 3", "1", "1", "1", "1"}),
         std::nullopt,
         8,
         {{1, 8, 0, 100, 1, 1}, {2, 1, 7, 13, 100, 100}, {3, 4, 4, 50, 57, 57}}},
        {"halves round up in cold and overdue",
         Lines({"1 2 3", "1 3", "1 3", "1 3", "1 3", "1 3", "1 3", "1 3", "1"}),
         std::nullopt,
         9,
         {{1, 9, 0, 100, 1, 1}, {2, 1, 8, 11, 100, 100}, {3, 8, 1, 89, 13, 13}}},
        {"rounding to 0 still gives 1",
         "1 2\n" + Repeat("1", 200),
         std::nullopt,
         201,
         {{1, 201, 0, 100, 1, 1}, {2, 1, 200, 1, 100, 100}}},
        {"all drawn alike",
         "1 2 3\n1 2 3\n",
         std::nullopt,
         2,
         {{1, 2, 0, 100, 1, 1}, {3, 2, 0, 100, 1, 1}, {4, 0, 2, 0, 0, 0}}},
        {"the last draws, within the game of the whole file",
         "51\n1 2 3\n2 3 4\n3 4 5\n",
         3,
         3,
         {{1, 1, 2, 33, 67, 67},
          {3, 3, 0, 100, 1, 1},
          {5, 1, 0, 33, 67, 1},
          {6, 0, 3, 1, 100, 100},
          {51, 0, 3, 1, 100, 100},
          {52, 0, 3, 0, 0, 0}}},
        {"more than there are", "1 2 3\n2 3 4\n3 4 5\n", 100, 3, {{1, 1, 2, 33, 100, 100}}},
        {"none of them", "1 2\n3\n", 0, 0, {{1, 0, 0, 1, 1, 1}, {3, 0, 0, 1, 1, 1}}},
        {"no draws", "", std::nullopt, 0, {{1, 0, 0, 0, 0, 0}, {52, 0, 0, 0, 0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HistoryWeights weights = WeighHistory(ReadDrawHistory(row.bytes), row.last);
        EXPECT_EQ(weights.Used, row.used);
        for (const Counted& c : row.expected) ExpectCounted(weights, c);
    }
}

}  // namespace
}  // namespace ballwise
