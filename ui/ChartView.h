// The weight chart as one control of the main window: it keeps the picture of the weights it
// was last given, paints it, and turns presses and a resting pointer into what the window
// asked for. Its rectangle is the shown part of the picture, at the layout's client origin.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "WeightChart.h"
#include "WeightTable.h"

class QHelpEvent;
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
    // The tip for number n, read when the pointer rests on its column.
    using TipText = std::function<QString(int number)>;

    explicit ChartView(QWidget* parent);

    void SetOnPress(PressHandler onPress);
    void SetTipText(TipText tipText);

    // Redraws the picture for these weights and repaints the chart.
    void ShowWeights(const WeightArray& weights);

    // The whole picture, shown part and hidden rest, in logical pixels of the screen's ratio.
    const QImage& ChartBitmap() const { return ChartBitmap_; }

  signals:
    // After every redraw of the picture, whether or not a pixel changed.
    void Redrawn();

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Redraw();
    void Press(QMouseEvent* event);
    void ShowTip(QHelpEvent* event);

    QImage ChartBitmap_;
    ChartDrawer drawer_;
    WeightArray weights_{};
    PressHandler onPress_;
    TipText tipText_;
};

}  // namespace ballwise
