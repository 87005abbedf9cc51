// The past-draws dialog's test line and its worker thread.
#include "BacktestLine.h"

#include <QMetaObject>

#include "HistorySummary.h"
#include "NumberText.h"

namespace ballwise {

QString BacktestLineText(const TestSummary& summary, int K, bool holdVerdict) {
    const QString tested = summary.Tested == 1
                               ? QStringLiteral("Tested on the last draw")
                               : QStringLiteral("Tested on the last %1 draws").arg(summary.Tested);
    // The count is already in tested, joined by + outside the arg chain, so %1 to %4 here are
    // filled only by the four values below.
    return tested +
           QStringLiteral(
               ": %1 of %2 balls matched per combination, %3 with uniform "
               "picks: %4.")
               .arg(QString::fromStdString(FixedText(summary.Matched, 2)))
               .arg(K)
               .arg(QString::fromStdString(FixedText(summary.Uniform, 2)))
               .arg(QLatin1String(holdVerdict ? kNoVerdictText : VerdictWords(summary.Verdict)));
}

BacktestLine::BacktestLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

BacktestLine::~BacktestLine() {
    Stop();
}

void BacktestLine::Test(std::shared_ptr<const std::vector<Draw>> shared, int K, int N,
                        const TestWeights& weights, bool holdVerdict) {
    // Joins the previous worker first, so two tests never run at once; the caller waits for that
    // join.
    Stop();
    // Stop has already raised the number once, so the first test on a new line runs as request 2.
    const std::uint64_t request = ++request_;
    testing_ = true;
    setText(QString::fromUtf8(kTestingText));
    worker_ = std::jthread([this, shared = std::move(shared), K, N, weights, request,
                            holdVerdict](std::stop_token stop) {
        const std::vector<Draw>& draws = *shared;
        QString text;
        if (TestedCount(draws.size(), kDefaultTestedDraws) == 0) {
            text = QString::fromUtf8(kTooFewDrawsText);
        } else if (const auto result = Backtest(draws, K, N, weights, kDefaultTestedDraws, stop)) {
            text = BacktestLineText(result->Summary, K, holdVerdict);
        } else if (!stop.stop_requested()) {
            // No result without a stop request is read as too few numbers; a stopped test leaves
            // text empty and returns below.
            text = QString::fromUtf8(kTooFewNumbersText);
        }
        if (stop.stop_requested()) return;
        // Queued to the line's own thread; Stop joins this thread before the line can go, and
        // a call still queued then goes with it.
        QMetaObject::invokeMethod(
            this, [this, request, text] { Show(request, text); }, Qt::QueuedConnection);
    });
}

void BacktestLine::Stop() {
    // Joining cannot recall a result already queued; the new number makes Show drop it.
    ++request_;
    testing_ = false;
    if (worker_.joinable()) {
        worker_.request_stop();
        // Cannot deadlock with the line's thread, as the worker only queues its result and never
        // waits for it to be shown.
        worker_.join();
    }
}

void BacktestLine::Clear() {
    Stop();
    clear();
}

void BacktestLine::Show(std::uint64_t request, const QString& text) {
    // If request 2 is queued when Stop moves request_ to 3, its text is dropped here.
    if (request != request_) return;
    testing_ = false;
    setText(text);
    // Comes last, so a directly connected slot finds Testing() false and the new text in place;
    // the too-few messages emit it too.
    emit Tested();
}

}  // namespace ballwise
