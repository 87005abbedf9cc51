// The reading of a draw history for a check of lines, on a worker thread, so that a slow or
// locked file never holds up the window. The worker owns what it reads: the cells, shared and
// never changed, or the file's name, and the options.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "BackgroundRead.h"
#include "DrawHistory.h"

namespace ballwise {

// What to read: the cells of a history read elsewhere, or else the file at path.
struct ResultsSource {
    QString name;  // how the history is shown, and named in its messages
    QByteArray path;
    std::shared_ptr<const HistoryCells> cells;
};

struct ResultsReading {
    QString name;
    DrawHistory history;
    // Set when the file could not be read: the error's text and its reason.
    QString error;
    QString reason;
};

// The reading itself, as the worker runs it: the file's bytes when no cells are given, then
// the reader's history of them. Never throws.
ResultsReading ReadResults(const ResultsSource& source, const HistoryOptions& options);

class ResultsReader : public BackgroundRead<ResultsReading> {
  public:
    using BackgroundRead::BackgroundRead;

    // Starts a read in place of any running one.
    void Read(ResultsSource source, HistoryOptions options);
};

}  // namespace ballwise
