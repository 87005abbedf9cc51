// The past-draws dialog's small bar chart: how often each number was drawn, so the user sees
// the counts before taking the weights made from them. It only shows what it is given.
#pragma once

#include <QWidget>
#include <array>

#include "WeightTable.h"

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

    // Index 0 for number 1; all 0 shows an empty chart.
    void SetCounts(const Counts& drawn);
    const Counts& Drawn() const { return drawn_; }

    // In widget coordinates: where number n's bar stands, its full height, for drawn == the
    // largest count.
    QRect BarRect(int n) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int Highest() const;

    Counts drawn_{};
};

}  // namespace ballwise
