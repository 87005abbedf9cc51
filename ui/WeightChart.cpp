// Drawing of the weight chart into its picture, and the copy that shows it.
#include "WeightChart.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "platform/Fonts.h"

namespace ballwise {
namespace {

constexpr const ChartLayout& kLayout = kChartLayout;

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

// The border lines lie inside the rectangle, `line` pixels wide.
void FrameRect(QPainter& p, int left, int top, int right, int bottom, const QColor& colour,
               int line = 1) {
    FillRect(p, left, top, right, top + line, colour);
    FillRect(p, left, bottom - line, right, bottom, colour);
    FillRect(p, left, top, left + line, bottom, colour);
    FillRect(p, right - line, top, right, bottom, colour);
}

// The text cell is filled first, so a label always stands on white whatever lies beneath.
void DrawLabel(QPainter& p, int left, int top, int value, const QColor& colour) {
    const QString text = QString::number(value);
    const QFontMetrics metrics = p.fontMetrics();
    p.fillRect(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()), kWhite);
    p.setPen(colour);
    p.drawText(left, top + metrics.ascent(), text);
}

// The labels keep the metrics of the window's font, a bitmap face; at one device pixel per pixel
// smoothed 8-pixel digits only blur. Denser screens have the pixels to smooth them.
void SetUpLabels(QPainter& p, bool dense) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, dense);
    QFont font = WindowFamilyFont(kLabelPixelSize);
    if (!dense) font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
}

// What a column draws between its two labels.
void DrawColumnBody(QPainter& p, int off, int w) {
    const int left = off + kLayout.frameLeft;
    const int right = off + kLayout.frameRight;
    const int barTop = kLayout.frameBottom - 2 * w;
    FillRect(p, left, barTop, right, kLayout.frameBottom, kLime);
    FillRect(p, left, kLayout.frameTop, right, barTop, w == 0 ? kPink : kLightGrey);
    FrameRect(p, left, kLayout.frameTop, right, kLayout.frameBottom, kBlue);
}

// At a ratio that is no whole number, lines one logical pixel wide would come out one device
// pixel wide in some columns and two in others. So the column is drawn in device pixels: its
// edges rounded as the painter rounds a fill, its frame lines the ratio rounded wide, inwards
// from those edges. Every line and every gap between frames then has one width, and the insides
// take what is left of the pitch.
void DrawColumnBodyInDevicePixels(QPainter& p, int off, int w, qreal ratio) {
    const auto device = [ratio](int logical) { return qFloor(logical * ratio + 0.5); };
    const int left = device(off + kLayout.frameLeft);
    const int right = device(off + kLayout.frameRight);
    const int top = device(kLayout.frameTop);
    const int bottom = device(kLayout.frameBottom);
    const int barTop = device(kLayout.frameBottom - 2 * w);
    p.save();
    p.scale(1 / ratio, 1 / ratio);
    FillRect(p, left, barTop, right, bottom, kLime);
    FillRect(p, left, top, right, barTop, w == 0 ? kPink : kLightGrey);
    FrameRect(p, left, top, right, bottom, kBlue, std::max(1, qRound(ratio)));
    p.restore();
}

void DrawNumberLabel(QPainter& p, int n) {
    DrawLabel(p, kLayout.ColumnOffset(n) + (n < 10 ? 8 : 4), kLayout.areaTop, n, kBlack);
}

void DrawWeightLabel(QPainter& p, int off, int w) {
    DrawLabel(p, off + (w < 10 ? 8 : (w < 100 ? 6 : 4)), kLayout.weightLabelTop, w,
              w == 0 ? kRed : kBlack);
}

constexpr int kPaintBandDeviceRows = 64;

// The pieces ChartDrawer copies, in logical pixels. Column pieces stand one pitch apart from
// 3 pixels left of the first frame, so they tile the chart area below the number labels but
// for a white margin at each end, and each holds all that its column draws there.
constexpr QRect kNumberRowRect{0, kLayout.areaTop, kLayout.shownWidth,
                               kLayout.frameTop - kLayout.areaTop};
constexpr int kColumnPiecesLeft = kLayout.frameLeft - 3;
constexpr int kColumnPiecesRight = kColumnPiecesLeft + kNumbers * kLayout.pitch;
constexpr QRect kColumnPieceRect{kColumnPiecesLeft, kLayout.frameTop, kLayout.pitch,
                                 kLayout.areaBottom - kLayout.frameTop};

QImage WhitePiece(QSize size, int scale) {
    QImage piece(size * scale, QImage::Format_RGB32);
    piece.setDevicePixelRatio(scale);
    piece.fill(kWhite);
    return piece;
}

// The picture's device pixels, written directly: a copy must neither resample nor blend.
struct PictureBits {
    uchar* bits;
    qsizetype bytesPerLine;
    int scale;

    QRgb* Line(int deviceRow, int logicalLeft) const {
        return reinterpret_cast<QRgb*>(bits + deviceRow * bytesPerLine) + logicalLeft * scale;
    }

    void Copy(const QImage& piece, QPoint logicalTopLeft) const {
        const int top = logicalTopLeft.y() * scale;
        const auto bytes = static_cast<std::size_t>(piece.width()) * sizeof(QRgb);
        for (int y = 0; y < piece.height(); ++y)
            std::memcpy(Line(top + y, logicalTopLeft.x()), piece.constScanLine(y), bytes);
    }

    void FillWhite(int left, int top, int right, int bottom) const {
        const int count = (right - left) * scale;
        for (int y = top * scale; y < bottom * scale; ++y)
            std::fill_n(Line(y, left), count, kWhite.rgb());
    }
};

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
    const qreal ratio = chartBitmap.devicePixelRatio();
    SetUpLabels(p, ratio > 1.0);
    FillRect(p, 0, kLayout.areaTop, kLayout.shownWidth, kLayout.areaBottom, kWhite);
    for (int n = 1; n <= kNumbers; ++n) {
        const int off = kLayout.ColumnOffset(n);
        const int w = weights[n - 1];
        if (ratio == qRound(ratio)) {
            DrawColumnBody(p, off, w);
        } else {
            DrawColumnBodyInDevicePixels(p, off, w, ratio);
        }
        DrawNumberLabel(p, n);
        DrawWeightLabel(p, off, w);
    }
}

void ChartDrawer::Draw(QImage& chartBitmap, const WeightArray& weights) {
    const qreal ratio = chartBitmap.devicePixelRatio();
    const int scale = qRound(ratio);
    const bool copyable = scale >= 1 && ratio == scale &&
                          chartBitmap.format() == QImage::Format_RGB32 &&
                          chartBitmap.size() == kChartBitmapSize * scale;
    const bool inFrames =
        std::all_of(weights.begin(), weights.end(), [](std::uint8_t w) { return w <= kMaxWeight; });
    if (!copyable || !inFrames) {
        DrawChartPicture(chartBitmap, weights);
        return;
    }
    if (scale != scale_) {
        scale_ = scale;
        columns_.fill(QImage());
        numberRow_ = WhitePiece(kNumberRowRect.size(), scale);
        QPainter p(&numberRow_);
        SetUpLabels(p, scale > 1);
        p.translate(-kNumberRowRect.topLeft());
        for (int n = 1; n <= kNumbers; ++n) DrawNumberLabel(p, n);
    }

    const PictureBits picture{chartBitmap.bits(), chartBitmap.bytesPerLine(), scale};
    picture.Copy(numberRow_, kNumberRowRect.topLeft());
    const int top = kColumnPieceRect.top();
    const int bottom = kColumnPieceRect.bottom() + 1;
    picture.FillWhite(0, top, kColumnPiecesLeft, bottom);
    for (int n = 1; n <= kNumbers; ++n) {
        const QPoint at = kColumnPieceRect.topLeft() + QPoint(kLayout.ColumnOffset(n), 0);
        picture.Copy(Column(weights[n - 1]), at);
    }
    picture.FillWhite(kColumnPiecesRight, top, kChartShownRect.right() + 1, bottom);
}

const QImage& ChartDrawer::Column(int w) {
    QImage& piece = columns_[static_cast<std::size_t>(w)];
    if (piece.isNull()) {
        piece = WhitePiece(kColumnPieceRect.size(), scale_);
        QPainter p(&piece);
        SetUpLabels(p, scale_ > 1);
        // Drawn where the first column stands: with whole device pixels per pixel, every other
        // column is the same picture shifted.
        p.translate(-kColumnPieceRect.topLeft());
        DrawColumnBody(p, 0, w);
        DrawWeightLabel(p, 0, w);
    }
    return piece;
}

void PaintChartPicture(QPainter& painter, const QImage& chartBitmap) {
    const qreal ratio = chartBitmap.devicePixelRatio();
    const int scale = qRound(ratio);
    // Qt hands a copy of about a hundred rows or more to its thread pool, and starting and
    // waking those threads costs more than the copy; in bands of fewer rows it stays on this
    // thread. A ratio that is no whole number would put band edges between device pixels.
    const int bandRows =
        ratio == scale ? std::max(1, kPaintBandDeviceRows / scale) : kChartShownRect.height();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int top = 0; top < kChartShownRect.height(); top += bandRows) {
        const QRect band(kChartShownRect.x(), kChartShownRect.y() + top, kChartShownRect.width(),
                         std::min(bandRows, kChartShownRect.height() - top));
        const QRectF source(band.x() * ratio, band.y() * ratio, band.width() * ratio,
                            band.height() * ratio);
        painter.drawImage(QRectF(band.translated(kChartClientOrigin)), chartBitmap, source);
    }
    painter.restore();
}

}  // namespace ballwise
