// An up-down control: a vertical pair of arrow buttons that moves a position within Min..Max.
// It shows no value of its own and has no buddy field; assistive tools read it as a spin box
// with the position as its value.
#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

namespace ballwise {

class TUpDown : public QWidget {
    Q_OBJECT

  public:
    using ClickHandler = std::function<void(TUpDown* sender)>;

    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return Min_; }
    int Max() const { return Max_; }
    int Position() const { return Position_; }
    int Tag() const { return Tag_; }

    // The program's own changes: the position is kept within Min..Max and the click handler
    // stays quiet.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    void SetTag(int value) { Tag_ = value; }

    // Raised once per user step, after the position has changed; a step that would leave the
    // range raises nothing.
    void SetOnClick(ClickHandler handler) { onClick_ = std::move(handler); }

    // A user's step straight to a position, as an assistive tool makes it: the click handler
    // runs as for an arrow when the position changes.
    void StepTo(int value);

    // A held arrow steps once at the press, again after RepeatDelay, then every
    // RepeatInterval. The repeats come from a child timer named "repeat".
    std::chrono::milliseconds RepeatDelay() const { return RepeatDelay_; }
    std::chrono::milliseconds RepeatInterval() const { return RepeatInterval_; }
    void SetRepeatDelay(std::chrono::milliseconds delay) { RepeatDelay_ = delay; }
    void SetRepeatInterval(std::chrono::milliseconds interval) { RepeatInterval_ = interval; }

    QSize sizeHint() const override { return {17, 25}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    enum class Arrow { None, Up, Down };

    Arrow ArrowAt(QPoint point) const;
    QRect ArrowRect(Arrow arrow) const;
    void UserStep(int delta);
    // Tells assistive tools of the new position, the program's and the user's alike.
    void ReportPosition();
    void RepeatStep();
    void StopHolding();
    void DrawFocusMark(QPainter& painter) const;

    int Min_ = 0;
    int Max_ = 100;
    int Position_ = 0;
    int Tag_ = 0;
    ClickHandler onClick_;
    std::chrono::milliseconds RepeatDelay_{400};
    std::chrono::milliseconds RepeatInterval_{50};

    // The arrow held down with the mouse, and whether the pointer is still on it: a held arrow
    // repeats only while the pointer stays over it.
    Arrow held_ = Arrow::None;
    bool heldUnderPointer_ = false;
    QTimer repeat_{this};
    // The part of a notch that a fine-grained wheel has turned so far, in eighths of a degree.
    int wheelTurn_ = 0;
};

}  // namespace ballwise
