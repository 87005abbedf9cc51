// The weight chart's geometry, in logical pixels: the picture, where the window shows it, the
// columns drawn in it, the spinners under them and the zones a press lands in all derive from
// this one layout.
#pragma once

#include "WeightTable.h"

namespace ballwise {

struct ChartLayout {
    // The off-screen picture, and the part of it from its top-left corner that the window
    // shows at client point (originX, originY).
    int pictureWidth = 1000;
    int pictureHeight = 640;
    int shownWidth = 995;
    int shownHeight = 255;
    int originX = 5;
    int originY = 5;

    // Number n's column is number 1's shifted right by ColumnOffset(n).
    int pitch = 19;
    // Number 1's frame in picture columns, right edge exclusive.
    int frameLeft = 5;
    int frameRight = 20;

    // Picture rows. A redraw wipes areaTop up to areaBottom (exclusive) across the shown
    // width: the number labels from areaTop, the frames from frameTop to frameBottom
    // (exclusive), the bars rising from frameBottom by two rows per weight, and the weight
    // labels from weightLabelTop.
    int areaTop = 20;
    int frameTop = 35;
    int frameBottom = 235;
    int weightLabelTop = 240;
    int areaBottom = 255;

    // The client row of the spinners' top edge; each stands at its frame's left edge.
    int spinnerTop = 262;

    constexpr int ColumnOffset(int n) const { return pitch * (n - 1); }

    // Number n's press zone in client pixels, bounds included. Its columns are those of the
    // frame as shown. Its rows are the picture's rows areaTop..areaBottom read as client rows,
    // so the zone stands originY pixels above the drawn column; the value zone ends and the
    // zero zone starts at row frameBottom, read the same way.
    constexpr int ZoneLeft(int n) const { return originX + frameLeft + ColumnOffset(n); }
    constexpr int ZoneRight(int n) const { return originX + frameRight - 1 + ColumnOffset(n); }
    constexpr int ZoneTop() const { return areaTop; }
    constexpr int ZoneBottom() const { return areaBottom; }
    constexpr int ZoneBase() const { return frameBottom; }

    constexpr int SpinnerLeft(int n) const { return ZoneLeft(n); }

    // The focus mark around number n's column in picture pixels, bounds included: on the
    // area's first and last rows, which no label reaches, and in the gaps beside the column
    // one pixel clear of it, whose labels stand out a pixel left of the frame.
    constexpr int MarkLeft(int n) const { return frameLeft - 3 + ColumnOffset(n); }
    constexpr int MarkRight(int n) const { return frameRight + 1 + ColumnOffset(n); }
    constexpr int MarkTop() const { return areaTop; }
    constexpr int MarkBottom() const { return areaBottom - 1; }
};

inline constexpr ChartLayout kChartLayout{};

// The last column ends inside the shown part, and the zones inside the shown part's rows.
static_assert(kChartLayout.frameRight + kChartLayout.ColumnOffset(kNumbers) <=
              kChartLayout.shownWidth);
static_assert(kChartLayout.areaBottom <= kChartLayout.shownHeight);
// The marks stay inside the shown part, and clear of the next column's frame.
static_assert(kChartLayout.MarkRight(kNumbers) < kChartLayout.shownWidth);
static_assert(kChartLayout.MarkLeft(1) >= 0);
static_assert(kChartLayout.MarkRight(1) < kChartLayout.frameLeft + kChartLayout.pitch);

}  // namespace ballwise
