// The chart control: picture, paint, presses and the tip, all placed by the chart's layout.
#include "ChartView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ChartZones.h"

namespace ballwise {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setGeometry(QRect(kChartClientOrigin, kChartShownRect.size()));
    // The paint covers every pixel of the rectangle, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ChartBitmap_ = CreateChartBitmap(devicePixelRatioF());
}

void ChartView::SetOnPress(PressHandler onPress) {
    onPress_ = std::move(onPress);
}

void ChartView::SetTipText(TipText tipText) {
    tipText_ = std::move(tipText);
}

void ChartView::ShowWeights(const WeightArray& weights) {
    weights_ = weights;
    Redraw();
}

void ChartView::Redraw() {
    drawer_.Draw(ChartBitmap_, weights_);
    update();
    emit Redrawn();
}

bool ChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        ShowTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

// Worked out afresh each time it is shown, from what the window tells of that moment. It only
// reads: a hover redraws nothing and writes no weight.
void ChartView::ShowTip(QHelpEvent* event) {
    const QPoint at = mapToParent(event->pos());
    const int n = ChartColumnAt(at.x(), at.y());
    if (n == 0 || !tipText_) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    // Leaving the column hides the tip, so the gap to the next one shows none.
    const QRect column(QPoint(kChartLayout.ZoneLeft(n), kChartLayout.ZoneTop()),
                       QPoint(kChartLayout.ZoneRight(n), kChartLayout.ZoneBottom()));
    QToolTip::showText(event->globalPos(), tipText_(n), this, column.translated(-pos()));
}

void ChartView::Press(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
        return;
    }
    if (onPress_) onPress_(button, event->modifiers(), mapToParent(event->position().toPoint()));
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    Press(event);
}

// The second press of a double click arrives as its own event, and acts again.
void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event);
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture's paint places it in the client; this control stands at the client origin.
    painter.translate(-kChartClientOrigin);
    PaintChartPicture(painter, ChartBitmap_);
}

void ChartView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The picture was made for the screen known at creation; a window that opens on a denser
    // or plainer one gets a picture at that screen's ratio, so the chart stays sharp.
    if (ChartBitmap_.devicePixelRatio() != devicePixelRatioF()) {
        ChartBitmap_ = CreateChartBitmap(devicePixelRatioF());
        Redraw();
    }
}

}  // namespace ballwise
