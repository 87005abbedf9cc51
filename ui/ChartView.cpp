// The chart control: picture, paint, presses, keys, the tip and what assistive tools read, all
// placed by the chart's layout.
#include "ChartView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ChartZones.h"
#include "platform/Accessibility.h"
#include "platform/WindowPosition.h"

namespace ballwise {

namespace {

// Number n's press zone in client pixels, which the tip stays up in.
QRect ColumnZone(int n) {
    return {QPoint(kChartLayout.ZoneLeft(n), kChartLayout.ZoneTop()),
            QPoint(kChartLayout.ZoneRight(n), kChartLayout.ZoneBottom())};
}

// What an assistive tool hears of the selected number, and reads as the chart's value.
QString SelectedText(int n, int weight) {
    return QStringLiteral("Number %1, weight %2").arg(n).arg(weight);
}

// The chart as assistive tools read it: its name, and the selected number's weight as its
// value, which they may also set as the keys would.
class AccessibleChart : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleChart(ChartView* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return SelectedText(Chart()->Selected(), SelectedWeight());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return SelectedWeight(); }
    void setCurrentValue(const QVariant& value) override { Chart()->RequestWeight(value.toInt()); }
    QVariant maximumValue() const override { return kMaxWeight; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    ChartView* Chart() const { return static_cast<ChartView*>(widget()); }
    int SelectedWeight() const {
        return Chart()->Weights()[static_cast<std::size_t>(Chart()->Selected() - 1)];
    }
};

}  // namespace

QRect ChartFocusMark(int n) {
    return {QPoint(kChartLayout.MarkLeft(n), kChartLayout.MarkTop()),
            QPoint(kChartLayout.MarkRight(n), kChartLayout.MarkBottom())};
}

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), clock_([] { return std::chrono::steady_clock::now(); }) {
    ReadAccessiblyAs<ChartView, AccessibleChart>();
    setGeometry(QRect(kChartClientOrigin, kChartShownRect.size()));
    // The paint covers every pixel of the rectangle, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab alone: a press writes a weight and leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    ChartBitmap_ = CreateChartBitmap(devicePixelRatioF());
}

void ChartView::SetOnWeightRequest(WeightRequest onWeightRequest) {
    onWeightRequest_ = std::move(onWeightRequest);
}

void ChartView::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

void ChartView::SetOnPress(PressHandler onPress) {
    onPress_ = std::move(onPress);
}

void ChartView::SetTipText(TipText tipText) {
    tipText_ = std::move(tipText);
}

void ChartView::ShowWeights(const WeightArray& weights) {
    const std::size_t selected = static_cast<std::size_t>(Selected_ - 1);
    const bool selectedChanged = weights[selected] != weights_[selected];
    weights_ = weights;
    Redraw();
    if (selectedChanged) ReportSelected();
    RefreshTip();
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
    ShowTipOf(n, event->globalPos(), ColumnZone(n).translated(-pos()));
}

// At the middle of the selected column, placed from where the window stands now.
void ChartView::ShowSelectedTip() {
    if (!tipText_) return;
    const QRect column = ColumnZone(Selected_).translated(-pos());
    ShowTipOf(Selected_, CurrentGlobalPos(*this, column.center()), column);
}

void ChartView::ShowTipOf(int n, QPoint globalPos, const QRect& column) {
    shownTip_ = {n, globalPos, column, tipText_(n)};
    QToolTip::showText(globalPos, shownTip_.text, this, column);
}

// Weights that change under a showing tip, by an undo or a load as by the keys, would leave
// it telling of weights that are gone: its text is worked out again where it stands.
void ChartView::RefreshTip() {
    if (shownTip_.number == 0 || !tipText_) return;
    if (!QToolTip::isVisible() || QToolTip::text() != shownTip_.text) {
        shownTip_.number = 0;
        return;
    }
    ShowTipOf(shownTip_.number, shownTip_.globalPos, shownTip_.column);
}

bool ChartView::ChartKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const int weight = weights_[static_cast<std::size_t>(Selected_ - 1)];
    const int code = key.key();
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        TypeDigit(code - Qt::Key_0);
        return true;
    }
    switch (code) {
        case Qt::Key_Left:
            Select(std::max(1, Selected_ - 1));
            return true;
        case Qt::Key_Right:
            Select(std::min(kNumbers, Selected_ + 1));
            return true;
        case Qt::Key_Up:
            typed_ = -1;
            RequestWeight(weight + 1);
            return true;
        case Qt::Key_Down:
            typed_ = -1;
            RequestWeight(weight - 1);
            return true;
        case Qt::Key_PageUp:
            typed_ = -1;
            RequestWeight(weight + 10);
            return true;
        case Qt::Key_PageDown:
            typed_ = -1;
            RequestWeight(weight - 10);
            return true;
        default:
            return false;
    }
}

void ChartView::Select(int n) {
    typed_ = -1;
    if (n == Selected_) return;
    update(ChartFocusMark(Selected_));
    Selected_ = n;
    update(ChartFocusMark(Selected_));
    ReportSelected();
}

// Each digit within a second of the last adds to the value, which stops at 100; after a
// longer pause a digit starts a new one.
void ChartView::TypeDigit(int digit) {
    const auto now = clock_();
    const bool goesOn = typed_ >= 0 && now - typedAt_ <= std::chrono::seconds(1);
    typed_ = std::min(goesOn ? typed_ * 10 + digit : digit, static_cast<int>(kMaxWeight));
    typedAt_ = now;
    RequestWeight(typed_);
}

void ChartView::RequestWeight(int weight) {
    weight = std::clamp(weight, 0, static_cast<int>(kMaxWeight));
    if (onWeightRequest_) onWeightRequest_(Selected_, weight);
}

void ChartView::ReportSelected() {
    // Nobody listens unless an assistive tool is running.
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(
        this, SelectedText(Selected_, weights_[static_cast<std::size_t>(Selected_ - 1)]));
    QAccessible::updateAccessibility(&event);
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    if (!ChartKey(*event)) QWidget::keyPressEvent(event);
}

// A shown tip hides at any key, its release included, so the tip comes once the key is up.
void ChartView::keyReleaseEvent(QKeyEvent* event) {
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int code = event->key();
    const bool ours = (code >= Qt::Key_0 && code <= Qt::Key_9) || code == Qt::Key_Left ||
                      code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down ||
                      code == Qt::Key_PageUp || code == Qt::Key_PageDown;
    if (plain && ours) {
        ShowSelectedTip();
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ChartView::focusInEvent(QFocusEvent* event) {
    update(ChartFocusMark(Selected_));
    QWidget::focusInEvent(event);
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    typed_ = -1;
    update(ChartFocusMark(Selected_));
    QWidget::focusOutEvent(event);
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
    if (!hasFocus()) return;
    // On the window only, never in the picture, as the focused spinner marks itself.
    painter.resetTransform();
    painter.setPen(palette().color(QPalette::Highlight));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ChartFocusMark(Selected_).adjusted(0, 0, -1, -1));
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
