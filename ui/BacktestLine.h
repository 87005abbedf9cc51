// The line under the past-draws summary: how the chosen weights would have done on the last
// draws against uniform picks. The test runs on a thread of its own, so a long history never
// holds up the dialog; "Testing…" stands until the figures are ready, and a newer test
// replaces one still running.
#pragma once

#include <QLabel>
#include <QString>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Backtest.h"

namespace ballwise {

// "Tested on the last 100 draws: 0.81 of 6 balls matched per combination, 0.80 with uniform
// picks: no better than uniform picks." With the verdict held back, "...: no verdict while
// the draws may be misread."
QString BacktestLineText(const TestSummary& summary, int K, bool holdVerdict = false);

// What the line says without a test's figures.
inline constexpr const char* kTestingText = "Testing…";
inline constexpr const char* kTooFewDrawsText = "Too few draws to test.";
inline constexpr const char* kTooFewNumbersText = "Too few numbers in use to test.";

class BacktestLine : public QLabel {
    Q_OBJECT

  public:
    explicit BacktestLine(QWidget* parent = nullptr);
    // Waits for a running test, which ends at its next draw.
    ~BacktestLine() override;

    // Tests the last kDefaultTestedDraws of draws for a game of K from 1..N. The test holds
    // its own share of the draws, which nobody changes, so the caller may let go of its own.
    // holdVerdict: the draws may be misread, and the figures come without a verdict.
    void Test(std::shared_ptr<const std::vector<Draw>> draws, int K, int N,
              const TestWeights& weights, bool holdVerdict = false);
    // Ends a running test, unseen.
    void Stop();
    // Stop, and an empty line.
    void Clear();

    // A test has started and its figures are not shown yet.
    bool Testing() const { return testing_; }

  signals:
    // The figures of the latest test are shown.
    void Tested();

  private:
    void Show(std::uint64_t request, const QString& text);

    std::jthread worker_;
    std::uint64_t request_ = 0;  // the latest test's; a result of any other is stale
    bool testing_ = false;
};

}  // namespace ballwise
