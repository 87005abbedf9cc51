// The layout step on its own, from cells read once: the counters, the date field, a date
// split over fields, the order of day and month and the ball position, for the game asked.
#include "DrawLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "DrawHistory.h"

namespace ballwise {
namespace {

// Each row's text is read into cells and laid out for the row's own k, and all the fields found
// are then held against the row.
TEST(FindLayout, FieldsOfEachKind) {
    struct Row {
        const char* name;
        std::string text;
        int k;
        // Fields count from 1, and 0 means none was found.
        int counter;
        bool falling;
        int dateField, splitDate;
        // Stays true where no date speaks against it; 12/13/2024 makes it false, since 13 cannot
        // be a month.
        bool dayFirst;
        // The number of cells before the first ball: 2 in "7,2024-01-05,1,5,9", after the counter
        // and the date.
        std::size_t position;
    };
    // The counter rows stand on both sides of two limits. One first column runs 1 to 10 and then
    // 12, so nine of its ten steps are 1; the next runs 1 to 8, 10, 11, 13, which leaves eight.
    // Five lines are enough for a counter, four are not.
    const Row rows[] = {
        {"a rising draw number before the date",
         "7,2024-01-05,1,5,9\n8,2024-01-08,2,6,10\n"
         "9,2024-01-12,3,7,11\n10,2024-01-15,4,8,12\n11,2024-01-19,13,14,15\n",
         3, 1, false, 2, 0, true, 2},
        {"a falling draw number after the balls",
         "05/01/2024;1;5;9;105\n08/01/2024;2;6;10;104\n"
         "12/01/2024;3;7;11;103\n15/01/2024;4;8;12;102\n19/01/2024;13;14;15;101\n",
         3, 5, true, 1, 0, true, 1},
        {"nine in ten steps are enough",
         "1 3 9\n2 14 10\n3 5 21\n4 16 12\n5 7 23\n6 18 14\n"
         "7 9 25\n8 20 16\n9 11 27\n10 22 18\n12 13 29\n",
         2, 1, false, 0, 0, true, 1},
        {"eight in ten are not",
         "1 3 9\n2 14 10\n3 5 21\n4 16 12\n5 7 23\n6 18 14\n"
         "7 9 25\n8 20 16\n10 11 27\n11 22 18\n13 15 29\n",
         2, 0, false, 0, 0, true, 0},
        {"fewer than five lines make no counter", "1 3 9\n2 4 10\n3 5 11\n4 6 12\n", 2, 0, false, 0,
         0, true, 0},
        {"a date split over three fields", "x,Oct,21,2011,1,5,9\nx,Oct,18,2011,2,6,10\n", 3, 0,
         false, 2, 2, true, 4},
        {"the field most draw lines date, not the first",
         "2024-01-06,1,5,9,2024-02-01\n"
         "x,2,6,10,2024-02-05\n2024-01-13,3,7,11,2024-02-08\n",
         3, 0, false, 5, 0, true, 1},
        {"month first from a second part above 12", "12/13/2024 1 2\n12/20/2024 3 4\n", 2, 0, false,
         1, 0, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HistoryLayout layout = FindLayout(ReadHistoryCells(row.text), row.k, {1, 1000});
        EXPECT_EQ(layout.CounterField, row.counter);
        EXPECT_EQ(layout.CounterFalling, row.falling);
        EXPECT_EQ(layout.DateField, row.dateField);
        EXPECT_EQ(layout.SplitDate, row.splitDate);
        EXPECT_EQ(layout.DayFirst, row.dayFirst);
        // Must hold before the next line dereferences it; a failure here ends the test, rows still
        // to come included.
        ASSERT_TRUE(layout.Position);
        EXPECT_EQ(*layout.Position, row.position);
    }
}

TEST(FindLayout, CellsReadOnceServeEveryGame) {
    const std::string text =
        "Date;B1;B2;B3;B4;B5;B6\n13.01.2024;3;9;14;22;35;41\n10.01.2024;1;8;17;30;33;44\n"
        "06.01.2024;2;5;19;27;36;40\n";
    // Read once, outside the loop, so that each k works from the same cells while the other call
    // starts again from the text.
    const HistoryCells cells = ReadHistoryCells(text);
    for (int k = kKLimit.min; k <= kKLimit.max; ++k) {
        SCOPED_TRACE(k);
        const DrawHistory once = ReadDrawHistory(cells, {.K = k});
        const DrawHistory fresh = ReadDrawHistory(text, {.K = k});
        // Equal sizes are needed before the loop below indexes both lists with one i.
        ASSERT_EQ(once.Draws.size(), fresh.Draws.size());
        for (std::size_t i = 0; i < once.Draws.size(); ++i) {
            EXPECT_EQ(once.Draws[i].Balls, fresh.Draws[i].Balls);
            EXPECT_EQ(once.Draws[i].Date, fresh.Draws[i].Date);
        }
        EXPECT_EQ(once.DateSample, fresh.DateSample);
    }
}

}  // namespace
}  // namespace ballwise
