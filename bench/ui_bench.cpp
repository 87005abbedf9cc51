// Benchmarks of the chart on the real window in its frame: one redraw of the picture, and one
// press on the chart through to the end of the repaint it asks for.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWindow>
#include <array>
#include <cstdint>
#include <memory>

#include "ChartLayout.h"
#include "ChartView.h"
#include "Unit_set.h"
#include "platform/TxpWindow.h"

namespace {

// A fixed series of values spread over the whole of 0..100, zero and full included, so each
// iteration draws a different chart and the figures still compare from run to run.
std::uint32_t Spread(std::uint32_t i) {
    return (i * 2654435761u) >> 7;
}

// Counts the paints that reach one widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The main window in its frame, shown and painted once, as a user first sees it.
class ShownWindow {
  public:
    ShownWindow() : frame_(std::make_unique<ballwise::TxpWindow>(new TForm_Set)) {
        form_ = static_cast<TForm_Set*>(frame_->Client());
        chart_ = form_->findChild<ballwise::ChartView*>(QStringLiteral("Chart"));
        chart_->installEventFilter(&counter_);
        frame_->show();
        ready_ = WaitForPaint();
    }

    ballwise::ChartView& chart() { return *chart_; }
    bool ready() const { return ready_; }

    // Lets the event loop run until the chart has been painted once more.
    bool WaitForPaint() {
        const int before = counter_.paints;
        QElapsedTimer waited;
        waited.start();
        while (counter_.paints == before) {
            if (waited.elapsed() > 5000) return false;
            QCoreApplication::processEvents();
        }
        return true;
    }

  private:
    PaintCounter counter_;
    std::unique_ptr<ballwise::TxpWindow> frame_;
    TForm_Set* form_ = nullptr;
    ballwise::ChartView* chart_ = nullptr;
    bool ready_ = false;
};

void BM_DrawChart(benchmark::State& state) {
    ShownWindow window;
    if (!window.ready()) return state.SkipWithError("the window was never painted");
    // What the window's DrawChart does with the table's weights.
    ballwise::ChartView& chart = window.chart();
    ballwise::WeightArray weights{};
    std::uint32_t next = 0;
    for (auto _ : state) {
        for (std::uint8_t& w : weights) w = static_cast<std::uint8_t>(Spread(next++) % 101);
        chart.ShowWeights(weights);
        benchmark::DoNotOptimize(chart.ChartBitmap().constBits());
    }
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMicrosecond);

// Presses that reach every column and both zones, with and without the modifier keys.
struct Press {
    int x;
    int y;
    Qt::KeyboardModifiers modifiers;
};

std::array<Press, 256> Presses() {
    std::array<Press, 256> presses{};
    constexpr std::array<Qt::KeyboardModifiers, 3> kModifiers{Qt::NoModifier, Qt::ControlModifier,
                                                              Qt::ShiftModifier};
    for (std::uint32_t i = 0; i < presses.size(); ++i) {
        const int n = 1 + static_cast<int>(Spread(i) % ballwise::kNumbers);
        const int y = 20 + static_cast<int>(Spread(i + 1000) % 236);
        presses[i] = {ballwise::kChartLayout.ZoneLeft(n) + static_cast<int>(i % 15), y,
                      kModifiers[i % kModifiers.size()]};
    }
    return presses;
}

void BM_ChartClick(benchmark::State& state) {
    ShownWindow window;
    if (!window.ready()) return state.SkipWithError("the window was never painted");
    ballwise::ChartView& chart = window.chart();
    const std::array<Press, 256> presses = Presses();
    std::size_t next = 0;
    for (auto _ : state) {
        const Press& press = presses[next++ % presses.size()];
        const QPointF at = QPointF(press.x, press.y) - chart.pos();
        QMouseEvent event(QEvent::MouseButtonPress, at, chart.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, press.modifiers);
        QCoreApplication::sendEvent(&chart, &event);
        if (!window.WaitForPaint()) return state.SkipWithError("a press was never repainted");
    }
}
BENCHMARK(BM_ChartClick)->Unit(benchmark::kMicrosecond);

}  // namespace
