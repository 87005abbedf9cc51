// The chart and the 52 spinners inside the main window: the picture on screen, presses on the
// chart with every button and modifier, spinner steps, and weights and spinners kept together.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "WeightChart.h"

namespace {

using ballwise::TUpDown;

class FormChartTest : public FormFixture {
  protected:
    // Every spinner shows the weight of its number, and every weight is a percentage.
    void ExpectSpinnersShowWeights() const {
        for (int n = 1; n <= ballwise::kNumbers; ++n) {
            ASSERT_EQ(Spinner(n)->Position(), form->Weight(n)) << "number " << n;
            ASSERT_LE(form->Weight(n), 100) << "number " << n;
        }
    }
};

TEST_F(FormChartTest, SpinnersStandUnderTheirColumnsShowingTheWeights) {
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        SCOPED_TRACE(n);
        TUpDown* spinner = Spinner(n);
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->parentWidget(), form.get());
        EXPECT_EQ(spinner->geometry(), QRect(10 + 19 * (n - 1), 262, 17, 25));
        EXPECT_EQ(spinner->Tag(), n);
        EXPECT_EQ(spinner->Min(), 0);
        EXPECT_EQ(spinner->Max(), 100);
        EXPECT_EQ(spinner->Position(), 1);
    }
}

TEST_F(FormChartTest, AFreshPictureShowsEveryWeightAtOne) {
    QImage expected = ballwise::CreateChartBitmap(ui.Chart->ChartBitmap().devicePixelRatio());
    ballwise::WeightArray ones;
    ones.fill(1);
    ballwise::DrawChartPicture(expected, ones);
    EXPECT_EQ(ui.Chart->ChartBitmap(), expected);
}

TEST_F(FormChartTest, TheWindowShowsThePictureAtClientFiveFive) {
    QTest::mouseClick(ui.Button_Step_Up, Qt::LeftButton);
    PressAt({10, 235});  // number 1 to 0: pink, red
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ui.Chart->ChartBitmap().devicePixelRatio(), 1.0);
    const QImage picture = ui.Chart->ChartBitmap().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.copy(5, 5, 995, 255), picture.copy(0, 0, 995, 255));
    // And only that part of it: the client right of and below the chart is not the picture's.
    EXPECT_NE(QColor(shot.pixel(2, 2)), QColor(Qt::white));
}

struct PressRow {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint at;
    int number;  // 0: the press writes nothing
    int weight;
};

// Which press writes what is the zones' own affair, tested with them; here, that a press
// reaches them with its point and modifiers, from any of the three buttons, and that their
// writes reach the weights, the spinners and the picture.
TEST_F(FormChartTest, APressOnTheChartSetsOneWeightAndItsSpinner) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::vector<PressRow> rows{
        {"a hit writes the weight", Qt::LeftButton, none, {48, 134}, 3, 50},
        {"Ctrl arrives", Qt::LeftButton, Qt::ControlModifier, {200, 170}, 11, 33},
        {"Shift arrives", Qt::LeftButton, Qt::ShiftModifier, {200, 176}, 11, 30},
        {"Alt plays no part", Qt::LeftButton, Qt::AltModifier, {200, 134}, 11, 50},
        {"both zones at row 235 write in turn, the zero last",
         Qt::LeftButton,
         Qt::ControlModifier,
         {10, 235},
         1,
         0},
        {"the right button acts like the left", Qt::RightButton, none, {993, 134}, 52, 50},
        {"the middle button acts like the left", Qt::MiddleButton, none, {979, 200}, 52, 17},
        {"a miss writes nothing", Qt::LeftButton, none, {25, 100}, 0, 0},
    };
    for (const PressRow& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::mouseClick(ui.Button_Step_Down, Qt::LeftButton);
        const std::vector<int> before = AllWeights(*form);
        MarkPicture();
        PressAt(row.at, row.button, row.modifiers);
        std::vector<int> expected = before;
        if (row.number != 0) {
            expected[static_cast<std::size_t>(row.number - 1)] = row.weight;
        }
        EXPECT_EQ(AllWeights(*form), expected);
        ExpectSpinnersShowWeights();
        EXPECT_TRUE(PictureRedrawn());
    }
}

TEST_F(FormChartTest, TheSecondPressOfADoubleClickActsAgain) {
    const QPoint at(48, 134);
    PressAt(at);
    ASSERT_EQ(form->Weight(3), 50);
    // Something changes the weight between the two presses; the second press sets it back.
    QTest::keyClick(Spinner(3), Qt::Key_Down);
    ASSERT_EQ(form->Weight(3), 49);
    MarkPicture();
    const QPoint local = ui.Chart->mapFrom(form.get(), at);
    QMouseEvent second(QEvent::MouseButtonDblClick, local, ui.Chart->mapToGlobal(local),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ui.Chart, &second);
    EXPECT_EQ(form->Weight(3), 50);
    ExpectSpinnersShowWeights();
    EXPECT_TRUE(PictureRedrawn());
}

TEST_F(FormChartTest, ASpinnerStepChangesOnlyItsWeight) {
    struct Row {
        const char* name;
        int start;
        Qt::Key key;
        int expected;
    };
    const std::vector<Row> rows{
        {"up from 5", 5, Qt::Key_Up, 6},
        {"down from 5", 5, Qt::Key_Down, 4},
        {"up at 100 does nothing", 100, Qt::Key_Up, 100},
        {"down at 0 does nothing", 0, Qt::Key_Down, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::mouseClick(ui.Button_Step_Up, Qt::LeftButton);
        // A press on column 20 at the height of the start weight, its zero row for 0.
        PressAt({12 + 19 * 19, 235 - 2 * row.start});
        ASSERT_EQ(form->Weight(20), row.start);
        std::vector<int> expected = AllWeights(*form);
        expected[19] = row.expected;
        MarkPicture();
        QTest::keyClick(Spinner(20), row.key);
        EXPECT_EQ(AllWeights(*form), expected);
        ExpectSpinnersShowWeights();
        EXPECT_EQ(PictureRedrawn(), row.start != row.expected);
    }
    // The arrows do the same with the mouse.
    QTest::mouseClick(Spinner(20), Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(form->Weight(20), 1);
}

TEST_F(FormChartTest, RandomActionsKeepSpinnersAndWeightsTogether) {
    std::mt19937 random(20240611);
    const std::vector<QPushButton*> presets{
        ui.Button_zero,      ui.Button_one,       ui.Button_100,
        ui.Button_Inversion, ui.Button_Step_Up,   ui.Button_Step_Down,
        ui.Button_RND,       ui.Button_to_memory, ui.Button_get_from_memory,
    };
    const std::vector<Qt::MouseButton> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const std::vector<Qt::KeyboardModifiers> modifiers{
        Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier,
        Qt::ControlModifier | Qt::ShiftModifier, Qt::AltModifier};
    const auto pick = [&random](auto size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        switch (pick(std::size_t{3})) {
            case 0: {
                const QPoint at(static_cast<int>(pick(std::size_t{1005})),
                                static_cast<int>(pick(std::size_t{262})));
                const Qt::MouseButton button = buttons[pick(buttons.size())];
                const Qt::KeyboardModifiers held = modifiers[pick(modifiers.size())];
                PressAt(at, button, held);
                break;
            }
            case 1: {
                TUpDown* spinner = Spinner(static_cast<int>(pick(std::size_t{52})) + 1);
                QTest::keyClick(spinner, pick(std::size_t{2}) == 0 ? Qt::Key_Up : Qt::Key_Down);
                break;
            }
            default:
                QTest::mouseClick(presets[pick(presets.size())], Qt::LeftButton);
                break;
        }
        ExpectSpinnersShowWeights();
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Collects the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
  public:
    std::vector<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

TEST_F(FormChartTest, EveryChangeRepaintsTheWholeChartAndNothingBeneath) {
    PaintRecorder onChart;
    PaintRecorder onForm;
    ui.Chart->installEventFilter(&onChart);
    form->installEventFilter(&onForm);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a preset", [this] { ui.Button_100->click(); }},
        {"a chart press",
         [this] {
             PressAt({50, 100});
         }},
        {"a spinner step",
         [this] {
             QTest::mouseClick(Spinner(3), Qt::LeftButton, {}, {8, 3});
         }},
        {"a press on the chart outside every zone",
         [this] {
             PressAt({25, 100});
         }},
    };
    // A control losing the focus repaints itself and the form beneath it; that is no redraw.
    Spinner(3)->setFocus();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        QCoreApplication::processEvents();
        onChart.regions.clear();
        onForm.regions.clear();
        change.apply();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !onChart.regions.empty(); }, 2000));
        QRegion painted;
        for (const QRegion& r : onChart.regions) painted += r;
        EXPECT_EQ(painted, QRegion(ui.Chart->rect())) << "the whole shown chart";
        EXPECT_EQ(ui.Chart->geometry(), QRect(5, 5, 995, 255));
        // The chart covers every pixel of its own, and the controls draw themselves: the
        // form's own repaint, if any, reaches under neither.
        QRegion paintedOnForm;
        for (const QRegion& r : onForm.regions) paintedOnForm += r;
        EXPECT_FALSE(paintedOnForm.intersects(ui.Chart->geometry()));
        EXPECT_FALSE(paintedOnForm.intersects(ui.Memo1->geometry()));
        EXPECT_FALSE(paintedOnForm.intersects(ui.Button_zero->geometry()));
    }
}

}  // namespace
