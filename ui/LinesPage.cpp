#include "LinesPage.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace ballwise {

namespace {

// Points, so that a page looks the same on any printer's resolution.
constexpr int kHeadingPoints = 14;
constexpr int kLinePoints = 11;
// Between two lines of a row, in widths of a digit.
constexpr int kColumnGap = 4;

// How many lines of the widest a row holds and how many rows a page does: at least one of each.
struct LinesGrid {
    int columns = 1;
    int rows = 1;
};

LinesGrid FitLinesGrid(int pageWidth, int pageHeight, int cellWidth, int lineHeight) {
    return {std::max(1, pageWidth / std::max(1, cellWidth)),
            std::max(1, pageHeight / std::max(1, lineHeight))};
}

}  // namespace

QString LinesHeading(const QDateTime& when) {
    return QStringLiteral("Ballwise 2 lines, ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void PaintLinesPages(QPrinter& printer, const QString& heading, const QString& game,
                     const QStringList& lines) {
    QStringList cells;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) cells.append(line);
    }
    QPainter painter(&printer);
    QFont headingFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    headingFont.setPointSize(kHeadingPoints);
    headingFont.setBold(true);
    // The log pads its numbers with spaces to line them up, which only a fixed pitch keeps.
    QFont lineFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lineFont.setPointSize(kLinePoints);
    const QFontMetrics headingMetrics(headingFont, &printer);
    const QFontMetrics lineMetrics(lineFont, &printer);

    const QRect page = painter.viewport();
    int widest = 0;
    for (const QString& cell : cells)
        widest = std::max(widest, lineMetrics.horizontalAdvance(cell));
    const int cellWidth = widest + kColumnGap * lineMetrics.horizontalAdvance(QLatin1Char('0'));
    const int top = 2 * headingMetrics.lineSpacing() + lineMetrics.lineSpacing();
    const LinesGrid grid = FitLinesGrid(page.width() + cellWidth - widest, page.height() - top,
                                        cellWidth, lineMetrics.lineSpacing());
    const int perPage = grid.columns * grid.rows;

    for (int first = 0; first == 0 || first < cells.size(); first += perPage) {
        if (first > 0) printer.newPage();
        painter.setFont(headingFont);
        painter.drawText(0, headingMetrics.ascent(), heading);
        painter.drawText(0, headingMetrics.lineSpacing() + headingMetrics.ascent(), game);
        painter.setFont(lineFont);
        const int last = std::min<int>(first + perPage, cells.size());
        for (int i = first; i < last; ++i) {
            const int row = (i - first) / grid.columns;
            const int column = (i - first) % grid.columns;
            painter.drawText(column * cellWidth,
                             top + row * lineMetrics.lineSpacing() + lineMetrics.ascent(),
                             cells[i]);
        }
    }
}

}  // namespace ballwise
