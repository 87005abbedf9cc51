/*
 * Checks the wording of backtest reports on figures fixed in tables, so no draw file is read and
 * no statistics are worked out. Signed numbers and weight descriptions are checked on their own
 * first, then the summary lines that combine them with a verdict. The verdict is an input here:
 * these tests pin how it is worded, not how it is reached.
 */
#include "BacktestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ballwise::cli {
namespace {

TEST(BacktestText, SignedFigures) {
    struct Row {
        const char* name;
        double value;
        std::string text;
    };
    // A figure that rounds to zero must carry a plus sign, whichever side it came from: -0.0004 to
    // three places is +0.000, while -0.0005 reaches the last place and keeps its minus as -0.001.
    const Row rows[] = {
        {"positive", 0.0564, "+0.056"},
        {"negative", -0.0304, "-0.030"},
        {"zero", 0.0, "+0.000"},
        {"below zero by rounding noise", -1e-13, "+0.000"},
        {"rounds to zero from below", -0.0004, "+0.000"},
        {"rounds away from zero", -0.0005, "-0.001"},
        {"a whole number", -2.0, "-2.000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SignedText(row.value, 3), row.text);
    }
}

// No count means all earlier draws, and a count of 1 drops the number and the plural: "the last
// draw" rather than "the last 1 draws".
TEST(BacktestText, WhatWasTested) {
    EXPECT_EQ(ModeWeightsText("hot", 100), "hot weights from the last 100 draws before each");
    EXPECT_EQ(ModeWeightsText("cold", std::nullopt), "cold weights from all draws before each");
    EXPECT_EQ(ModeWeightsText("overdue", 1), "overdue weights from the last draw before each");
}

TEST(BacktestText, SummaryGivesTheVerdict) {
    struct Row {
        const char* name;
        TestSummary summary;
        std::string last;
    };
    // The third line has three shapes. Better and worse name the tested draws, no better leaves
    // them out, and too few drops the interval even though the summary carries one, here 0.0 to
    // 0.2.
    const Row rows[] = {
        {"better",
         {100, 0.6, 0.5, 0.1, 0.05, 0.15, TestVerdict::Better},
         "Difference: +0.100 (95% interval +0.050 to +0.150): better than uniform picks on these "
         "draws"},
        {"worse",
         {100, 0.4, 0.5, -0.1, -0.15, -0.05, TestVerdict::Worse},
         "Difference: -0.100 (95% interval -0.150 to -0.050): worse than uniform picks on these "
         "draws"},
        {"no better",
         {737, 0.532, 0.532, 0.0, -0.03, 0.03, TestVerdict::NoBetter},
         "Difference: +0.000 (95% interval -0.030 to +0.030): no better than uniform picks"},
        {"too few",
         {9, 0.6, 0.5, 0.1, 0.0, 0.2, TestVerdict::TooFewToJudge},
         "Difference: +0.100: too few tested draws to judge"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> lines =
            BacktestSummaryLines(row.summary, 737, 5, 47, "the weights of W.sa");
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Tested on the last " + std::to_string(row.summary.Tested) +
                                " of 737 draws, 5 from 47: the weights of W.sa");
        EXPECT_EQ(lines[2], row.last);
    }
}

TEST(BacktestSummaryLines, HoldTheVerdictWhileTheDrawsMayBeMisread) {
    const std::vector<std::string> lines = BacktestSummaryLines(
        {100, 0.6, 0.5, 0.1, 0.05, 0.15, TestVerdict::Better}, 737, 6, 47, "hot weights", true,
        {"the 6th ball never exceeds 12: a second pool? Try 5 balls a draw"});
    ASSERT_EQ(lines.size(), 4u);
    // The figures are those of the "better" row above, so the flag alone replaces the verdict. The
    // difference and its interval stay, and the hint follows as a fourth line.
    EXPECT_EQ(lines[2],
              "Difference: +0.100 (95% interval +0.050 to +0.150): no verdict while the draws "
              "may be misread");
    EXPECT_EQ(lines[3], "the 6th ball never exceeds 12: a second pool? Try 5 balls a draw");
}

}  // namespace
}  // namespace ballwise::cli
