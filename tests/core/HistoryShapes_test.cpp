// One row per shape of result file that lotteries publish and players write, each a small
// file written for the test: the draws it holds in their true order (oldest first), what gave
// that order, and the warnings the summary shows about the reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawHistory.h"
#include "HistorySummary.h"

namespace ballwise {
namespace {

// "2024-01-05 3 11 17", or "3 11 17" without a date; balls ascending.
std::string DrawText(const Draw& draw) {
    // An undated draw starts from empty text, so its first ball gets no leading space. This is how
    // a row shows that a draw was kept but its date was not: "2 6 10" instead of "2020-02-05 2 6
    // 10".
    std::string text = draw.Dated() ? DateText(draw.Date) : std::string();
    // Counting upwards sorts the balls whatever their order in the file: 2;21;17;3;43 becomes "2 3
    // 17 21 43".
    for (int n = 1; n <= kNumbers; ++n) {
        if (!draw.Holds(n)) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

// Rows are filled by position, so a row can stop after its draws when it expects order by dates
// and no warnings. A refused row has to spell out the order and the empty warnings to reach its
// last field.
struct ShapeRow {
    const char* name;
    std::string text;
    int k;
    std::vector<std::string> draws;  // oldest first
    HistoryOrder order = HistoryOrder::Dates;
    std::vector<std::string> warnings = {};
    int beyond = 0;  // the largest ball of a refused file
};

// Reads each row's text with its K and compares the result as text, one string a draw. Comparing
// whole vectors catches a missing, extra or misplaced draw alike, and since the checks are
// EXPECTs, a failing row does not stop the rows after it.
void CheckShapes(std::span<const ShapeRow> rows) {
    for (const ShapeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawHistory history = ReadDrawHistory(row.text, {.K = row.k});
        // Checked for accepted rows too: their default of 0 means that no ball was reported beyond
        // the numbers.
        EXPECT_EQ(history.Beyond, row.beyond);
        std::vector<std::string> draws;
        for (const Draw& draw : history.Draws) draws.push_back(DrawText(draw));
        EXPECT_EQ(draws, row.draws);
        // A refused file is checked for its largest ball and its draws only. The order and
        // warnings written in such a row are never compared.
        if (row.beyond != 0) continue;
        EXPECT_EQ(history.Order, row.order);
        EXPECT_EQ(HistoryWarnings(history), row.warnings);
    }
}

TEST(HistoryShapes, OrderFromTheDatedDraws) {
    const ShapeRow rows[] = {
        {"a misspelt date in a newest-first file",
         "Date,B1,B2,B3\nFebruary 12, 2020,1,5,9\nFebraury 5, 2020,2,6,10\n"
         "January 29, 2020,3,7,11\nJanuary 22, 2020,4,8,12\n",
         3,
         {"2020-01-22 4 8 12", "2020-01-29 3 7 11", "2 6 10", "2020-02-12 1 5 9"},
         HistoryOrder::Dates,
         {"1 draw without a date (line 3), kept between its neighbours"}},
        {"a blank date in a newest-first file",
         "2020-02-12;1;5;9\n;2;6;10\n2020-01-29;3;7;11\n",
         3,
         {"2020-01-29 3 7 11", "2 6 10", "2020-02-12 1 5 9"},
         HistoryOrder::Dates,
         {"1 draw without a date (line 2), kept between its neighbours"}},
        {"a typo in a year among draws of 2012",
         "March 3, 2012,1,5,9\nMarch 10, 2012,2,6,10\nSeptember 15, 2021,3,7,11\n"
         "March 17, 2012,4,8,12\nMarch 24, 2012,13,14,15\n",
         3,
         {"2012-03-03 1 5 9", "2012-03-10 2 6 10", "3 7 11", "2012-03-17 4 8 12",
          "2012-03-24 13 14 15"},
         HistoryOrder::Dates,
         {"1 date out of line with its neighbours (line 3), kept in place"}},
        {"a block pasted out of order",
         "2024-01-01 1 5\n2024-01-08 2 6\n2024-01-29 3 7\n2024-02-05 4 8\n2024-01-15 9 10\n"
         "2024-01-22 11 12\n2024-02-12 13 14\n",
         2,
         {"2024-01-01 1 5", "2024-01-08 2 6", "2024-01-15 9 10", "2024-01-22 11 12",
          "2024-01-29 3 7", "2024-02-05 4 8", "2024-02-12 13 14"},
         HistoryOrder::Dates,
         {"sorted by date: 2 lines out of order (lines 3, 4)"}},
        {"as many steps each way: sorted, undated draws staying behind theirs",
         "2024-02-05 1 5\nx 2 6\n2024-01-29 3 7\n2024-01-01 4 8\ny 9 10\n2024-01-08 11 12\n"
         "2024-01-15 13 14\n",
         2,
         {"2024-01-01 4 8", "9 10", "2024-01-08 11 12", "2024-01-15 13 14", "2024-01-29 3 7",
          "2024-02-05 1 5", "2 6"},
         HistoryOrder::File,
         {"2 draws without a date (lines 2, 5), kept between their neighbours",
          "sorted by date: 2 lines out of order (lines 1, 3)"}},
        {"a draw written twice",
         "2024-01-01,1,5\n2024-01-08,2,6\n2024-01-08,2,6\n2024-01-15,3,7\n",
         2,
         {"2024-01-01 1 5", "2024-01-08 2 6", "2024-01-15 3 7"},
         HistoryOrder::Dates,
         {"left out 1 repeated draw (line 3)"}},
        {"two draws of one date are two draws",
         "2024-01-01,1,5\n2024-01-08,2,6\n2024-01-08,3,7\n",
         2,
         {"2024-01-01 1 5", "2024-01-08 2 6", "2024-01-08 3 7"}},
        {"undated lines are never repeats",
         "1 5\n1 5\n2 6\n",
         2,
         {"1 5", "1 5", "2 6"},
         HistoryOrder::File},
        {"a falling draw number orders undated draws",
         "105 1 5 9\n104 2 6 10\n103 3 7 11\n102 4 8 12\n101 13 14 15\n",
         3,
         {"13 14 15", "4 8 12", "3 7 11", "2 6 10", "1 5 9"},
         HistoryOrder::Counter},
    };
    CheckShapes(rows);
}

// Each form has to give the right day and also leave the balls alone, since the parts of a date
// are often numbers that could be balls. Most of the files are written newest first, so the
// expected draws stand in reverse.
TEST(HistoryShapes, DateForms) {
    // In 16/12/23 the 16 can be no month, so the day comes first; in 12/16/23 it is the month.
    // Two-digit years turn at 69: 68 gives 2068 and 69 gives 1969, which puts the last line of
    // that file first. Month names match with or without accents and in either case, as "déc.",
    // "DÉC" and "fevrier" show. 2023-02-29 does not exist, so its draw stays undated between its
    // neighbours; with several such dates the warning lists all their lines but quotes only the
    // first date.
    const ShapeRow rows[] = {
        {"ordinal days",
         "16th December 2023 1 5 9\n9th December 2023 2 6 10\n2nd December 2023 3 7 11\n",
         3,
         {"2023-12-02 3 7 11", "2023-12-09 2 6 10", "2023-12-16 1 5 9"}},
        {"a weekday and commas in a line split by spaces",
         "Saturday, March 23rd, 2024    3 - 6 - 10 - 14 - 15 - 27\n"
         "Wednesday, March 20th, 2024    1 - 2 - 12 - 30 - 31 - 40\n",
         6,
         {"2024-03-20 1 2 12 30 31 40", "2024-03-23 3 6 10 14 15 27"}},
        {"a weekday with commas in a line split by commas",
         "Saturday, March 23, 2024,3,6,10\nWednesday, March 20, 2024,1,2,12\n",
         3,
         {"2024-03-20 1 2 12", "2024-03-23 3 6 10"}},
        {"a German weekday abbreviated",
         "Sa., 16.12.2023;1;5;9\nMi., 13.12.2023;2;6;10\n",
         3,
         {"2023-12-13 2 6 10", "2023-12-16 1 5 9"}},
        {"two-digit years with slashes",
         "16/12/23;1;5;9\n13/12/23;2;6;10\n",
         3,
         {"2023-12-13 2 6 10", "2023-12-16 1 5 9"}},
        {"two-digit years with points, before 1969",
         "16.12.68;1;5;9\n13.12.68;2;6;10\n01.12.69;3;7;11\n",
         3,
         {"1969-12-01 3 7 11", "2068-12-13 2 6 10", "2068-12-16 1 5 9"}},
        {"two-digit years month first",
         "12/16/23,1,5,9\n12/13/23,2,6,10\n",
         3,
         {"2023-12-13 2 6 10", "2023-12-16 1 5 9"}},
        {"a time after T",
         "2023-12-16T20:00:00,1,5,9\n2023-12-13T20:00:00Z,2,6,10\n2023-12-09T20:00,3,7,11\n",
         3,
         {"2023-12-09 3 7 11", "2023-12-13 2 6 10", "2023-12-16 1 5 9"}},
        {"a time after a space",
         "2023-12-16 20:00,1,5,9\n2023-12-13 20:00:00,2,6,10\n",
         3,
         {"2023-12-13 2 6 10", "2023-12-16 1 5 9"}},
        {"German month names",
         "16 Dez 2023;1;5;9\n13 Dez 2023;2;6;10\n29 Nov 2023;3;7;11\n1. März 2023;4;8;12\n",
         3,
         {"2023-03-01 4 8 12", "2023-11-29 3 7 11", "2023-12-13 2 6 10", "2023-12-16 1 5 9"}},
        {"French month names with accents and points",
         "18 déc. 2023;1;5;9\n11 DÉC 2023;2;6;10\n6 août 2023;3;7;11\n2 fevrier 2023;4;8;12\n",
         3,
         {"2023-02-02 4 8 12", "2023-08-06 3 7 11", "2023-12-11 2 6 10", "2023-12-18 1 5 9"}},
        {"Spanish, Italian, Dutch and Portuguese month names",
         "10 dic 2023;1;5;9\n10 giu 2023;2;6;10\n10 mei 2023;3;7;11\n10 out 2022;4;8;12\n",
         3,
         {"2022-10-10 4 8 12", "2023-05-10 3 7 11", "2023-06-10 2 6 10", "2023-12-10 1 5 9"}},
        {"a day, a month name and a year in three fields",
         "21,Oct,2011,1,5,9\n18,Oct,2011,2,6,10\n14,Oct,2011,3,7,11\n",
         3,
         {"2011-10-14 3 7 11", "2011-10-18 2 6 10", "2011-10-21 1 5 9"}},
        {"a weekday, a month name, a day and a year in four fields",
         "Tue.,Feb,4,1992,1,5,9\nSat.,Feb,1,1992,2,6,10\nTue.,Jan,28,1992,3,7,11\n",
         3,
         {"1992-01-28 3 7 11", "1992-02-01 2 6 10", "1992-02-04 1 5 9"}},
        {"month, day and year of numbers in three fields",
         "Month,Day,Year,B1,B2,B3\n10,24,2017,1,5,9\n10,21,2017,2,6,10\n10,17,2017,3,7,11\n",
         3,
         {"2017-10-17 3 7 11", "2017-10-21 2 6 10", "2017-10-24 1 5 9"}},
        {"year, month and day of numbers in three fields",
         "2017,10,24,1,5,9\n2017,10,21,2,6,10\n2017,10,17,3,7,11\n",
         3,
         {"2017-10-17 3 7 11", "2017-10-21 2 6 10", "2017-10-24 1 5 9"}},
        {"a date that is no day of the calendar keeps its draw",
         "2023-02-28,1,5,9,20,33,41\n2023-02-29,19,22,33,37,45,49\n2023-03-01,2,6,10,21,34,42\n",
         6,
         {"2023-02-28 1 5 9 20 33 41", "19 22 33 37 45 49", "2023-03-01 2 6 10 21 34 42"},
         HistoryOrder::Dates,
         {"1 date that is no day of the calendar (line 2: 2023-02-29)"}},
        {"a month 13 and an April 31st are no days either",
         "2024-13-01;1;5\n31/04/2024;2;6\n2024-05-01;3;7\n2024-05-08;4;8\n",
         2,
         {"1 5", "2 6", "2024-05-01 3 7", "2024-05-08 4 8"},
         HistoryOrder::Dates,
         {"2 dates that are no day of the calendar (lines 1, 2, the first 2024-13-01)"}},
    };
    CheckShapes(rows);
}

// Covers numbers that could pass for dates. Taking the wrong field would change the dates or the
// order, or use up balls as the month and day.
TEST(HistoryShapes, DateField) {
    const ShapeRow rows[] = {
        {"a draw number that looks like a date",
         "20200105;VENDREDI;18/12/2020;;2;21;17;3;43\n20200104;MARDI;15/12/2020;;8;1;33;20;4\n"
         "20200103;VENDREDI;11/12/2020;;9;14;5;30;26\n20200102;MARDI;08/12/2020;;45;6;11;28;7\n"
         "20200101;VENDREDI;04/12/2020;;10;40;19;35;12\n",
         5,
         {"2020-12-04 10 12 19 35 40", "2020-12-08 6 7 11 28 45", "2020-12-11 5 9 14 26 30",
          "2020-12-15 1 4 8 20 33", "2020-12-18 2 3 17 21 43"}},
        {"a jackpot that looks like a date",
         "2024-01-13,1,5,9,3000000\n2024-01-10,2,6,10,20841014\n2024-01-06,3,7,11,1500000\n",
         3,
         {"2024-01-06 3 7 11", "2024-01-10 2 6 10", "2024-01-13 1 5 9"}},
        {"a draw number is never the year of a split date",
         "1954,3,11,17,22,30,41\n1953,1,9,12,28,33,46\n1952,5,7,19,24,36,44\n"
         "1951,2,8,15,27,31,45\n1950,4,6,13,25,38,49\n",
         6,
         {"4 6 13 25 38 49", "2 8 15 27 31 45", "5 7 19 24 36 44", "1 9 12 28 33 46",
          "3 11 17 22 30 41"},
         HistoryOrder::Counter},
        {"a code of four digits before the balls is no year",
         "6490,3,11,17,22,30,41\n6490,1,9,12,28,33,46\n6490,5,7,19,24,36,44\n",
         6,
         {"3 11 17 22 30 41", "1 9 12 28 33 46", "5 7 19 24 36 44"},
         HistoryOrder::File},
        {"dates by the day as the only dates are no draw number",
         "20240101,1,5,9\n20240102,2,6,10\n20240103,3,7,11\n20240104,4,8,12\n20240105,13,14,15\n",
         3,
         {"2024-01-01 1 5 9", "2024-01-02 2 6 10", "2024-01-03 3 7 11", "2024-01-04 4 8 12",
          "2024-01-05 13 14 15"}},
    };
    CheckShapes(rows);
}

// Which numbers of a line are balls depends on the whole file and not on one line, since a draw
// number or a bonus can lie within the range of the balls.
TEST(HistoryShapes, Balls) {
    // Seven numbers with K = 6 come out in three ways. A first field running 1, 2, 3 to 6 is a
    // draw number and is dropped. Seven rising numbers in every line are seven balls: the first
    // six are read and a warning suggests 7. When the last number breaks the rise, as 18 after 41
    // and 7 after 40 do, it is a bonus and there is no warning, although 50 after 44 in the middle
    // line would fit. A refused file reports the largest ball of all its lines, 69 here from the
    // second, and holds no draws.
    const ShapeRow rows[] = {
        {"a draw number in front",
         "1 7 24 29 32 34 48\n2 3 9 18 27 36 45\n3 1 12 13 25 38 41\n4 5 6 14 22 30 49\n"
         "5 2 10 21 33 40 44\n6 4 8 11 20 35 47\n",
         6,
         {"7 24 29 32 34 48", "3 9 18 27 36 45", "1 12 13 25 38 41", "5 6 14 22 30 49",
          "2 10 21 33 40 44", "4 8 11 20 35 47"},
         HistoryOrder::Counter},
        {"balls joined by bars",
         "2024-01-13,3|14|22|35|41,6\n2024-01-10,1|9|17|30|44,2\n",
         5,
         {"2024-01-10 1 9 17 30 44", "2024-01-13 3 14 22 35 41"}},
        {"a game beyond the numbers, its balls joined by bars",
         "10/24/2017,20|24|34|56|64,6,4X\n10/21/2017,1|14|25|38|69,9,2X\n",
         5,
         {},
         HistoryOrder::File,
         {},
         69},
        {"balls joined by slashes, four or more of them",
         "2024-01-13;3/14/22/35/41/49\n2024-01-10;1/9/17/30/44/48\n",
         6,
         {"2024-01-10 1 9 17 30 44 48", "2024-01-13 3 14 22 35 41 49"}},
        {"more balls a draw than K",
         "2024-01-13,3,9,14,22,35,41,48\n2024-01-10,1,8,17,30,33,44,50\n"
         "2024-01-06,2,5,19,27,36,40,46\n",
         6,
         {"2024-01-06 2 5 19 27 36 40", "2024-01-10 1 8 17 30 33 44", "2024-01-13 3 9 14 22 35 41"},
         HistoryOrder::Dates,
         {"lines hold 7 balls a draw (fields 2 to 8); read 6 of them: try 7 balls a draw"}},
        {"a bonus after sorted balls is no seventh ball",
         "2024-01-13,3,9,14,22,35,41,18\n2024-01-10,1,8,17,30,33,44,50\n"
         "2024-01-06,2,5,19,27,36,40,7\n",
         6,
         {"2024-01-06 2 5 19 27 36 40", "2024-01-10 1 8 17 30 33 44",
          "2024-01-13 3 9 14 22 35 41"}},
        {"twenty balls of 80",
         "2024-01-13,1,4,7,9,12,15,20,23,28,31,36,41,44,49,53,58,62,67,71,80\n"
         "2024-01-12,2,3,8,11,14,17,21,25,29,33,37,40,46,50,55,59,63,66,72,78\n",
         6,
         {},
         HistoryOrder::File,
         {},
         80},
    };
    CheckShapes(rows);
}

// The same three lines of seven rising numbers are read with K = 6 and K = 7, so only the K asked
// for can account for the different answers.
TEST(HistoryShapes, WarningsAboutK) {
    const DrawHistory sevenOfFifty =
        ReadDrawHistory("1,8,17,30,33,44,50\n2,5,19,27,36,40,46\n3,9,14,22,35,41,48\n", {.K = 6});
    EXPECT_TRUE(KMayBeWrong(sevenOfFifty));
    const DrawHistory asAsked =
        ReadDrawHistory("1,8,17,30,33,44,50\n2,5,19,27,36,40,46\n3,9,14,22,35,41,48\n", {.K = 7});
    EXPECT_FALSE(KMayBeWrong(asAsked));
    EXPECT_TRUE(HistoryWarnings(asAsked).empty());
    // The middle line has no date, which alone brings a warning in the rows above. KMayBeWrong
    // must therefore look at the kind of warning and not just at whether there is one.
    const DrawHistory undated =
        ReadDrawHistory("2024-01-05 1 2\nx 3 4\n2024-01-08 5 6\n", {.K = 2});
    EXPECT_FALSE(KMayBeWrong(undated)) << "a warning about dates is none about K";
}

}  // namespace
}  // namespace ballwise
