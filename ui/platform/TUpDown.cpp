// Arrow presses, auto-repeat and arrow keys of the up-down control, and its classic look.
#include "platform/TUpDown.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>
#include <algorithm>

#include "platform/Accessibility.h"

namespace ballwise {

namespace {

// What an assistive tool reads of an up-down control: a spin box with its name and its
// position as the value. A value it sets is a user's step to there.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleUpDown(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(UpDown()->Position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return UpDown()->Position(); }
    void setCurrentValue(const QVariant& value) override { UpDown()->StepTo(value.toInt()); }
    QVariant maximumValue() const override { return UpDown()->Max(); }
    QVariant minimumValue() const override { return UpDown()->Min(); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

}  // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    ReadAccessiblyAs<TUpDown, AccessibleUpDown>();
    resize(sizeHint());
    setFocusPolicy(Qt::ClickFocus);
    repeat_.setObjectName(QStringLiteral("repeat"));
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &TUpDown::RepeatStep);
}

void TUpDown::SetMin(int value) {
    Min_ = value;
    if (Max_ < Min_) Max_ = Min_;
    SetPosition(Position_);
}

void TUpDown::SetMax(int value) {
    Max_ = value;
    if (Min_ > Max_) Min_ = Max_;
    SetPosition(Position_);
}

void TUpDown::SetPosition(int value) {
    const int next = std::clamp(value, Min_, Max_);
    if (next == Position_) return;
    Position_ = next;
    ReportPosition();
}

void TUpDown::UserStep(int delta) {
    const int next = std::clamp(Position_ + delta, Min_, Max_);
    if (next == Position_) return;
    Position_ = next;
    ReportPosition();
    if (onClick_) onClick_(this);
}

void TUpDown::StepTo(int value) {
    UserStep(std::clamp(value, Min_, Max_) - Position_);
}

void TUpDown::ReportPosition() {
    // Nobody listens unless an assistive tool is running; then it hears every new position.
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, Position_);
    QAccessible::updateAccessibility(&event);
}

TUpDown::Arrow TUpDown::ArrowAt(QPoint point) const {
    if (ArrowRect(Arrow::Up).contains(point)) return Arrow::Up;
    if (ArrowRect(Arrow::Down).contains(point)) return Arrow::Down;
    return Arrow::None;
}

// The upper arrow takes the top half, rounded down; the lower one the rest.
QRect TUpDown::ArrowRect(Arrow arrow) const {
    const int upperHeight = height() / 2;
    switch (arrow) {
        case Arrow::Up:
            return QRect(0, 0, width(), upperHeight);
        case Arrow::Down:
            return QRect(0, upperHeight, width(), height() - upperHeight);
        case Arrow::None:
            break;
    }
    return {};
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    // Other buttons do nothing, but the press stays with the spinner rather than reaching
    // the window underneath.
    if (event->button() != Qt::LeftButton) return;
    held_ = ArrowAt(event->position().toPoint());
    heldUnderPointer_ = held_ != Arrow::None;
    if (held_ == Arrow::None) return;
    update();
    UserStep(held_ == Arrow::Up ? 1 : -1);
    repeat_.start(RepeatDelay_);
}

void TUpDown::mouseMoveEvent(QMouseEvent* event) {
    if (held_ == Arrow::None) return;
    const bool under = ArrowRect(held_).contains(event->position().toPoint());
    if (under != heldUnderPointer_) {
        heldUnderPointer_ = under;
        update();
    }
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) StopHolding();
}

void TUpDown::RepeatStep() {
    repeat_.setInterval(RepeatInterval_);
    if (held_ != Arrow::None && heldUnderPointer_) UserStep(held_ == Arrow::Up ? 1 : -1);
}

void TUpDown::StopHolding() {
    repeat_.stop();
    if (held_ != Arrow::None) update();
    held_ = Arrow::None;
    heldUnderPointer_ = false;
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            UserStep(1);
            return;
        case Qt::Key_Down:
            UserStep(-1);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TUpDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) StopHolding();
    QWidget::changeEvent(event);
}

void TUpDown::hideEvent(QHideEvent* event) {
    StopHolding();
    QWidget::hideEvent(event);
}

// A classic bevelled button per arrow, with the style's own arrow glyph. Both glyphs get the
// same box, so the two halves look alike although the lower half is a pixel taller.
void TUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const QRect rect = ArrowRect(arrow);
        const bool sunken = held_ == arrow && heldUnderPointer_;
        const QBrush face = palette().button();
        qDrawWinButton(&painter, rect, palette(), sunken, &face);

        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.state &= ~QStyle::State_HasFocus;
        const QSize glyph(width() - 8, 6);
        indicator.rect = QRect(QPoint(0, 0), glyph);
        indicator.rect.moveCenter(rect.center());
        if (sunken) indicator.rect.translate(1, 1);
        style()->drawPrimitive(
            arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
            &indicator, &painter, this);
    }
    if (hasFocus()) DrawFocusMark(painter);
}

// Drawn over the outer edge of the bevels, so the spinner keeps its size and its arrows.
void TUpDown::DrawFocusMark(QPainter& painter) const {
    painter.setPen(palette().color(QPalette::Highlight));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// One step per notch, each with its OnClick as from an arrow press. A wheel that reports
// fractions of a notch steps once the fractions add up to one.
void TUpDown::wheelEvent(QWheelEvent* event) {
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    const int turn = event->angleDelta().y();
    if (turn == 0) {
        event->ignore();
        return;
    }
    if ((turn > 0) != (wheelTurn_ > 0)) wheelTurn_ = 0;
    wheelTurn_ += turn;
    while (wheelTurn_ >= kNotch) {
        wheelTurn_ -= kNotch;
        UserStep(1);
    }
    while (wheelTurn_ <= -kNotch) {
        wheelTurn_ += kNotch;
        UserStep(-1);
    }
    event->accept();
}

}  // namespace ballwise
