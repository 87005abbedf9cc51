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
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <vector>

#include "Unit_set.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

namespace {

using ballwise::TUpDown;

// A turn of the wheel as the platform delivers it: to the control under the pointer and
// marked as coming from the user, so that Qt's focus on wheel and its passing of an ignored
// turn to the parent take part.
void Wheel(QWidget* control, int angle) {
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent wheel(at, QPointF(control->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(control, &wheel);
}

class FormKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ballwise::TFileDialog::ClearAnswers();
        ballwise::SetMessageBoxHook([](const ballwise::MessageBoxRequest& request) {
            ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
            return QMessageBox::Ok;
        });
        NewForm();
    }

    void TearDown() override {
        form.reset();
        ballwise::SetMessageBoxHook({});
        EXPECT_EQ(ballwise::TFileDialog::PendingAnswers(), 0);
        ballwise::TFileDialog::ClearAnswers();
    }

    void NewForm() {
        form.reset();
        form = std::make_unique<TForm_Set>();
        form->show();
        // Focus follows only in the active window.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Focus(QWidget* control) {
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, 2000));
    }

    std::vector<int> Weights() const {
        return {form->Table.Weights().begin(), form->Table.Weights().end()};
    }

    TUpDown* Spinner(int n) const { return form->Spinners[static_cast<std::size_t>(n)]; }

    std::unique_ptr<TForm_Set> form;
};

TEST_F(FormKeysTest, EnterAndSpaceClickTheFocusedButtonOnlyWithoutModifiers) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    };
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
        NewForm();
        // A fresh window has the focus on "Set All 0", the first control.
        ASSERT_EQ(QApplication::focusWidget(), form->Button_zero);
        QTest::keyClick(form->Button_zero, row.key, row.modifiers);
        EXPECT_EQ(Weights(), std::vector<int>(52, row.clicks ? 0 : 1));
    }
}

TEST_F(FormKeysTest, CtrlSSavesCtrlOLoadsAndCtrlQExitsFromAnyControl) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> controls{
        {"log", [&] { return form->Memo1; }},
        {"spinner", [&] { return Spinner(9); }},
        {"list", [&] { return form->ComboBox_BALLS_FROM; }},
        {"check box", [&] { return form->CheckBox_Append; }},
        {"button", [&] { return form->Button_Start_2; }},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        NewForm();
        Focus(control());
        QTest::mouseClick(form->Button_Step_Up, Qt::LeftButton);
        const std::vector<int> stepped = Weights();
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".sa"));

        Focus(control());
        ballwise::TFileDialog::AnswerNextWith(file);
        QTest::keyClick(control(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QFile::exists(file));

        QTest::mouseClick(form->Button_zero, Qt::LeftButton);
        Focus(control());
        ballwise::TFileDialog::AnswerNextWith(file);
        QTest::keyClick(control(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(Weights(), stepped);

        QTest::keyClick(control(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(form->isVisible());
    }
}

}  // namespace
