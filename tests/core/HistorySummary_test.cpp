// The summary of a history read, as the CLI and the dialog both show it.
#include "HistorySummary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ballwise {
namespace {

// Each row runs the whole path from bytes to draws, weights and one line of text, and compares
// that line in full, so a changed comma or a plural such as "1 line" against "6 lines" fails here.
TEST(HistorySummary, SaysWhatWasReadAndSkipped) {
    struct Row {
        const char* name;
        std::string bytes;
        HistoryOptions options;
        std::optional<int> last;
        std::string line;
    };
    // Without N the range ends at the highest ball read, so draws 1 2 and 3 4 give 1..4. In the
    // day-first row the 13 of 13.5.2024 cannot be a month, which settles 4.5.2024 as 4 May. A line
    // holding only a date gives it to the draw below and is not counted as skipped. At most five
    // skipped lines are named before the ellipsis. The second-pool rows sit on both sides of the
    // 60% bound: the highest ball is 46, 60% of it is 27.6, so a 6th ball reaching 12 warns and
    // one reaching 28 does not.
    const Row rows[] = {
        {"dated, one field of balls, a header",
         "Draw Date,Winning Numbers\n12/14/2024,\"07 08 19 27 43\"\n12/11/2024,\"12 27 30 37 "
         "44\"\n",
         {.K = 5},
         std::nullopt,
         "2 draws from 2024-12-11 to 2024-12-14, dates as MM/DD/YYYY, 5 balls a draw from field "
         "2, numbers 1..44, all used, skipped 1 line without 5 balls (line 1)"},
        {"the last draws used, and the game named",
         "1 2\n3 4\n5 6\n",
         {.K = 2, .N = 49},
         2,
         "3 draws, no dates, 2 balls a draw from fields 1 to 2, numbers 1..49, last 2 used"},
        {"more than there are is all of them",
         "1 2\n3 4\n",
         {.K = 2},
         100,
         "2 draws, no dates, 2 balls a draw from fields 1 to 2, numbers 1..4, all used"},
        {"dates in words as written, day first of one digit",
         "16-Dec-2023;1;2\n4.5.2024\nx;3;4\n",
         {.K = 2},
         std::nullopt,
         "2 draws from 2023-12-16 to 2024-05-04, dates as 16-Dec-2023, 2 balls a draw from "
         "fields 2 to 3, numbers 1..4, all used"},
        {"day first of one digit",
         "4.5.2024;1;2\n13.5.2024;3;4\n",
         {.K = 2},
         std::nullopt,
         "2 draws from 2024-05-04 to 2024-05-13, dates as DD.M.YYYY, 2 balls a draw from fields "
         "2 to 3, numbers 1..4, all used"},
        {"year first of one digit",
         "2023-12-30;1;2\n2024-1-5;3;4\n",
         {.K = 2},
         std::nullopt,
         "2 draws from 2023-12-30 to 2024-01-05, dates as YYYY-M-D, 2 balls a draw from fields "
         "2 to 3, numbers 1..4, all used"},
        {"the time of day left out of the form",
         "2023-12-16T20:00:00Z;1;2\n16.12.2023 20:00;3;4\n",
         {.K = 2},
         std::nullopt,
         "2 draws from 2023-12-16 to 2023-12-16, dates as DD.MM.YYYY, 2 balls a draw from fields "
         "2 to 3, numbers 1..4, all used"},
        {"compact and year-first dates",
         "20240105,1,2\n",
         {.K = 2},
         std::nullopt,
         "1 draw from 2024-01-05 to 2024-01-05, dates as YYYYMMDD, 2 balls a draw from fields 2 "
         "to 3, numbers 1..2, all used"},
        {"more skipped lines than are named",
         "x\n1 2\nx\nx\nx\nx\nx\n",
         {.K = 2},
         std::nullopt,
         "1 draw, no dates, 2 balls a draw from fields 1 to 2, numbers 1..2, all used, skipped 6 "
         "lines without 2 balls (lines 1, 3, 4, 5, 6, \u2026)"},
        {"a header of numbers held its balls",
         "Date,1,2\n2024-01-05,3,4\n2024-01-06,5,6\n",
         {.K = 2},
         std::nullopt,
         "2 draws from 2024-01-05 to 2024-01-06, dates as YYYY-MM-DD, 2 balls a draw from fields "
         "2 to 3, numbers 1..6, all used, skipped 1 line (line 1)"},
        {"a second pool's ball taken for the 6th",
         "1 20 30 40 45 3\n2 21 31 41 46 12\n",
         {.K = 6},
         std::nullopt,
         "2 draws, no dates, 6 balls a draw from fields 1 to 6, numbers 1..46, all used; the 6th "
         "ball never exceeds 12: a second pool? Try 5 balls a draw"},
        {"no warning above 60%",
         "1 20 30 40 45 3\n2 21 31 41 46 28\n",
         {.K = 6},
         std::nullopt,
         "2 draws, no dates, 6 balls a draw from fields 1 to 6, numbers 1..46, all used"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Read directly, not through HistoryState::Read, which would raise a highest number below
        // 7 to 7 and change the rows that expect 1..4 or 1..2.
        const DrawHistory history = ReadDrawHistory(row.bytes, row.options);
        // An empty last weighs all draws, and so does one above their number: 100 with two draws
        // reads "all used".
        EXPECT_EQ(HistorySummaryLine(history, WeighHistory(history, row.last)), row.line);
    }
}

TEST(HistorySummary, WarningsFollowThePhrases) {
    const DrawHistory history =
        ReadDrawHistory("2024-01-01 1 5\nx 2 6\n2024-01-08 3 7\n2024-01-08 3 7\n", {.K = 2});
    // The warnings come after a semicolon each, behind the comma-separated phrases, and name lines
    // by their place in the text, counted from 1.
    EXPECT_EQ(HistorySummaryLine(history, WeighHistory(history)),
              "3 draws from 2024-01-01 to 2024-01-08, dates as YYYY-MM-DD, 2 balls a draw from "
              "fields 2 to 3, numbers 1..7, all used; 1 draw without a date (line 2), kept between "
              "its neighbours; left out 1 repeated draw (line 4)");
}

TEST(BeyondGameText, NamesTheSettingOfTheGame) {
    const std::string bytes = "45 1\n49 2\n";
    // The game named ends at 45, so the 49 on the second line lies beyond it, and the message
    // quotes both numbers.
    const DrawHistory named = ReadDrawHistory(bytes, {.K = 2, .N = 45});
    EXPECT_EQ(BeyondGameText(named, "f.txt"), "f.txt holds balls up to 49, above -n 45");
    // The third argument replaces the default "-n" with the dialog's own label, so the same
    // history can be explained in the terms of either front end.
    EXPECT_EQ(BeyondGameText(named, "f.txt", kDialogNumbersSetting),
              "f.txt holds balls up to 49, above \"Numbers 1 to\" 45");
    // With no N there is no setting to name. The 59 is then held against 52, the highest number
    // that is weighed.
    const DrawHistory beyond = ReadDrawHistory("45 1\n59 2\n", {.K = 2});
    EXPECT_EQ(BeyondGameText(beyond, "f.txt"),
              "f.txt holds balls up to 59; Ballwise weighs the numbers 1 to 52");
}

}  // namespace
}  // namespace ballwise
