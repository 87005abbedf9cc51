// The weight chart as one control of the main window: it keeps the picture of the weights it
// was last given, paints it, and turns presses, a resting pointer and keys into what the
// window asked for. Its rectangle is the shown part of the picture, at the layout's client
// origin.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>

#include "WeightChart.h"
#include "WeightTable.h"

class QFocusEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;

namespace ballwise {

class ChartView : public QWidget {
    Q_OBJECT

  public:
    // A press with the left, right or middle button; the point in the parent's client
    // coordinates, which the press zones read.
    using PressHandler =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at)>;
    // The tip for number n, read when the pointer rests on its column or the keys reach it.
    using TipText = std::function<QString(int number)>;
    // A weight the keys ask for number n, already within 0..100; the window writes it, and
    // shows the weights again when it does.
    using WeightRequest = std::function<void(int number, int weight)>;
    // Times the pause between typed digits.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ChartView(QWidget* parent);

    void SetOnPress(PressHandler onPress);
    void SetTipText(TipText tipText);
    void SetOnWeightRequest(WeightRequest onWeightRequest);
    void SetClock(Clock clock);

    // The number the keys work on: 1 until they select another, and the last one they
    // selected after that. The focus mark shows it while the chart has the focus.
    int Selected() const { return Selected_; }
    const WeightArray& Weights() const { return weights_; }
    // Asks the window for a weight of the selected number, as the keys do.
    void RequestWeight(int weight);

    // Redraws the picture for these weights and repaints the chart.
    void ShowWeights(const WeightArray& weights);

    // The whole picture, shown part and hidden rest, in logical pixels of the screen's ratio.
    const QImage& ChartBitmap() const { return ChartBitmap_; }

  signals:
    // After every redraw of the picture, whether or not a pixel changed.
    void Redrawn();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Redraw();
    void Press(QMouseEvent* event);
    void ShowTip(QHelpEvent* event);
    // Whether the key was one of the chart's own; it has acted on it if so.
    bool ChartKey(const QKeyEvent& key);
    void Select(int n);
    void TypeDigit(int digit);
    void ShowSelectedTip();
    void ShowTipOf(int n, QPoint globalPos, const QRect& column);
    void RefreshTip();
    void ReportSelected();

    QImage ChartBitmap_;
    ChartDrawer drawer_;
    WeightArray weights_{};
    PressHandler onPress_;
    TipText tipText_;
    WeightRequest onWeightRequest_;
    Clock clock_;
    int Selected_ = 1;
    // The value the digits typed so far make, and when the last came; -1 when a digit would
    // start a new value.
    int typed_ = -1;
    std::chrono::steady_clock::time_point typedAt_{};
    // The tip this chart showed last, to tell whether the one showing is still it; number 0
    // once it is not.
    struct ShownTip {
        int number = 0;
        QPoint globalPos;
        QRect column;
        QString text;
    };
    ShownTip shownTip_;
};

// Number n's focus mark, in the chart's own pixels: the rectangle the mark's pixels stand on.
QRect ChartFocusMark(int n);

}  // namespace ballwise
