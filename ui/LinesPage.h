// The pages "Print lines..." prints: a heading with the date and time, the game, then the
// lines in a grid that fills the page, row by row, on as many pages as they need.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QPrinter;

namespace ballwise {

// "Ballwise 2 lines, 2027-01-02 14:05"
QString LinesHeading(const QDateTime& when);

// The blank lines of the log take no cell.
void PaintLinesPages(QPrinter& printer, const QString& heading, const QString& game,
                     const QStringList& lines);

}  // namespace ballwise
