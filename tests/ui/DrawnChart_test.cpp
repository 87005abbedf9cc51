// The drawn-per-number chart read from its pixels: bars in proportion to the largest count.
#include "DrawnChart.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using ballwise::DrawnChart;

TEST(DrawnChart, BarsStandInProportionToTheLargestCount) {
    DrawnChart chart;
    DrawnChart::Counts drawn{};
    // Counts are indexed from zero, so number n is at n - 1.
    drawn[1 - 1] = 4;
    drawn[2 - 1] = 2;
    drawn[52 - 1] = 1;
    chart.SetCounts(drawn);
    const QImage shot = chart.grab().toImage();
    // Samples the middle of a number's bar, counting rows upwards. QRect::bottom() is the last row
    // inside the rectangle, so 0 means the lowest row of the bar.
    const auto at = [&](int n, int fromBottom) {
        const QRect bar = chart.BarRect(n);
        return shot.pixel(bar.center().x(), bar.bottom() - fromBottom);
    };
    const QRgb bar = at(1, 0);
    const QRgb paper = at(3, 0);
    ASSERT_NE(bar, paper);
    const int full = DrawnChart::kBarsHeight;
    struct Row {
        const char* name;
        int n;
        int height;  // rows of bar from the bottom
    };
    // The largest count is 4, so 2 reaches 2/4 of the height and 1 reaches 1/4.
    const Row rows[] = {
        {"the largest count fills the height", 1, full},
        {"half of it half", 2, full / 2},
        {"a quarter a quarter", 52, full / 4},
        {"none no bar", 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A height of 0 has no bar rows to sample, and height - 1 would fall below the rectangle.
        if (row.height > 0) {
            EXPECT_EQ(at(row.n, 0), bar);
            EXPECT_EQ(at(row.n, row.height - 1), bar);
        }
        EXPECT_NE(at(row.n, row.height), bar);
    }
    // Bars keep apart: the pixel between two neighbours is no bar.
    const QRect first = chart.BarRect(1);
    EXPECT_NE(QColor(shot.pixel(first.right() + 1, first.bottom())), QColor(bar));
}

TEST(DrawnChart, NoCountsNoBars) {
    DrawnChart chart;
    const QImage empty = chart.grab().toImage();
    DrawnChart::Counts drawn{};
    drawn[10] = 3;
    chart.SetCounts(drawn);
    // Without this check, a chart that never draws would pass the comparison below.
    EXPECT_NE(chart.grab().toImage(), empty);
    // All counts are zero again, so there is no largest count to scale by.
    chart.SetCounts({});
    EXPECT_EQ(chart.grab().toImage(), empty);
}

}  // namespace
