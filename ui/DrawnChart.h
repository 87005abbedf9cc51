// The past-draws dialog's small bar chart: the weights a mode makes of the past draws, with
// each number's count and gap in its column's tooltip, so the user sees what OK takes and
// why. It only shows what it is given.
#pragma once

#include <QWidget>
#include <array>

#include "WeightTable.h"

class QEvent;
class QPaintEvent;

namespace ballwise {

class DrawnChart : public QWidget {
  public:
    // Pixels of one number's column and of the bar in it.
    static constexpr int kPitch = 8;
    static constexpr int kBarWidth = 6;
    static constexpr int kBarsHeight = 80;

    explicit DrawnChart(QWidget* parent = nullptr);

    using Counts = std::array<int, kNumbers>;

    // The bars' values, index 0 for number 1; all 0 shows an empty chart.
    void SetCounts(const Counts& drawn);
    const Counts& Drawn() const { return drawn_; }

    // What a column's tooltip says of its number; none without shown.
    void SetTips(const Counts& drawn, const Counts& gap, bool shown);
    // "7: drawn 12 times, gap 3", or empty outside the columns or without tips.
    QString TipAt(QPoint at) const;

    // In widget coordinates: where number n's bar stands, its full height, for drawn == the
    // largest count.
    QRect BarRect(int n) const;

    QSize sizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int Highest() const;

    Counts drawn_{};
    Counts tipDrawn_{};
    Counts tipGap_{};
    bool tips_ = false;
};

}  // namespace ballwise
