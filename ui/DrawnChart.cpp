// The drawn-per-number bar chart: 52 columns on white, scaled to the largest count, with the
// count scale on the left and every fifth number under its bar.
#include "DrawnChart.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace ballwise {

namespace {

// Room around the bars: the scale's figures on the left, the numbers below.
constexpr int kLeft = 30;
constexpr int kTop = 8;
constexpr int kRight = 6;
constexpr int kBottom = 18;

const QColor kPaper{0xFF, 0xFF, 0xFF};
const QColor kFrame{0x7F, 0x9D, 0xB9};
const QColor kGrid{0xE4, 0xEA, 0xF4};
const QColor kBar{0x23, 0x6F, 0xD3};
const QColor kText{0x00, 0x00, 0x00};

}  // namespace

DrawnChart::DrawnChart(QWidget* parent) : QWidget(parent) {
    // The size is fixed because painting and tips both work from the layout constants, not from
    // the widget's current size.
    setFixedSize(sizeHint());
}

QSize DrawnChart::sizeHint() const {
    return {kLeft + kNumbers * kPitch + kRight, kTop + kBarsHeight + kBottom};
}

void DrawnChart::SetCounts(const Counts& drawn) {
    if (drawn == drawn_) return;
    drawn_ = drawn;
    update();
}

// Nothing is repainted here: these counts are read only when a tip is asked for, and are kept
// apart from the bars' drawn_.
void DrawnChart::SetTips(const Counts& drawn, const Counts& gap, bool shown) {
    tipDrawn_ = drawn;
    tipGap_ = gap;
    tips_ = shown;
}

QString DrawnChart::TipAt(QPoint at) const {
    // The left edge is tested before dividing, because integer division truncates towards zero and
    // would put points just left of the plot in column 1.
    if (!tips_ || at.x() < kLeft || at.y() < kTop || at.y() >= kTop + kBarsHeight) return {};
    const int n = (at.x() - kLeft) / kPitch + 1;
    // Points in the right margin work out to a column past the last number.
    if (n > kNumbers) return {};
    const auto i = static_cast<std::size_t>(n - 1);
    return QStringLiteral("%1: drawn %2 %3, gap %4")
        .arg(n)
        .arg(tipDrawn_[i])
        .arg(tipDrawn_[i] == 1 ? QStringLiteral("time") : QStringLiteral("times"))
        .arg(tipGap_[i]);
}

bool DrawnChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = TipAt(help->pos());
    if (tip.isEmpty()) {
        // Hides a tip left from another column; ignoring the event then lets the parent widget
        // answer it.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

int DrawnChart::Highest() const {
    return *std::max_element(drawn_.begin(), drawn_.end());
}

QRect DrawnChart::BarRect(int n) const {
    // Centres the bar in its column; an odd spare pixel falls on the right. The rectangle has the
    // full plot height, and painting fills only its lower part.
    const int left = kLeft + (n - 1) * kPitch + (kPitch - kBarWidth) / 2;
    return {left, kTop, kBarWidth, kBarsHeight};
}

void DrawnChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect plot(kLeft, kTop, kNumbers * kPitch, kBarsHeight);
    painter.fillRect(rect(), kPaper);
    // Quarter lines, so a bar's height reads against the scale.
    for (int quarter = 1; quarter < 4; ++quarter) {
        // QRect::bottom() is the last row inside, so adding 1 gives the base that heights are
        // measured from.
        painter.fillRect(plot.left(), plot.bottom() + 1 - quarter * kBarsHeight / 4, plot.width(),
                         1, kGrid);
    }
    const int highest = Highest();
    for (int n = 1; n <= kNumbers; ++n) {
        const int drawn = drawn_[static_cast<std::size_t>(n - 1)];
        // Past this check a positive count makes highest at least 1, so the division below never
        // divides by zero.
        if (drawn == 0) continue;
        // Rounded, so that every number drawn at all shows at least a sliver.
        const int height =
            std::max(1, static_cast<int>((2LL * drawn * kBarsHeight + highest) / (2LL * highest)));
        // With a highest of 40, a count of 10 gets a quarter of kBarsHeight, rounded to nearest,
        // and 40 gets all of it.
        const QRect bar = BarRect(n);
        painter.fillRect(bar.left(), bar.bottom() + 1 - height, bar.width(), height, kBar);
    }
    painter.setPen(kFrame);
    // A one-pixel pen draws a row and column beyond the rectangle's size, so this frame lies just
    // outside the plot on all four sides and covers no bar.
    painter.drawRect(plot.adjusted(-1, -1, 0, 0));

    painter.setPen(kText);
    const int textHeight = fontMetrics().height();
    const QRect scale(0, 0, kLeft - 4, textHeight);
    // With nothing drawn, only the 0 at the base is written.
    if (highest > 0) {
        painter.drawText(scale.translated(0, plot.top() - textHeight / 2),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(highest));
    }
    painter.drawText(scale.translated(0, plot.bottom() - textHeight / 2),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    for (int n = 1; n <= kNumbers; ++n) {
        // Labels 1, 5, 10 and so on up to 50.
        if (n != 1 && n % 5 != 0) continue;
        const QRect bar = BarRect(n);
        const QRect label(bar.center().x() - 10, plot.bottom() + 3, 21, textHeight);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(n));
    }
}

}  // namespace ballwise
