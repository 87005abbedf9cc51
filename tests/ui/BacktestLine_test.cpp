// The past-draws dialog's test line on its own: its words, and the worker thread behind it
// as the dialog drives it, a test replacing another, a stop, and a line that goes mid-test.
#include "BacktestLine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <bit>
#include <memory>
#include <vector>

namespace ballwise {
namespace {

TEST(BacktestLineText, WordsOfEachVerdict) {
    struct Row {
        const char* name;
        TestSummary summary;
        int K;
        const char* text;
        bool holdVerdict = false;
    };
    const Row rows[] = {
        {"no better",
         {100, 0.8104, 0.7962, 0.0142, -0.02, 0.05, TestVerdict::NoBetter},
         6,
         "Tested on the last 100 draws: 0.81 of 6 balls matched per combination, 0.80 with "
         "uniform picks: no better than uniform picks."},
        {"better",
         {50, 0.62, 0.5, 0.12, 0.05, 0.19, TestVerdict::Better},
         5,
         "Tested on the last 50 draws: 0.62 of 5 balls matched per combination, 0.50 with "
         "uniform picks: better than uniform picks on these draws."},
        {"worse",
         {100, 0.41, 0.5, -0.09, -0.15, -0.03, TestVerdict::Worse},
         5,
         "Tested on the last 100 draws: 0.41 of 5 balls matched per combination, 0.50 with "
         "uniform picks: worse than uniform picks on these draws."},
        {"one draw",
         {1, 1.0, 0.75, 0.25, 0.25, 0.25, TestVerdict::TooFewToJudge},
         3,
         "Tested on the last draw: 1.00 of 3 balls matched per combination, 0.75 with uniform "
         "picks: too few tested draws to judge."},
        {"held back while the draws may be misread",
         {50, 0.62, 0.5, 0.12, 0.05, 0.19, TestVerdict::Better},
         6,
         "Tested on the last 50 draws: 0.62 of 6 balls matched per combination, 0.50 with "
         "uniform picks: no verdict while the draws may be misread.",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BacktestLineText(row.summary, row.K, row.holdVerdict).toStdString(), row.text);
    }
}

// K distinct balls of 1..N a draw, from a fixed sequence.
std::vector<Draw> Draws(std::size_t count, int K, int N) {
    std::uint64_t state = 42;
    std::vector<Draw> draws(count);
    for (Draw& draw : draws) {
        // A ball that comes up again sets a bit already set and leaves the count unchanged, so the
        // loop goes on until K different bits are set. K above N would never end.
        while (std::popcount(draw.Balls) < K) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            // Bit b stands for ball b: the remainder is 0 to N-1, and the 1 added keeps bit 0
            // clear. The shift takes the high bits, since the low bits of this kind of generator
            // repeat after short periods.
            draw.Balls |= std::uint64_t{1} << (1 + (state >> 33) % static_cast<unsigned>(N));
        }
    }
    return draws;
}

TestWeights FromDraws(HistoryMode mode, std::optional<int> last = std::nullopt) {
    return {.Mode = mode, .Last = last, .Fixed = std::nullopt};
}

// Dereferences the result unchecked, so call it only with draws and weights for which Backtest
// gives figures.
std::string Expected(const std::vector<Draw>& draws, int K, int N, const TestWeights& weights) {
    return BacktestLineText(Backtest(draws, K, N, weights)->Summary, K).toStdString();
}

std::shared_ptr<const std::vector<Draw>> Shared(const std::vector<Draw>& draws) {
    return std::make_shared<const std::vector<Draw>>(draws);
}

// Processes events while it waits, up to 10 seconds; false means the test was still running then.
bool WaitForFigures(BacktestLine& line) {
    return QTest::qWaitFor([&] { return !line.Testing(); }, 10000);
}

TEST(BacktestLine, ShowsTestingUntilTheFiguresAreReady) {
    const std::vector<Draw> draws = Draws(300, 6, 49);
    BacktestLine line;
    QSignalSpy tested(&line, &BacktestLine::Tested);
    line.Test(Shared(draws), 6, 49, FromDraws(HistoryMode::Hot, 10));
    EXPECT_TRUE(line.Testing());
    EXPECT_EQ(line.text().toStdString(), "Testing…");
    ASSERT_TRUE(WaitForFigures(line));
    EXPECT_EQ(line.text().toStdString(), Expected(draws, 6, 49, FromDraws(HistoryMode::Hot, 10)));
    EXPECT_EQ(tested.count(), 1);
}

// The test keeps its own share of the draws: the caller's may go at once.
TEST(BacktestLine, TheTestOwnsItsDraws) {
    const std::vector<Draw> draws = Draws(3000, 6, 49);
    BacktestLine line;
    line.Test(Shared(draws), 6, 49, FromDraws(HistoryMode::Cold, 50));
    ASSERT_TRUE(WaitForFigures(line));
    EXPECT_EQ(line.text().toStdString(), Expected(draws, 6, 49, FromDraws(HistoryMode::Cold, 50)));
}

TEST(BacktestLine, TheLatestTestIsTheOneShown) {
    const std::vector<Draw> six = Draws(2000, 6, 49);
    const std::vector<Draw> five = Draws(40, 5, 47);
    BacktestLine line;
    QSignalSpy tested(&line, &BacktestLine::Tested);
    line.Test(Shared(six), 6, 49, FromDraws(HistoryMode::Overdue, 20));
    line.Test(Shared(five), 5, 47, FromDraws(HistoryMode::Cold));
    ASSERT_TRUE(WaitForFigures(line));
    // The second Test joined the first test's thread, so anything that one sent is queued
    // already: delivered now, it must change nothing.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(line.text().toStdString(), Expected(five, 5, 47, FromDraws(HistoryMode::Cold)));
    EXPECT_EQ(tested.count(), 1);
}

TEST(BacktestLine, WordsWithoutFigures) {
    BacktestLine line;
    const std::vector<Draw> one = Draws(1, 6, 49);
    line.Test(Shared(one), 6, 49, FromDraws(HistoryMode::Hot));
    ASSERT_TRUE(WaitForFigures(line));
    EXPECT_EQ(line.text().toStdString(), kTooFewDrawsText);

    // Hot weights reach only 1..N: five numbers cannot make a combination of six.
    const std::vector<Draw> small = Draws(30, 3, 5);
    line.Test(Shared(small), 6, 5, FromDraws(HistoryMode::Hot));
    ASSERT_TRUE(WaitForFigures(line));
    EXPECT_EQ(line.text().toStdString(), kTooFewNumbersText);

    line.Clear();
    EXPECT_FALSE(line.Testing());
    EXPECT_EQ(line.text(), QString());
}

TEST(BacktestLine, AStoppedTestShowsNothing) {
    const std::vector<Draw> draws = Draws(5000, 7, 52);
    auto line = std::make_unique<BacktestLine>();
    QSignalSpy tested(line.get(), &BacktestLine::Tested);
    line->Test(Shared(draws), 7, 52, FromDraws(HistoryMode::Overdue, 10));
    line->Stop();
    EXPECT_FALSE(line->Testing());
    // Stop joined the thread: whatever it sent is queued by now.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tested.count(), 0);

    // A line that goes while its test runs waits for it, and nothing arrives after it.
    line->Test(Shared(draws), 7, 52, FromDraws(HistoryMode::Overdue, 10));
    line.reset();
    QCoreApplication::sendPostedEvents();
}

}  // namespace
}  // namespace ballwise
