// Undo and redo of the weights in the main window, driven by the keys: which actions make a
// step, how the steps of one spinner join, how far back it goes, and the log's own undo.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "WeightChart.h"
#include "platform/FileDialogs.h"

namespace {

using namespace std::chrono_literals;

// These are the weights of a fresh window, where undoing every step must end.
std::vector<int> Ones() {
    return std::vector<int>(52, 1);
}

class FormUndoTest : public FormFixture {
  protected:
    void PrepareForm() override {
        // The history reads this clock, so a test moves time on instead of waiting.
        form->SetHistoryClock([this] { return now; });
        form->SetClock([] { return ballwise::ClockReading{9, 8, 7, 6}; });
    }

    // The keys go where a user's would: to the control that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* control = nullptr) {
        // The default control is a check box, because with the focus in the log the same keys
        // would work on the log's text and not on the weights.
        if (control == nullptr) control = ui.CheckBox_sort;
        control->setFocus();
        QTest::keyClick(control, key, modifiers);
    }
    void Undo(QWidget* control = nullptr) { Key(Qt::Key_Z, Qt::ControlModifier, control); }
    void Redo(QWidget* control = nullptr) {
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, control);
    }
    // Ctrl+Y is the second key for redo and must do the same as Ctrl+Shift+Z.
    void RedoY(QWidget* control = nullptr) { Key(Qt::Key_Y, Qt::ControlModifier, control); }

    // Numbers stand 19 pixels apart and a unit of weight is 2 pixels high, counted up from y 235.
    // PressChart(10, 50) presses at (183, 135); a weight of -5 gives y 245, below the zero line.
    void PressChart(int n, int w) { PressAt(QPoint(12 + 19 * (n - 1), 235 - 2 * w)); }

    // Spinners, chart and weights tell the same story.
    void ExpectWindowShowsWeights() const {
        // A failed ASSERT leaves only this helper, so after the first wrong spinner the chart is
        // not compared, but the calling test goes on.
        for (int n = 1; n <= ballwise::kNumbers; ++n)
            ASSERT_EQ(Spinner(n)->Position(), form->Weight(n)) << "spinner " << n;
        // The comparison picture is drawn afresh from the weights at the chart's own pixel ratio,
        // since images of different sizes would never be equal.
        QImage direct = ballwise::CreateChartBitmap(ui.Chart->ChartBitmap().devicePixelRatio());
        ballwise::DrawChartPicture(direct, form->Weights());
        EXPECT_TRUE(direct == ui.Chart->ChartBitmap()) << "the chart shows other weights";
    }

    std::chrono::steady_clock::time_point now{};
};

TEST_F(FormUndoTest, EveryChangeOfAWeightIsOneStepBackAndForth) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("w.sa");
    // WriteFile's own fatal failure would end only WriteFile; the macro around it ends the test
    // too.
    ASSERT_NO_FATAL_FAILURE(WriteFile(file, "7 0 100 5"));
    ballwise::WeightArray aSet;
    for (int n = 1; n <= 52; ++n) aSet[n - 1] = static_cast<std::uint8_t>(n);

    // The preparation runs before the weights are noted and may leave steps of its own; an empty
    // function means that the row starts from the fresh window.
    struct Row {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> change;
    };
    // A row must really alter the weights. "Set All 1%" would change nothing in a fresh window,
    // where they are all 1, so it first sets them to 100.
    const std::vector<Row> rows{
        {"Set All 0", {}, [&] { Click(ui.Button_zero); }},
        {"Set All 1% after Set All 100%", [&] { Click(ui.Button_100); },
         [&] { Click(ui.Button_one); }},
        {"Set All 100%", {}, [&] { Click(ui.Button_100); }},
        {"Inversion", {}, [&] { Click(ui.Button_Inversion); }},
        {"Step Up", {}, [&] { Click(ui.Button_Step_Up); }},
        {"Step Down", {}, [&] { Click(ui.Button_Step_Down); }},
        {"RND", {}, [&] { Click(ui.Button_RND); }},
        {"from Memory",
         [&] {
             // The stepped weights go to memory and the window is then zeroed, so that fetching
             // them back is a change.
             Click(ui.Button_Step_Up);
             Click(ui.Button_to_memory);
             Click(ui.Button_zero);
         },
         [&] { Click(ui.Button_get_from_memory); }},
        {"Load",
         {},
         [&] {
             ballwise::TFileDialog::AnswerNextWith(file);
             Click(ui.Button_Load);
         }},
        {"Ctrl+O",
         {},
         [&] {
             ballwise::TFileDialog::AnswerNextWith(file);
             Key(Qt::Key_O, Qt::ControlModifier);
         }},
        {"a chart press", {}, [&] { PressChart(10, 50); }},
        {"a press on a zero zone", {}, [&] { PressChart(52, -5); }},
        {"a spinner step", {}, [&] { QTest::keyClick(Spinner(7), Qt::Key_Up); }},
        {"a whole set from elsewhere",
         {},
         [&] { form->ChangeWeights([&] { form->ApplyWeightSet(aSet); }); }},
        {"a change within a change",
         {},
         [&] {
             // Only the outermost change makes a step: one undo must lead from 1, 2, 3 and so on
             // straight back to all 1, without stopping at the zeros in between.
             form->ChangeWeights([&] {
                 form->Button_zeroClick();
                 form->ChangeWeights([&] { form->ApplyWeightSet(aSet); });
             });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewForm();
        if (row.prepare) row.prepare();
        const std::vector<int> before = Weights();
        const auto memory = form->MemoryWeights();
        const bool memoryButton = ui.Button_get_from_memory->isEnabled();
        row.change();
        const std::vector<int> after = Weights();
        // An action that changed nothing would make no step, and the undo below would then take
        // back part of the preparation.
        ASSERT_NE(after, before);
        // Each undo or redo writes the weights at once, so the chart redraws once.
        MarkPicture();

        Undo();
        EXPECT_EQ(Weights(), before);
        EXPECT_EQ(redraws, 1);
        ExpectWindowShowsWeights();
        Redo();
        EXPECT_EQ(Weights(), after);
        EXPECT_EQ(redraws, 2);
        ExpectWindowShowsWeights();
        // The keys are now sent from a spinner and then from a list, to show that these controls
        // do not keep them for themselves.
        Undo(Spinner(30));
        EXPECT_EQ(Weights(), before);
        RedoY(ui.ComboBox_BALLS);
        EXPECT_EQ(Weights(), after);
        EXPECT_EQ(redraws, 4);
        // Nothing is left to redo, and the memory slot is no part of it.
        RedoY();
        EXPECT_EQ(Weights(), after);
        // A redo with nothing to redo must not even redraw: the count stays at the 4 of two undos
        // and two redos.
        EXPECT_EQ(redraws, 4);
        EXPECT_EQ(form->MemoryWeights(), memory);
        EXPECT_EQ(ui.Button_get_from_memory->isEnabled(), memoryButton);
        // It was one step, and the only one when nothing prepared the window.
        Undo();
        EXPECT_EQ(Weights(), before);
        // A row with a preparation still has that preparation's steps to undo, so an empty history
        // is expected only without one.
        if (!row.prepare) {
            EXPECT_FALSE(form->CanUndo());
        }
    }
}

TEST_F(FormUndoTest, WhatAltersNoWeightMakesNoStep) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("hundreds.sa");
    // One "100" and 51 more make the 52 weights, so loading this file over all 100 changes
    // nothing.
    ASSERT_NO_FATAL_FAILURE(WriteFile(file, QByteArray("100") + QByteArray(" 100").repeated(51)));
    Click(ui.Button_100);
    // Each of these leaves every weight at 100.
    Click(ui.Button_100);
    Click(ui.Button_to_memory);
    Click(ui.Button_get_from_memory);
    Click(ui.Button_start);
    Click(ui.Button_Start_2);
    PressChart(1, 100);
    // The point lies between number 1 at x 12 and number 2 at x 31. Taken as a press on a number,
    // y 100 would mean a weight of about 67 and spoil the check below.
    PressAt(QPoint(25, 100));
    // The weight is already at its top of 100, so the arrow has nowhere to go.
    QTest::keyClick(Spinner(4), Qt::Key_Up);
    ballwise::TFileDialog::AnswerNextWith(file);
    Click(ui.Button_Load);
    ballwise::TFileDialog::CancelNext();
    Click(ui.Button_Load);
    form->ChangeWeights([&] { form->Button_100Click(); });
    ASSERT_EQ(Weights(), std::vector<int>(52, 100));

    Undo();
    EXPECT_EQ(Weights(), Ones()) << "the one step undone is Set All 100%";
    MarkPicture();
    Undo();
    EXPECT_EQ(Weights(), Ones());
    EXPECT_EQ(redraws, 0) << "nothing is left to undo";
}

// Each event is one action of the user at a time in milliseconds from the start; after them the
// test undoes step by step and checks the weights of numbers 3 and 4 after each undo.
TEST_F(FormUndoTest, StepsOfOneSpinnerJoinWhileQuickAndUninterrupted) {
    enum class Kind { Up, Down, Press, Inversion, Undo, Redo };
    struct Event {
        int ms;
        Kind kind;
        int n = 3;
    };
    struct Row {
        const char* name;
        std::vector<Event> events;
        std::vector<std::vector<int>> afterEachUndo;  // weights of 3 and 4
    };
    // The steps lie a fixed time apart: held(4, 1900) presses at 0, 1900, 3800 and 5700 ms. They
    // all join, because the 2 s count from the last step and not from the first.
    const auto held = [](int steps, int apartMs) {
        std::vector<Event> events;
        for (int i = 0; i < steps; ++i) events.push_back({i * apartMs, Kind::Up});
        return events;
    };
    // With the preset between, number 3 goes 1, 2, then 100 - 2 = 98, then 97, while number 4 goes
    // from 1 to 99; the undos pass back through 98/99 and 2/1. In the last row the run at 3000 ms
    // goes from 2 to 3 and back, leaving no step. The press at 3200 must then start its own, so
    // the first undo gives 2; joined to the step at 0 it would give 1.
    const std::vector<Row> rows{
        {"a held arrow undoes at once", held(30, 50), {{1, 1}}},
        {"each within 2 s of the last, 6 s in all", held(4, 1900), {{1, 1}}},
        {"exactly 2 s apart still joins", held(3, 2000), {{1, 1}}},
        {"a pause of over 2 s starts a new step",
         {{0, Kind::Up}, {500, Kind::Up}, {2501, Kind::Up}},
         {{3, 1}, {1, 1}}},
        {"another spinner between",
         {{0, Kind::Up}, {100, Kind::Up, 4}, {200, Kind::Up}},
         {{2, 2}, {2, 1}, {1, 1}}},
        {"a chart press between",
         {{0, Kind::Up}, {100, Kind::Press, 4}, {200, Kind::Up}},
         {{2, 50}, {2, 1}, {1, 1}}},
        {"a preset between",
         {{0, Kind::Up}, {100, Kind::Inversion}, {200, Kind::Down}},
         {{98, 99}, {2, 1}, {1, 1}}},
        {"an undo and a redo between",
         {{0, Kind::Up}, {100, Kind::Up}, {200, Kind::Undo}, {300, Kind::Redo}, {400, Kind::Up}},
         {{3, 1}, {1, 1}}},
        {"down to where it began leaves no step",
         {{0, Kind::Press, 4},
          {100, Kind::Up},
          {200, Kind::Up},
          {300, Kind::Down},
          {400, Kind::Down}},
         {{1, 1}}},
        {"a run that left no step lets no later press join an older step",
         {{0, Kind::Up}, {3000, Kind::Up}, {3100, Kind::Down}, {3200, Kind::Up}},
         {{2, 1}, {1, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewForm();
        // The clock is not set back between rows. Each row counts its times from where the last
        // one ended, so time never runs backwards.
        const auto start = now;
        for (const Event& event : row.events) {
            // In the row with the pause, the press at 2501 comes 2001 ms after the one at 500,
            // just too late to join: the undos give 3 and then 1.
            now = start + std::chrono::milliseconds(event.ms);
            switch (event.kind) {
                case Kind::Up:
                case Kind::Down:
                    QTest::keyClick(Spinner(event.n),
                                    event.kind == Kind::Up ? Qt::Key_Up : Qt::Key_Down);
                    break;
                case Kind::Press:
                    PressChart(event.n, 50);
                    break;
                case Kind::Inversion:
                    Click(ui.Button_Inversion);
                    break;
                // An undo ends a run even when a redo follows. Two presses reach 3, undo and redo
                // return there, and the next press to 4 is a step of its own.
                case Kind::Undo:
                    Undo();
                    break;
                case Kind::Redo:
                    Redo();
                    break;
            }
        }
        for (std::size_t i = 0; i < row.afterEachUndo.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "undo " << i + 1);
            Undo();
            // The extra parentheses are needed because the preprocessor would otherwise split the
            // macro's arguments at the comma inside the braces.
            EXPECT_EQ((std::vector<int>{form->Weight(3), form->Weight(4)}), row.afterEachUndo[i]);
        }
        EXPECT_EQ(Weights(), Ones()) << "back at the start";
        EXPECT_FALSE(form->CanUndo()) << "and no step left";
    }
}

TEST_F(FormUndoTest, GoesBackAHundredSteps) {
    // 101 steps: all 0 first, then 100 and 0 in turn, ending at 0.
    for (int i = 0; i < 101; ++i) Click(i % 2 == 0 ? ui.Button_zero : ui.Button_100);
    Undo();
    EXPECT_EQ(Weights(), std::vector<int>(52, 100));
    // With the undo above, these 99 make a hundred. They end at the zeros of the first click and
    // not at the 1s before it, because that step has dropped out.
    for (int i = 1; i < 100; ++i) Undo();
    EXPECT_EQ(Weights(), std::vector<int>(52, 0)) << "the first step is the one forgotten";
    Undo();
    EXPECT_EQ(Weights(), std::vector<int>(52, 0));
    // From the state after the first click, 99 redos reach the state after the hundredth, where i
    // = 99 set 100; one more brings back the final zeros.
    for (int i = 0; i < 99; ++i) Redo();
    EXPECT_EQ(Weights(), std::vector<int>(52, 100));
    Redo();
    EXPECT_EQ(Weights(), std::vector<int>(52, 0));
    EXPECT_FALSE(form->CanRedo());
}

TEST_F(FormUndoTest, InTheLogTheKeysUndoItsText) {
    // This leaves a step of the weights in the history, so an undo that went to the wrong place
    // would show as weights of 1.
    Click(ui.Button_zero);
    ui.Memo1->setFocus();
    QTest::keyClicks(ui.Memo1, "abc");
    ASSERT_EQ(ui.Memo1->toPlainText(), "abc");

    Undo(ui.Memo1);
    // Only a difference is asked for, so the test does not depend on how much typing the text
    // control takes back in one undo.
    EXPECT_NE(ui.Memo1->toPlainText(), "abc");
    EXPECT_EQ(Weights(), std::vector<int>(52, 0)) << "the weights stay";
    Redo(ui.Memo1);
    EXPECT_EQ(ui.Memo1->toPlainText(), "abc");
    Undo(ui.Memo1);
    RedoY(ui.Memo1);
    EXPECT_EQ(ui.Memo1->toPlainText(), "abc");
    EXPECT_EQ(Weights(), std::vector<int>(52, 0));

    // Away from the log the same keys undo the weights, and leave the text.
    Undo(ui.Button_start);
    // The step from before the typing is still there: the undos and redos in the log have not used
    // it up.
    EXPECT_EQ(Weights(), Ones());
    EXPECT_EQ(ui.Memo1->toPlainText(), "abc");
}

}  // namespace
