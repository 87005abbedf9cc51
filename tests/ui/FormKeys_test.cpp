// The main window's desktop manners: the keys that click, save, load and exit from any
// control, the wheel over lists and spinners, and where the drop-down lists open.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "FormFixture.h"
#include "UserEvents.h"
#include "platform/FileDialogs.h"

namespace {

// The keys go to the control that has the focus, and only an active window gives it.
class FormKeysTest : public FormFixture {
  protected:
    // googletest runs the constructor before SetUp, so the flag is already set when the fixture's
    // SetUp starts.
    FormKeysTest() { activeForm = true; }
};

// A click on Button_zero turns all 52 weights from 1 to 0, so the weights alone tell whether the
// key clicked it.
TEST_F(FormKeysTest, EnterAndSpaceClickTheFocusedButtonOnlyWithoutModifiers) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    };
    // Qt reports the keypad's Enter with KeypadModifier set, so that flag alone must not count as
    // a modifier; together with Ctrl it no longer clicks.
    const std::vector<Row> rows{
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier, false},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, false},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, false},
        {"Meta+Return", Qt::Key_Return, Qt::MetaModifier, false},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own window: after a row that clicks, the weights would stay at 0 and
        // a following row that expects 1 would fail.
        NewForm();
        // A fresh window has the focus on "Set All 0", the first control.
        ASSERT_EQ(QApplication::focusWidget(), ui.Button_zero);
        QTest::keyClick(ui.Button_zero, row.key, row.modifiers);
        EXPECT_EQ(Weights(), std::vector<int>(52, row.clicks ? 0 : 1));
    }
}

TEST_F(FormKeysTest, CtrlSSavesCtrlOLoadsAndCtrlQExitsFromAnyControl) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The controls are functions, not pointers, because they are called after NewForm and so name
    // the controls of the window then in use.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> controls{
        {"log", [&] { return ui.Memo1; }},
        {"spinner", [&] { return Spinner(9); }},
        {"list", [&] { return ui.ComboBox_BALLS_FROM; }},
        {"check box", [&] { return ui.CheckBox_Append; }},
        {"button", [&] { return ui.Button_Start_2; }},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        NewForm();
        Focus(control());
        // The step gives the window weights other than those of a fresh one. The click may also
        // move the focus to the button, so the control gets it back before the key is sent.
        QTest::mouseClick(ui.Button_Step_Up, Qt::LeftButton);
        const std::vector<int> stepped = Weights();
        // A file name per control, such as "log.sa", keeps the check for existence from being met
        // by the file of an earlier row.
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".sa"));

        Focus(control());
        // The answer is laid ready before the key, because keyClick delivers the key at once and
        // the dialog is asked for inside that call.
        ballwise::TFileDialog::AnswerNextWith(file);
        QTest::keyClick(control(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QFile::exists(file));

        // With all weights at 0, only a load that really happened can bring the stepped ones back.
        QTest::mouseClick(ui.Button_zero, Qt::LeftButton);
        Focus(control());
        ballwise::TFileDialog::AnswerNextWith(file);
        QTest::keyClick(control(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(Weights(), stepped);

        // Exit comes last in the row, since it closes the window the other keys need; the next row
        // begins with a new one.
        QTest::keyClick(control(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(FormKeysTest, TheWheelChangesOnlyTheListThatHasTheFocus) {
    for (QComboBox* list :
         {ui.ComboBox_BALLS, ui.ComboBox_BALLS_FROM, ui.ComboBox_combinations_count}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // The focus is put on a known button first, so that the check below can tell whether the
        // wheel moved it.
        Focus(ui.Button_start);
        const int index = list->currentIndex();
        Wheel(list, -120);
        EXPECT_EQ(list->currentIndex(), index);
        EXPECT_TRUE(ui.Button_start->hasFocus()) << "a passing wheel takes no focus";

        Focus(list);
        // Qt counts 120 units for one notch. A notch of -120 goes one item down the list, so the
        // item chosen at the start must not be the last.
        Wheel(list, -120);
        EXPECT_EQ(list->currentIndex(), index + 1);
        Wheel(list, 120);
        EXPECT_EQ(list->currentIndex(), index);
    }
}

TEST_F(FormKeysTest, TheWheelOverASpinnerStepsItLikeAnArrow) {
    // The spinner is not given the focus here, unlike the lists above. One notch up takes the
    // weight from 1 to 2, and -240, two notches down, takes it to 0.
    Wheel(Spinner(5), 120);
    EXPECT_EQ(form->Weight(5), 2);
    Wheel(Spinner(5), -240);
    EXPECT_EQ(form->Weight(5), 0);
    EXPECT_EQ(Spinner(5)->Position(), 0);
    // Weight counts numbers from 1 but the vector counts from 0, so index 5 is number 6, the
    // neighbour of the spinner that was turned.
    EXPECT_EQ(Weights()[5], 1) << "the other weights stay";
}

// Where the screen has room, a list drops below itself; where it has none, above. The
// picture is of global rectangles: the control's, the drop-down's, the screen's.
TEST_F(FormKeysTest, ListsDropBelowAtMostEightRowsHighKeepingTheSelectionInView) {
    // The effect belongs to the whole application, so its old value is kept for the end. Without
    // animation the drop-down has its final geometry as soon as it is shown.
    const bool animated = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    const QRect screen = form->screen()->availableGeometry();
    struct Row {
        const char* name;
        std::function<QComboBox*()> list;
        int count;
        int selected;
    };
    // Six items fit without scrolling, while 46 and 200 do not. Items 38 and 199 lie beyond the
    // first eight rows, so the list has to open scrolled to show them.
    const std::vector<Row> rows{
        {"K", [&] { return ui.ComboBox_BALLS; }, 6, 4},
        {"N", [&] { return ui.ComboBox_BALLS_FROM; }, 46, 38},
        {"C", [&] { return ui.ComboBox_combinations_count; }, 200, 9},
        {"C at its last item", [&] { return ui.ComboBox_combinations_count; }, 200, 199},
    };
    for (const bool roomBelow : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << (roomBelow ? " below" : " above"));
            NewForm();
            QComboBox* list = row.list();
            list->setCurrentIndex(row.selected);
            // The list's top 100 pixels under the screen's top, or its bottom 60 above the end.
            const int listTop = list->mapToGlobal(QPoint(0, 0)).y();
            // On a screen whose bottom is 1079, a list 24 high goes to 1079 - 60 - 24 = 995. The
            // 60 pixels left under it hold neither eight rows of 16 nor the six of the shortest
            // list.
            const int wanted =
                roomBelow ? screen.top() + 100 : screen.bottom() - 60 - list->height();
            // The window moves by the distance the list is off: a list at 300 that is wanted at
            // 100 shifts it by -200.
            form->move(form->pos() + QPoint(0, wanted - listTop));
            QTest::qWait(0);
            // The position is read again after the move, as the window may not land exactly where
            // it was sent.
            const QRect control(list->mapToGlobal(QPoint(0, 0)), list->size());
            ASSERT_NEAR(control.top(), wanted, 10) << "the window frame may shift it a little";

            list->showPopup();
            QAbstractItemView* view = list->view();
            QWidget* drop = view->window();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(drop));
            // The view's window is the drop-down itself, a top-level one, so its geometry is in
            // global coordinates like the control's rectangle.
            const QRect dropped = drop->geometry();
            if (roomBelow) {
                // QRect's bottom is top + height - 1, so a control at 100 that is 24 high ends at
                // 123, and a drop-down starting at 123 or lower passes.
                EXPECT_GE(dropped.top(), control.bottom()) << "below the control";
            } else {
                EXPECT_LE(dropped.bottom(), control.top()) << "above the control";
            }
            EXPECT_TRUE(screen.contains(dropped));

            // A row is 16 pixels high: a viewport of 128 shows 8 rows and one of 96 shows 6. The
            // division drops a remainder of less than a row.
            const int rowsShown = view->viewport()->height() / 16;
            EXPECT_EQ(rowsShown, std::min(row.count, 8));
            EXPECT_EQ(view->verticalScrollBar()->isVisible(), row.count > 8);
            // visualRect answers in the viewport's coordinates, so it is compared with the
            // viewport's own rectangle and not with the screen's.
            const QRect selected = view->visualRect(view->model()->index(row.selected, 0));
            EXPECT_TRUE(view->viewport()->rect().contains(selected)) << "the selection in view";
            list->hidePopup();
        }
    }
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animated);
}

}  // namespace
