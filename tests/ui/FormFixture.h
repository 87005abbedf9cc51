// The main window as the window tests get it: a fresh one per test, shown on its own or in
// the frame that hosts it in the program. Dialogs are answered by their hooks only; strict
// mode fails a test at any other, and an answer left over fails it too.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QTest>
#include <cstddef>
#include <memory>
#include <vector>

#include "ChartView.h"
#include "Unit_set.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/TxpWindow.h"

// The weights in number order, in a form that prints well when a check fails.
inline std::vector<int> AllWeights(const ballwise::WeightTable& table) {
    return {table.Weights().begin(), table.Weights().end()};
}

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ballwise::TFileDialog::ClearAnswers();
        ballwise::TModalDialog::ClearDrivers();
    }

    void TearDown() override {
        ballwise::SetMessageBoxHook({});
        EXPECT_EQ(ballwise::TFileDialog::PendingAnswers(), 0)
            << "a dialog the test answered was never shown";
        EXPECT_EQ(ballwise::TModalDialog::PendingDrivers(), 0)
            << "a dialog the test meant to drive was never shown";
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
        redraws = 0;
        QObject::connect(Chart(), &ballwise::ChartView::Redrawn, [this] { ++redraws; });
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

    ballwise::ChartView* Chart() const {
        return form->findChild<ballwise::ChartView*>(QStringLiteral("Chart"));
    }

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

    ballwise::TUpDown* Spinner(int n) const { return form->Spinners[static_cast<std::size_t>(n)]; }

    std::vector<int> Weights() const { return AllWeights(form->Table); }

    // Whether the chart redrew its picture since the mark.
    void MarkPicture() { redraws = 0; }
    bool PictureRedrawn() const { return redraws > 0; }

    std::unique_ptr<TForm_Set> form;
    int redraws = 0;
    bool activeForm = false;  // for the tests that move the focus; set in their constructor
};

// The form as the frame's client, shown and active: what the program shows.
class FramedFormFixture : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        form = new TForm_Set;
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
    std::unique_ptr<ballwise::TxpWindow> frame;
};
