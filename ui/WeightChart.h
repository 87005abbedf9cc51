// The weight chart's picture: drawn whole into an off-screen image whenever a weight changes,
// and copied unchanged onto the window on every paint.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "WeightTable.h"

class QPainter;

namespace ballwise {

// Sizes and rectangles are in logical pixels; the image itself may hold more device pixels.
inline constexpr QSize kChartBitmapSize{1000, 640};
// The part of the picture the window shows, and the client point its top-left corner goes to.
inline constexpr QRect kChartShownRect{0, 0, 995, 255};
inline constexpr QPoint kChartClientOrigin{5, 5};
// What the window marks for repainting after a redraw: the picture's extent taken as client
// coordinates, without the shift of kChartClientOrigin.
inline constexpr QRect kChartRepaintRect{QPoint{0, 0}, kChartBitmapSize};

// A white picture of kChartBitmapSize logical pixels at the given device pixel ratio, so that
// the chart stays sharp on dense screens.
QImage CreateChartBitmap(qreal devicePixelRatio);

// Wipes the chart area and draws all 52 columns with their labels. Rows 0..19 and everything
// right of column 994 or below row 254 are left as they are.
void DrawChartPicture(QImage& chartBitmap, const WeightArray& weights);

// The window's paint: kChartShownRect of the picture onto the client at kChartClientOrigin,
// pixel for pixel when the picture's ratio matches the painter's device.
void PaintChartPicture(QPainter& painter, const QImage& chartBitmap);

}  // namespace ballwise
