// The weight chart's picture: drawn whole into an off-screen image whenever a weight changes,
// and copied unchanged onto the window on every paint.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <array>

#include "ChartLayout.h"
#include "WeightTable.h"

class QPainter;

namespace ballwise {

// Sizes and rectangles are in logical pixels; the image itself may hold more device pixels.
inline constexpr QSize kChartBitmapSize{kChartLayout.pictureWidth, kChartLayout.pictureHeight};
// The part of the picture the window shows, and the client point its top-left corner goes to.
inline constexpr QRect kChartShownRect{0, 0, kChartLayout.shownWidth, kChartLayout.shownHeight};
inline constexpr QPoint kChartClientOrigin{kChartLayout.originX, kChartLayout.originY};

// A white picture of kChartBitmapSize logical pixels at the given device pixel ratio, so that
// the chart stays sharp on dense screens.
QImage CreateChartBitmap(qreal devicePixelRatio);

// Wipes the chart area and draws all 52 columns with their labels. The rows above the area
// and everything right of the shown part or below the area are left as they are.
void DrawChartPicture(QImage& chartBitmap, const WeightArray& weights);

// Draws the very pixels of DrawChartPicture in a fraction of its time, as a window that redraws
// on every press needs: laying out 104 labels and filling some 400 rectangles cost more than a
// frame's share. A column's pixels depend on its weight alone, and the row of number labels on
// nothing, so each is drawn once, the first time it is needed, and copied from then on. Weights
// above 100 reach above the frames, and a picture at a ratio that is no whole number puts
// columns on different device-pixel phases; both are drawn directly.
class ChartDrawer {
  public:
    void Draw(QImage& chartBitmap, const WeightArray& weights);

  private:
    const QImage& Column(int w);

    // Device pixels per logical pixel of the pieces kept; 0 before the first draw.
    int scale_ = 0;
    QImage numberRow_;
    std::array<QImage, kMaxWeight + 1> columns_;
};

// The window's paint: kChartShownRect of the picture onto the client at kChartClientOrigin,
// pixel for pixel when the picture's ratio matches the painter's device.
void PaintChartPicture(QPainter& painter, const QImage& chartBitmap);

}  // namespace ballwise
