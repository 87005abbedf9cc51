/*
 * Drives a TUpDown spinner with simulated mouse, wheel and key input and with setter calls,
 * checking its position and its click callback. The fixture shows one spinner in a window and
 * records what the callback sees; Send turns an Act into a QTest call, so rows can list user
 * actions beside expected results. A step by the user runs the callback once the position has
 * moved, while a change by the program must not run it. Presses need an exposed window, and tests
 * that rely on focus also wait until it is active.
 */
#include "platform/TUpDown.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <chrono>
#include <memory>
#include <vector>

#include "UserEvents.h"

namespace ballwise {
namespace {

// User actions a row can name. UpRight, DownMiddle, KeyLeft and KeyPageUp are there to prove that
// they change nothing.
enum class Act { Up, Down, UpDouble, UpRight, DownMiddle, KeyUp, KeyDown, KeyLeft, KeyPageUp };

// A shown window holding one spinner, so that presses travel the platform's way: through the
// window, to the arrow under the pointer, with the mouse grab and double-click detection.
class TUpDownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_ = std::make_unique<QWidget>();
        host_->resize(60, 60);
        spinner_ = new TUpDown(host_.get());
        spinner_->move(20, 10);
        // Reading Position() inside the callback proves that the new position is already in place
        // when OnClick runs.
        spinner_->SetOnClick([this](TUpDown* sender) {
            senders_.push_back(sender);
            seen_.push_back(sender->Position());
        });
        host_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
    }

    // A widget has a native window handle only once it has been shown, so this is valid after
    // SetUp's show().
    QWindow* Window() const { return host_->windowHandle(); }
    // Window points over the middle of each arrow.
    QPoint UpperArrow() const { return spinner_->mapTo(host_.get(), QPoint(8, 5)); }
    // The spinner is 17 by 25, so x = 8 is its middle column; y = 5 lies in the upper half and y =
    // 19 in the lower one.
    QPoint LowerArrow() const { return spinner_->mapTo(host_.get(), QPoint(8, 19)); }

    // Mouse acts go to the window and must find the arrow by position; key acts go straight to the
    // spinner and so need no focus.
    void Send(Act act) {
        switch (act) {
            case Act::Up:
                QTest::mouseClick(Window(), Qt::LeftButton, {}, UpperArrow());
                break;
            case Act::Down:
                QTest::mouseClick(Window(), Qt::LeftButton, {}, LowerArrow());
                break;
            case Act::UpDouble:
                QTest::mouseDClick(Window(), Qt::LeftButton, {}, UpperArrow());
                break;
            case Act::UpRight:
                QTest::mouseClick(Window(), Qt::RightButton, {}, UpperArrow());
                break;
            case Act::DownMiddle:
                QTest::mouseClick(Window(), Qt::MiddleButton, {}, LowerArrow());
                break;
            case Act::KeyUp:
                QTest::keyClick(spinner_, Qt::Key_Up);
                break;
            case Act::KeyDown:
                QTest::keyClick(spinner_, Qt::Key_Down);
                break;
            case Act::KeyLeft:
                QTest::keyClick(spinner_, Qt::Key_Left);
                break;
            case Act::KeyPageUp:
                QTest::keyClick(spinner_, Qt::Key_PageUp);
                break;
        }
    }

    std::unique_ptr<QWidget> host_;
    TUpDown* spinner_ = nullptr;
    std::vector<TUpDown*> senders_;
    std::vector<int> seen_;  // the position each OnClick found
};

// Sets range and start for a row, plays its acts and compares the position after each act as well
// as the callback record. An act that meets a limit adds a position but no click: from 99, Up, Up,
// Down gives positions 100, 100, 99 and clicks 100, 99.
TEST_F(TUpDownTest, UserSteps) {
    struct Row {
        const char* name;
        int min;
        int max;
        int start;
        std::vector<Act> acts;
        std::vector<int> positions;  // after each act
        std::vector<int> clicks;     // the position seen by each OnClick, in order
    };
    const Row rows[] = {
        {"upper arrow raises by one", 0, 100, 5, {Act::Up}, {6}, {6}},
        {"lower arrow lowers by one", 0, 100, 5, {Act::Down}, {4}, {4}},
        {"nothing at the top", 0, 100, 100, {Act::Up, Act::KeyUp}, {100, 100}, {}},
        {"nothing at the bottom", 0, 100, 0, {Act::Down, Act::KeyDown}, {0, 0}, {}},
        {"into the limit and back",
         0,
         100,
         99,
         {Act::Up, Act::Up, Act::Down},
         {100, 100, 99},
         {100, 99}},
        {"arrow keys step by one",
         0,
         100,
         50,
         {Act::KeyUp, Act::KeyUp, Act::KeyDown},
         {51, 52, 51},
         {51, 52, 51}},
        {"double click steps twice", 0, 100, 10, {Act::UpDouble}, {12}, {11, 12}},
        {"narrow range", 3, 4, 3, {Act::Down, Act::Up, Act::Up}, {3, 4, 4}, {4}},
        {"other buttons and keys do nothing",
         0,
         100,
         5,
         {Act::UpRight, Act::DownMiddle, Act::KeyLeft, Act::KeyPageUp},
         {5, 5, 5, 5},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows are ordered so that the minimum stays below the maximum in between: going from
        // 0..100 to 3..4 passes through 3..100, and going back through 0..4.
        spinner_->SetMin(row.min);
        spinner_->SetMax(row.max);
        spinner_->SetPosition(row.start);
        // Cleared after the setters, so that the records hold this row's acts alone.
        senders_.clear();
        seen_.clear();
        std::vector<int> positions;
        for (Act act : row.acts) {
            Send(act);
            positions.push_back(spinner_->Position());
        }
        EXPECT_EQ(positions, row.positions);
        EXPECT_EQ(seen_, row.clicks);
        for (TUpDown* sender : senders_) EXPECT_EQ(sender, spinner_);
    }
}

TEST_F(TUpDownTest, FreshSpinner) {
    const TUpDown fresh;
    EXPECT_EQ(fresh.size(), QSize(17, 25));
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.Position(), 0);
    EXPECT_EQ(fresh.RepeatDelay(), std::chrono::milliseconds(400));
    EXPECT_EQ(fresh.RepeatInterval(), std::chrono::milliseconds(50));
}

// Turns add up until they make a notch of 120, so 40, 40, 40 gives one step. A change of direction
// discards the part collected: 60, -60, -60 steps down once, whereas a plain sum of -60 would not
// step.
TEST_F(TUpDownTest, WheelStepsOncePerNotchLikeAnArrow) {
    struct Row {
        const char* name;
        int start;
        std::vector<int> turns;  // in eighths of a degree; a notch is 120
        std::vector<int> clicks;
    };
    const Row rows[] = {
        {"a notch up", 5, {120}, {6}},
        {"a notch down", 5, {-120}, {4}},
        {"three notches in one turn", 5, {360}, {6, 7, 8}},
        {"fine turns add up to a notch", 5, {40, 40, 40}, {6}},
        {"turning back drops the part turned", 5, {60, -60, -60}, {4}},
        {"nothing at the top", 100, {120}, {}},
        {"nothing at the bottom", 0, {-240}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        spinner_->SetPosition(row.start);
        seen_.clear();
        for (int turn : row.turns) Wheel(spinner_, turn);
        EXPECT_EQ(seen_, row.clicks);
        // With no click expected the position must stay at the start; otherwise it must equal the
        // last value the callback saw.
        EXPECT_EQ(spinner_->Position(), row.clicks.empty() ? row.start : row.clicks.back());
    }
    EXPECT_FALSE(spinner_->hasFocus()) << "the wheel takes no focus";
}

TEST_F(TUpDownTest, FocusShowsAMarkAndKeepsTheSize) {
    host_->activateWindow();
    // hasFocus() is true only in the active window, so the focus checks have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    const QImage plain = spinner_->grab().toImage();
    spinner_->setFocus();
    ASSERT_TRUE(spinner_->hasFocus());
    const QImage marked = spinner_->grab().toImage();
    EXPECT_EQ(spinner_->size(), QSize(17, 25));
    EXPECT_NE(marked, plain);
    // The mark keeps to the edge: the arrows inside look as they did.
    const QRect inside = spinner_->rect().adjusted(2, 2, -2, -2);
    // Two pixels off each side of 17 by 25 leave an inner area of 13 by 21 that has to be
    // identical in both pictures.
    EXPECT_EQ(marked.copy(inside), plain.copy(inside));
    spinner_->clearFocus();
    EXPECT_EQ(spinner_->grab().toImage(), plain);
}

// Positions set by the program are clamped to the range, and moving a limit past the position
// drags the position along, both without running the callback.
TEST_F(TUpDownTest, ProgramChangesStayInRangeAndRaiseNothing) {
    struct Row {
        const char* name;
        int min;
        int max;
        int set;
        int expected;
    };
    const Row rows[] = {
        {"within the range", 0, 100, 37, 37},
        {"above the range", 0, 100, 101, 100},
        {"below the range", 0, 100, -1, 0},
        {"a raised minimum carries the position", 20, 100, 5, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Back to 0..100 first, so that SetPosition is clamped by known limits. In the last row 5
        // is accepted, and only the later SetMin(20) moves it to 20.
        spinner_->SetMin(0);
        spinner_->SetMax(100);
        spinner_->SetPosition(row.set);
        spinner_->SetMin(row.min);
        spinner_->SetMax(row.max);
        EXPECT_EQ(spinner_->Position(), row.expected);
    }
    // The last row left the range at 20..100, so 60 is accepted before the maximum drops to 50.
    spinner_->SetPosition(60);
    spinner_->SetMax(50);
    EXPECT_EQ(spinner_->Position(), 50) << "a lowered maximum carries the position";
    EXPECT_TRUE(seen_.empty());
}

TEST_F(TUpDownTest, KeysReachTheSpinnerThatHasTheFocus) {
    // From 7 the press gives 8 and the two keys give 9 and 10.
    spinner_->SetPosition(7);
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    Send(Act::Up);  // a press gives the spinner the focus
    ASSERT_TRUE(spinner_->hasFocus());
    // Sent to the window rather than to the spinner, so the key arrives only if the focus is
    // there.
    QTest::keyClick(Window(), Qt::Key_Up);
    QTest::keyClick(Window(), Qt::Key_Up);
    EXPECT_EQ(spinner_->Position(), 10);
    EXPECT_EQ(seen_, (std::vector<int>{8, 9, 10}));
}

// A held arrow repeats one step at a time, stops at the limit and when released, and pauses
// while the pointer is off the arrow. The test ticks the repeat timer itself; its delay and
// interval are set far beyond the test's length, so no real tick comes in between.
TEST_F(TUpDownTest, HeldArrowRepeats) {
    using std::chrono::minutes;
    spinner_->SetRepeatDelay(minutes(20));
    spinner_->SetRepeatInterval(minutes(10));
    // The timer is found by its object name, so renaming it in the spinner breaks this test.
    QTimer* repeat = spinner_->findChild<QTimer*>(QStringLiteral("repeat"));
    ASSERT_NE(repeat, nullptr);
    // What the event loop would deliver once the timer runs out.
    const auto tick = [repeat] {
        ASSERT_TRUE(repeat->isActive());
        // A QTimer acts only on an event carrying its own id, which is why the id is read afresh
        // at each tick.
        QTimerEvent event(repeat->timerId());
        QCoreApplication::sendEvent(repeat, &event);
    };

    spinner_->SetPosition(95);
    QTest::mousePress(Window(), Qt::LeftButton, {}, UpperArrow());
    EXPECT_EQ(spinner_->Position(), 96) << "the press itself steps at once";
    EXPECT_EQ(repeat->intervalAsDuration(), minutes(20)) << "the first repeat waits the delay";
    tick();
    EXPECT_EQ(spinner_->Position(), 97);
    EXPECT_EQ(repeat->intervalAsDuration(), minutes(10)) << "the next ones the interval";
    // From 97 three ticks reach 100 and two more find the limit. Since tick() demands an active
    // timer, the timer must keep running at the limit while the button is held.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(seen_, (std::vector<int>{96, 97, 98, 99, 100})) << "nothing past the limit";
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, UpperArrow());
    EXPECT_FALSE(repeat->isActive());

    // The second hold starts from 100: the press gives 99, one tick 98, two ticks away from the
    // arrow nothing, and one tick after the return 97.
    seen_.clear();
    QTest::mousePress(Window(), Qt::LeftButton, {}, LowerArrow());
    EXPECT_EQ(repeat->intervalAsDuration(), minutes(20)) << "a new press waits the delay again";
    tick();
    QTest::mouseMove(Window(), QPoint(2, 2));  // off the spinner, button still down
    tick();
    tick();
    EXPECT_EQ(spinner_->Position(), 98) << "no steps while the pointer is away";
    QTest::mouseMove(Window(), LowerArrow());
    tick();
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, LowerArrow());
    EXPECT_FALSE(repeat->isActive()) << "no steps after the release";
    EXPECT_EQ(seen_, (std::vector<int>{99, 98, 97}));
}

}  // namespace
}  // namespace ballwise
