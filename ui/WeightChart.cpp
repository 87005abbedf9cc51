// Drawing of the weight chart into its picture, and the copy that shows it.
#include "WeightChart.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QtMath>

#include "ChartZones.h"
#include "platform/Fonts.h"

namespace ballwise {
namespace {

const QColor kWhite{0xFF, 0xFF, 0xFF};
const QColor kLime{0x00, 0xFF, 0x00};
const QColor kLightGrey{0xDD, 0xDD, 0xDD};
const QColor kPink{0xF3, 0xC7, 0xDE};
const QColor kBlue{0x00, 0x00, 0xFF};
const QColor kBlack{0x00, 0x00, 0x00};
const QColor kRed{0xFF, 0x00, 0x00};

// 6 points at 96 dots per inch.
constexpr int kLabelPixelSize = 8;

// Right and bottom exclusive. A rectangle with no width or height covers nothing; QRect would
// otherwise turn it around and fill the wrong side.
void FillRect(QPainter& p, int left, int top, int right, int bottom, const QColor& colour) {
    if (right <= left || bottom <= top) return;
    p.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

void FrameRect(QPainter& p, int left, int top, int right, int bottom, const QColor& colour) {
    FillRect(p, left, top, right, top + 1, colour);
    FillRect(p, left, bottom - 1, right, bottom, colour);
    FillRect(p, left, top, left + 1, bottom, colour);
    FillRect(p, right - 1, top, right, bottom, colour);
}

// The text cell is filled first, so a label always stands on white whatever lies beneath.
void DrawLabel(QPainter& p, int left, int top, int value, const QColor& colour) {
    const QString text = QString::number(value);
    const QFontMetrics metrics = p.fontMetrics();
    p.fillRect(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()), kWhite);
    p.setPen(colour);
    p.drawText(left, top + metrics.ascent(), text);
}

}  // namespace

QImage CreateChartBitmap(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(qCeil(kChartBitmapSize.width() * ratio), qCeil(kChartBitmapSize.height() * ratio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kWhite);
    return image;
}

void DrawChartPicture(QImage& chartBitmap, const WeightArray& weights) {
    QPainter p(&chartBitmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The original face is a bitmap font; at one device pixel per pixel smoothed 8-pixel digits
    // only blur. Denser screens have the pixels to smooth them.
    const bool dense = chartBitmap.devicePixelRatio() > 1.0;
    p.setRenderHint(QPainter::TextAntialiasing, dense);
    QFont font = WindowFamilyFont(kLabelPixelSize);
    if (!dense) font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);

    FillRect(p, 0, 20, 995, 255, kWhite);
    for (int n = 1; n <= kNumbers; ++n) {
        const int off = ChartColumnOffset(n);
        const int w = weights[n - 1];
        FillRect(p, off + 5, 235 - 2 * w, off + 20, 235, kLime);
        FillRect(p, off + 5, 35, off + 20, 235 - 2 * w, w == 0 ? kPink : kLightGrey);
        FrameRect(p, off + 5, 35, off + 20, 235, kBlue);
        DrawLabel(p, off + (n < 10 ? 8 : 4), 20, n, kBlack);
        DrawLabel(p, off + (w < 10 ? 8 : (w < 100 ? 6 : 4)), 240, w, w == 0 ? kRed : kBlack);
    }
}

void PaintChartPicture(QPainter& painter, const QImage& chartBitmap) {
    const qreal ratio = chartBitmap.devicePixelRatio();
    const QRectF source(kChartShownRect.x() * ratio, kChartShownRect.y() * ratio,
                        kChartShownRect.width() * ratio, kChartShownRect.height() * ratio);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(kChartShownRect.translated(kChartClientOrigin)), chartBitmap, source);
    painter.restore();
}

}  // namespace ballwise
