// The reading of a draw history for a check of lines, on a worker thread, so that a slow or
// locked file never holds up the window. The worker owns what it reads: a shared, immutable
// copy of the cells or the file's name, and the options. A read cancelled or replaced runs
// on to its end unseen; the reader can go at any time.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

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

class ResultsReader : public QObject {
    Q_OBJECT

  public:
    using Done = std::function<void(const ResultsReading&)>;

    // done runs on the thread that made the reader, for the latest read only.
    explicit ResultsReader(Done done, QObject* parent = nullptr);
    ~ResultsReader() override;

    // Starts a read in place of any running one.
    void Read(ResultsSource source, HistoryOptions options);
    // Its result, when it comes, is dropped.
    void Cancel();
    bool Reading() const { return reading_; }

  private:
    struct Mailbox;
    void Deliver(std::uint64_t request, const ResultsReading& reading);

    Done done_;
    std::shared_ptr<Mailbox> mailbox_;
    std::uint64_t request_ = 0;  // the latest read's; a result of any other is stale
    bool reading_ = false;
};

}  // namespace ballwise
