// The chart from the keyboard: reached by Tab, one number selected and marked, its weight
// stepped and typed, each change taking the spinners' road into the table and the undo
// history, and the selected number's tip at its column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ChartLayout.h"
#include "ChartTooltip.h"
#include "ChartView.h"
#include "FormFixture.h"
#include "WeightChart.h"

namespace {

using namespace std::chrono_literals;

class ChartKeysTest : public FormFixture {
  protected:
    ChartKeysTest() { activeForm = true; }

    void PrepareForm() override {
        // Undo and the typed digits read these clocks, so a test moves time on instead of
        // waiting.
        form->SetHistoryClock([this] { return now; });
        ui.Chart->SetClock([this] { return now; });
    }

    // Keys go where a user's go: to the control that has the focus.
    static void Press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {}) {
        for (int i = 0; i < times; ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, key, modifiers);
        }
    }
    static void Type(const std::string& digits) {
        for (const char digit : digits) Press(static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')));
    }

    // The chart as it shows on the screen.
    QImage ChartShot() const {
        return ui.Chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // How far a point lies outside a rectangle, along the farther axis.
    static int DistanceTo(const QRect& r, QPoint p) {
        const int dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
        const int dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
        return std::max(dx, dy);
    }

    std::chrono::steady_clock::time_point now{};
};

TEST_F(ChartKeysTest, TheKeysSelectANumberAndSetItsWeight) {
    struct Row {
        const char* name;
        std::function<void(std::chrono::steady_clock::time_point& now)> keys;
        int selected;
        std::vector<std::pair<int, int>> weights;  // number and weight; every other stays 1
    };
    const std::vector<Row> rows{
        {"the first focus selects number 1", [](auto&) {}, 1, {{1, 1}}},
        {"Left stops at 1", [](auto&) { Press(Qt::Key_Left, 3); }, 1, {{1, 1}}},
        {"Right goes on and stops at 52", [](auto&) { Press(Qt::Key_Right, 60); }, 52, {{52, 1}}},
        {"Left after Right goes back",
         [](auto&) {
             Press(Qt::Key_Right, 5);
             Press(Qt::Key_Left, 2);
         },
         4,
         {{4, 1}}},
        {"Up and Down step by one",
         [](auto&) {
             Press(Qt::Key_Right, 2);
             Press(Qt::Key_Up, 3);
             Press(Qt::Key_Down);
         },
         3,
         {{3, 3}}},
        {"Down stops at 0", [](auto&) { Press(Qt::Key_Down, 3); }, 1, {{1, 0}}},
        {"Page Up steps by ten and stops at 100",
         [](auto&) { Press(Qt::Key_PageUp, 12); },
         1,
         {{1, 100}}},
        {"Page Down steps by ten",
         [](auto&) {
             Press(Qt::Key_PageUp, 5);
             Press(Qt::Key_PageDown, 2);
         },
         1,
         {{1, 31}}},
        {"Page Down stops at 0", [](auto&) { Press(Qt::Key_PageDown); }, 1, {{1, 0}}},
        {"two digits within a second make one value",
         [](auto& now) {
             Type("5");
             now += 999ms;
             Type("0");
         },
         1,
         {{1, 50}}},
        {"a pause of more than a second starts a new value",
         [](auto& now) {
             Type("5");
             now += 1001ms;
             Type("0");
         },
         1,
         {{1, 0}}},
        {"typed values above 100 stop at 100", [](auto&) { Type("150"); }, 1, {{1, 100}}},
        {"a digit after another key starts a new value",
         [](auto&) {
             Type("5");
             Press(Qt::Key_Up);
             Type("7");
         },
         1,
         {{1, 7}}},
        {"a digit after another number starts a new value",
         [](auto&) {
             Type("4");
             Press(Qt::Key_Right);
             Type("2");
         },
         2,
         {{1, 4}, {2, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewForm();
        Focus(ui.Chart);
        row.keys(now);
        EXPECT_EQ(ui.Chart->Selected(), row.selected);
        std::vector<int> expected(ballwise::kNumbers, 1);
        for (const auto& [n, weight] : row.weights) {
            expected[static_cast<std::size_t>(n - 1)] = weight;
        }
        EXPECT_EQ(Weights(), expected);
        for (int n = 1; n <= ballwise::kNumbers; ++n) {
            ASSERT_EQ(Spinner(n)->Position(), form->Weight(n)) << "spinner " << n;
        }
    }
}

TEST_F(ChartKeysTest, AKeyTakesTheSpinnersRoadIntoTheChartAndUndo) {
    Focus(ui.Chart);
    Press(Qt::Key_Right, 6);
    MarkPicture();
    Press(Qt::Key_Up);
    EXPECT_EQ(Spinner(7)->Position(), 2);
    EXPECT_TRUE(PictureRedrawn());
    QImage expected = ballwise::CreateChartBitmap(ui.Chart->ChartBitmap().devicePixelRatio());
    ballwise::DrawChartPicture(expected, form->Weights());
    EXPECT_EQ(ui.Chart->ChartBitmap(), expected);

    // Steps of one number within 2 s of each other are one step of the history.
    now += 1900ms;
    Press(Qt::Key_PageUp);
    now += 1900ms;
    Type("40");
    EXPECT_EQ(form->Weight(7), 40);
    now += 2100ms;
    Press(Qt::Key_Down);
    EXPECT_EQ(form->Weight(7), 39);
    PressUndo();
    EXPECT_EQ(form->Weight(7), 40);
    PressUndo();
    EXPECT_EQ(form->Weight(7), 1);
    EXPECT_EQ(Spinner(7)->Position(), 1);
    EXPECT_FALSE(form->CanUndo());

    // A key that changes no weight leaves the history alone.
    Focus(ui.Chart);
    Press(Qt::Key_PageDown);
    Press(Qt::Key_Down);
    form->SetHistoryClock([this] { return now + 10s; });
    EXPECT_EQ(form->Weight(7), 0);
    PressUndo();
    EXPECT_EQ(form->Weight(7), 1);
    EXPECT_FALSE(form->CanUndo());
}

TEST_F(ChartKeysTest, TabReachesTheChartAfterWheelAndBackAgain) {
    Focus(ui.Button_Wheel);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui.Chart);
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), ui.Button_Wheel);
    // A press on the chart writes a weight and leaves the focus where it was.
    PressAt({10, 100});
    EXPECT_EQ(QApplication::focusWidget(), ui.Button_Wheel);
}

TEST_F(ChartKeysTest, TheFocusMarkOutlinesTheSelectedColumnOnlyWhileTheChartHasTheFocus) {
    Focus(ui.Button_RND);
    const QImage unfocused = ChartShot();
    const QRgb highlight = ui.Chart->palette().color(QPalette::Highlight).rgb();
    for (const int n : {1, 2, 52}) {
        SCOPED_TRACE(n);
        Focus(ui.Chart);
        while (ui.Chart->Selected() < n) Press(Qt::Key_Right);
        const QImage focused = ChartShot();
        ASSERT_EQ(focused.size(), unfocused.size());
        const QRect mark = ballwise::ChartFocusMark(n);
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                const bool onMark = mark.contains(x, y) && (x == mark.left() || x == mark.right() ||
                                                            y == mark.top() || y == mark.bottom());
                if (onMark) {
                    ASSERT_EQ(focused.pixel(x, y), highlight) << x << "," << y;
                } else if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                    ++changed;
                }
            }
        }
        EXPECT_EQ(changed, 0) << "pixels off the mark changed";
        // The mark stands in the gaps and the free rows, not on the column's own pixels.
        EXPECT_EQ(unfocused.copy(mark.adjusted(1, 1, -1, -1)),
                  focused.copy(mark.adjusted(1, 1, -1, -1)));
        Focus(ui.Button_RND);
        EXPECT_EQ(ChartShot(), unfocused);
    }
    // The picture itself never holds the mark.
    QImage expected = ballwise::CreateChartBitmap(ui.Chart->ChartBitmap().devicePixelRatio());
    ballwise::DrawChartPicture(expected, form->Weights());
    EXPECT_EQ(ui.Chart->ChartBitmap(), expected);
}

TEST_F(ChartKeysTest, TheSelectedNumbersTipShowsAtItsColumn) {
    Focus(ui.Chart);
    // Columns in the middle, which stand on the screen however wide the window is.
    Press(Qt::Key_Right, 24);
    for (const int n : {26, 27}) {
        SCOPED_TRACE(n);
        Press(Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
        EXPECT_EQ(QToolTip::text(), ballwise::ChanceTooltip(form->Weights(), n, 6, 45));
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
        }
        ASSERT_NE(tip, nullptr);
        const QRect column(form->mapToGlobal(QPoint(ballwise::kChartLayout.ZoneLeft(n),
                                                    ballwise::kChartLayout.ZoneTop())),
                           form->mapToGlobal(QPoint(ballwise::kChartLayout.ZoneRight(n),
                                                    ballwise::kChartLayout.ZoneBottom())));
        // Beside the column's middle, on whichever side has room for it.
        EXPECT_LE(DistanceTo(tip->geometry(), column.center()), 24)
            << "column at " << column.x() << "," << column.y() << ", tip at " << tip->x() << ","
            << tip->y();
    }
    // A new weight shows in the tip at once.
    Press(Qt::Key_PageUp);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), ballwise::ChanceTooltip(form->Weights(), 27, 6, 45));
    QToolTip::hideText();
}

// From a fresh start, with the keyboard alone: number 17 set to 50, undone, and saved.
TEST_F(ChartKeysTest, KeyboardAloneSetsNumber17To50UndoesItAndSaves) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int tabs = 0;
    while (QApplication::focusWidget() != ui.Chart && tabs < 40) {
        Press(Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_EQ(QApplication::focusWidget(), ui.Chart) << "Tab never reached the chart";
    Press(Qt::Key_Right, 16);
    Type("50");
    EXPECT_EQ(form->Weight(17), 50);
    EXPECT_EQ(Spinner(17)->Position(), 50);

    Press(Qt::Key_Z, 1, Qt::ControlModifier);
    EXPECT_EQ(Weights(), std::vector<int>(ballwise::kNumbers, 1));
    EXPECT_EQ(Spinner(17)->Position(), 1);

    // Set again by steps, the tip up; an undo and a redo while it shows leave it true.
    Press(Qt::Key_Up);
    Press(Qt::Key_PageUp, 4);
    Press(Qt::Key_Up, 8);
    ASSERT_EQ(form->Weight(17), 50);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), ballwise::ChanceTooltip(form->Weights(), 17, 6, 45));
    now += 2500ms;
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z}) {
        Press(key, 1, Qt::ControlModifier);
        SCOPED_TRACE(form->Weight(17));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), ballwise::ChanceTooltip(form->Weights(), 17, 6, 45));
    }
    QToolTip::hideText();
    ASSERT_EQ(Spinner(17)->Position(), 1);

    const QString file = dir.filePath(QStringLiteral("ones.sa"));
    ballwise::TFileDialog::AnswerNextWith(file);
    Press(Qt::Key_S, 1, Qt::ControlModifier);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray ones = "1";
    for (int n = 2; n <= ballwise::kNumbers; ++n) ones += " 1";
    EXPECT_EQ(saved.readAll(), ones);
    EXPECT_EQ(QApplication::focusWidget(), ui.Chart);
}

}  // namespace
