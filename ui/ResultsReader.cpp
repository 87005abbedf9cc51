#include "ResultsReader.h"

#include <QObject>
#include <QThreadPool>
#include <utility>

#include "Error.h"
#include "HistoryFile.h"

namespace ballwise {

ResultsReading ReadResults(const ResultsSource& source, const HistoryOptions& options) {
    ResultsReading reading;
    reading.name = source.name;
    if (source.cells) {
        reading.history = ReadDrawHistory(*source.cells, options);
        return reading;
    }
    try {
        reading.history = ReadDrawHistory(ReadHistoryBytes(source.path.toStdString()), options);
    } catch (const BallwiseError& error) {
        reading.error = QString::fromStdString(error.what());
        reading.reason = QString::fromStdString(error.Reason());
    }
    return reading;
}

// The reader as its workers see it: cleared under the lock when the reader goes, so that a
// worker never posts to an object that is gone; a posted result dies with the reader.
struct ResultsReader::Mailbox {
    std::mutex lock;
    ResultsReader* owner = nullptr;
};

ResultsReader::ResultsReader(Done done, QObject* parent)
    : QObject(parent), done_(std::move(done)), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->owner = this;
}

ResultsReader::~ResultsReader() {
    const std::lock_guard<std::mutex> hold(mailbox_->lock);
    mailbox_->owner = nullptr;
}

void ResultsReader::Read(ResultsSource source, HistoryOptions options) {
    const std::uint64_t request = ++request_;
    reading_ = true;
    QThreadPool::globalInstance()->start([mailbox = mailbox_, request, source = std::move(source),
                                          options] {
        ResultsReading reading = ReadResults(source, options);
        const std::lock_guard<std::mutex> hold(mailbox->lock);
        ResultsReader* owner = mailbox->owner;
        if (owner == nullptr) return;
        QMetaObject::invokeMethod(
            owner,
            [owner, request, reading = std::move(reading)] { owner->Deliver(request, reading); },
            Qt::QueuedConnection);
    });
}

void ResultsReader::Cancel() {
    ++request_;
    reading_ = false;
}

void ResultsReader::Deliver(std::uint64_t request, const ResultsReading& reading) {
    if (request != request_) return;
    reading_ = false;
    done_(reading);
}

}  // namespace ballwise
