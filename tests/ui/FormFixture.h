// The main window as the window tests get it: a fresh one per test, shown on its own or in
// the frame that hosts it in the program. Dialogs are answered by their hooks only; strict
// mode fails a test at any other, and an answer left over fails it too.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "BacktestLine.h"
#include "ChartView.h"
#include "DrawnChart.h"
#include "FormParts.h"
#include "PastDrawsDialog.h"
#include "Unit_set.h"
#include "platform/Controls.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/PrintDialogs.h"
#include "platform/TMemo.h"
#include "platform/TUpDown.h"
#include "platform/TxpWindow.h"

// The weights in number order, in a form that prints well when a check fails.
inline std::vector<int> AllWeights(const ballwise::WeightArray& weights) {
    return {weights.begin(), weights.end()};
}
inline std::vector<int> AllWeights(const TForm_Set& form) {
    return AllWeights(form.Weights());
}

// The controls of one main window, found by the object names its design gives them, as a user
// or an assistive tool finds them: through the widgets, never through the form's members. A
// name the window lacks fails the test that looks for it.
struct FormControls {
    FormControls() = default;
    explicit FormControls(const QWidget& form) {
        const auto find = [&form]<typename Control>(Control*& control, const QString& name) {
            control = form.findChild<Control*>(name);
            if (control == nullptr)
                ADD_FAILURE() << "the window has no control " << name.toStdString();
        };
        find(Label_numbers, QStringLiteral("Label_numbers"));
        find(Button_zero, QStringLiteral("Button_zero"));
        find(Button_one, QStringLiteral("Button_one"));
        find(Button_100, QStringLiteral("Button_100"));
        find(Button_Exit, QStringLiteral("Button_Exit"));
        find(Button_Inversion, QStringLiteral("Button_Inversion"));
        find(Panel2, QStringLiteral("Panel2"));
        find(Button_to_memory, QStringLiteral("Button_to_memory"));
        find(Button_get_from_memory, QStringLiteral("Button_get_from_memory"));
        find(Button_save, QStringLiteral("Button_save"));
        find(Button_Load, QStringLiteral("Button_Load"));
        find(Button_Step_Up, QStringLiteral("Button_Step_Up"));
        find(Button_Step_Down, QStringLiteral("Button_Step_Down"));
        find(Memo1, QStringLiteral("Memo1"));
        find(GroupBox1, QStringLiteral("GroupBox1"));
        find(Label4, QStringLiteral("Label4"));
        find(ComboBox_BALLS, QStringLiteral("ComboBox_BALLS"));
        find(CheckBox_Append, QStringLiteral("CheckBox_Append"));
        find(CheckBox_As_Line, QStringLiteral("CheckBox_As_Line"));
        find(Button_start, QStringLiteral("Button_start"));
        find(ComboBox_BALLS_FROM, QStringLiteral("ComboBox_BALLS_FROM"));
        find(GroupBox2, QStringLiteral("GroupBox2"));
        find(Button_Start_2, QStringLiteral("Button_Start_2"));
        find(ComboBox_combinations_count, QStringLiteral("ComboBox_combinations_count"));
        find(CheckBox_sort, QStringLiteral("CheckBox_sort"));
        find(Button_RND, QStringLiteral("Button_RND"));
        find(Button_PastDraws, QStringLiteral("Button_PastDraws"));
        find(Button_Wheel, QStringLiteral("Button_Wheel"));
        find(Chart, QStringLiteral("Chart"));
        for (int n = 1; n <= ballwise::kNumbers; ++n)
            find(Spinners[static_cast<std::size_t>(n)], QStringLiteral("Spinners%1").arg(n));
    }

    QLabel* Label_numbers = nullptr;
    QPushButton* Button_zero = nullptr;
    QPushButton* Button_one = nullptr;
    QPushButton* Button_100 = nullptr;
    QPushButton* Button_Exit = nullptr;
    QPushButton* Button_Inversion = nullptr;
    ballwise::TPanel* Panel2 = nullptr;
    QPushButton* Button_to_memory = nullptr;
    QPushButton* Button_get_from_memory = nullptr;
    QPushButton* Button_save = nullptr;
    QPushButton* Button_Load = nullptr;
    QPushButton* Button_Step_Up = nullptr;
    QPushButton* Button_Step_Down = nullptr;
    ballwise::TMemo* Memo1 = nullptr;
    ballwise::TGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    ballwise::TComboBox* ComboBox_BALLS = nullptr;
    QCheckBox* CheckBox_Append = nullptr;
    QCheckBox* CheckBox_As_Line = nullptr;
    QPushButton* Button_start = nullptr;
    ballwise::TComboBox* ComboBox_BALLS_FROM = nullptr;
    ballwise::TGroupBox* GroupBox2 = nullptr;
    QPushButton* Button_Start_2 = nullptr;
    ballwise::TComboBox* ComboBox_combinations_count = nullptr;
    QCheckBox* CheckBox_sort = nullptr;
    QPushButton* Button_RND = nullptr;
    QPushButton* Button_PastDraws = nullptr;
    QPushButton* Button_Wheel = nullptr;
    ballwise::ChartView* Chart = nullptr;
    // Indexed by number; entry 0 stays empty.
    std::array<ballwise::TUpDown*, ballwise::kNumbers + 1> Spinners{};
};

// The past-draws dialog as a test sees it: the dialog itself, and its controls found by the
// object names of its design.
struct PastDrawsControls {
    explicit PastDrawsControls(ballwise::PastDrawsDialog& dialog) : self(dialog) {
        const auto find = [&dialog]<typename Control>(Control*& control, const QString& name) {
            control = dialog.findChild<Control*>(name);
            if (control == nullptr) {
                ADD_FAILURE() << "the dialog has no control " << name.toStdString();
            }
        };
        find(Button_File, QStringLiteral("Button_File"));
        find(Button_Paste, QStringLiteral("Button_Paste"));
        find(Label_File, QStringLiteral("Label_File"));
        find(RadioButton_Hot, QStringLiteral("RadioButton_Hot"));
        find(RadioButton_Cold, QStringLiteral("RadioButton_Cold"));
        find(RadioButton_Overdue, QStringLiteral("RadioButton_Overdue"));
        find(ComboBox_Last, QStringLiteral("ComboBox_Last"));
        find(CheckBox_NewestFirst, QStringLiteral("CheckBox_NewestFirst"));
        find(ComboBox_Balls, QStringLiteral("ComboBox_Balls"));
        find(ComboBox_Numbers, QStringLiteral("ComboBox_Numbers"));
        find(CheckBox_Columns, QStringLiteral("CheckBox_Columns"));
        find(SpinBox_From, QStringLiteral("SpinBox_From"));
        find(SpinBox_To, QStringLiteral("SpinBox_To"));
        find(Label_Summary, QStringLiteral("Label_Summary"));
        find(Label_Newest, QStringLiteral("Label_Newest"));
        find(Label_Test, QStringLiteral("Label_Test"));
        find(Chart, QStringLiteral("Chart"));
        find(Table_Numbers, QStringLiteral("Table_Numbers"));
        find(Button_OK, QStringLiteral("Button_OK"));
        find(Button_Cancel, QStringLiteral("Button_Cancel"));
    }

    ballwise::PastDrawsDialog& self;
    QPushButton* Button_File = nullptr;
    QPushButton* Button_Paste = nullptr;
    QLabel* Label_File = nullptr;
    QRadioButton* RadioButton_Hot = nullptr;
    QRadioButton* RadioButton_Cold = nullptr;
    QRadioButton* RadioButton_Overdue = nullptr;
    QComboBox* ComboBox_Last = nullptr;
    QCheckBox* CheckBox_NewestFirst = nullptr;
    QComboBox* ComboBox_Balls = nullptr;
    QComboBox* ComboBox_Numbers = nullptr;
    QCheckBox* CheckBox_Columns = nullptr;
    QSpinBox* SpinBox_From = nullptr;
    QSpinBox* SpinBox_To = nullptr;
    QLabel* Label_Summary = nullptr;
    QLabel* Label_Newest = nullptr;
    ballwise::BacktestLine* Label_Test = nullptr;
    ballwise::DrawnChart* Chart = nullptr;
    QTableView* Table_Numbers = nullptr;
    QPushButton* Button_OK = nullptr;
    QPushButton* Button_Cancel = nullptr;
};

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ballwise::TFileDialog::ClearAnswers();
        ballwise::TModalDialog::ClearDrivers();
        ballwise::ClearPrintAnswers();
    }

    void TearDown() override {
        ballwise::SetMessageBoxHook({});
        EXPECT_EQ(ballwise::TFileDialog::PendingAnswers(), 0)
            << "a dialog the test answered was never shown";
        EXPECT_EQ(ballwise::TModalDialog::PendingDrivers(), 0)
            << "a dialog the test meant to drive was never shown";
        EXPECT_EQ(ballwise::PendingPrintAnswers(), 0) << "a print the test answered never ran";
        ballwise::ClearPrintAnswers();
        ballwise::TFileDialog::ClearAnswers();
        ballwise::TModalDialog::ClearDrivers();
    }

    // For a test that expects message boxes: from here on each one is kept in `shown` and
    // answered with `boxAnswer`, instead of failing the test.
    void RecordMessageBoxes() {
        ballwise::SetMessageBoxHook([this](const ballwise::MessageBoxRequest& request) {
            shown.push_back(request);
            return boxAnswer;
        });
    }

    // A file of the test's own, holding exactly these bytes.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    std::vector<ballwise::MessageBoxRequest> shown;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
};

// The form on its own, as the tests of its controls, chart, tooltip, keys and undo see it.
class FormFixture : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        NewForm();
    }

    void TearDown() override {
        form.reset();
        WindowFixture::TearDown();
    }

    // A fresh window in place of the last, shown and on the screen, and active as well where
    // `activeForm` asks for it. The last goes first, so that one form at a time sees the keys.
    void NewForm() {
        form.reset();
        form = std::make_unique<TForm_Set>();
        ui = FormControls(*form);
        redraws = 0;
        QObject::connect(ui.Chart, &ballwise::ChartView::Redrawn, [this] { ++redraws; });
        PrepareForm();
        form->show();
        if (activeForm) {
            ActivateForm();
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
    }

    // Called for every new form before it is shown: where a test injects its clocks or
    // listens to the weights.
    virtual void PrepareForm() {}

    // Focus follows only in the active window.
    void ActivateForm() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Focus(QWidget* control) {
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, 2000));
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Ctrl+Z where the weights answer it: on a control other than the log.
    void PressUndo() { QTest::keyClick(ui.CheckBox_sort, Qt::Key_Z, Qt::ControlModifier); }

    // What the control under client point `at` of the form gets from a press and release
    // there, as from a user's hand.
    void PressAt(QPoint at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = form->childAt(at);
        if (target == nullptr) target = form.get();
        const QPoint local = target->mapFrom(form.get(), at);
        QTest::mousePress(target, button, modifiers, local);
        QTest::mouseRelease(target, button, modifiers, local);
    }

    ballwise::TUpDown* Spinner(int n) const { return ui.Spinners[static_cast<std::size_t>(n)]; }

    std::vector<int> Weights() const { return AllWeights(*form); }

    // Whether the chart redrew its picture since the mark.
    void MarkPicture() { redraws = 0; }
    bool PictureRedrawn() const { return redraws > 0; }

    std::unique_ptr<TForm_Set> form;
    FormControls ui;
    int redraws = 0;
    bool activeForm = false;  // for the tests that move the focus; set in their constructor
};

// The form as the frame's client, shown and active: what the program shows.
class FramedFormFixture : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        form = new TForm_Set;
        ui = FormControls(*form);
        frame = std::make_unique<ballwise::TxpWindow>(form);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    void TearDown() override {
        frame.reset();
        WindowFixture::TearDown();
    }

    TForm_Set* form = nullptr;  // owned by the frame
    FormControls ui;
    std::unique_ptr<ballwise::TxpWindow> frame;
};
