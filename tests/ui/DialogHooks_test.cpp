// Strict mode of the dialog hooks: a dialog with no answer queued opens nothing, tells the
// handler which dialog it was and returns as if cancelled; with answers queued it is not told.
#include "platform/DialogHooks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"

namespace {

// Starts each test with no queued answers, drivers or message box hook, since a leftover would
// answer a dialog meant to go unanswered.
class StrictDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ballwise::TFileDialog::ClearAnswers();
        ballwise::TModalDialog::ClearDrivers();
        ballwise::SetMessageBoxHook({});
        // The call hands back the handler that was in force, which TearDown reinstates. The new
        // one captures this fixture, so it must not stay installed after the test.
        armed_ = ballwise::SetStrictDialogs(
            [this](const QString& dialog) { reported_.push_back(dialog.toStdString()); });
        // Were a real dialog to open after all, this closes it from inside its modal loop,
        // so the fault shows as a failure rather than as a test that never ends.
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened_ = true;
                modal->close();
            }
        });
        // A zero interval fires on each pass of the event loop, including the nested loop of a
        // modal dialog.
        guard_.start(0);
    }

    void TearDown() override {
        ballwise::SetStrictDialogs(armed_);
        EXPECT_FALSE(opened_) << "a real dialog opened";
    }

    ballwise::UnansweredDialogHandler armed_;
    std::vector<std::string> reported_;
    bool opened_ = false;
    QTimer guard_;
};

TEST_F(StrictDialogsTest, AnUnansweredFileDialogIsReportedAndCancelled) {
    ballwise::TSaveDialog save;
    save.FileName = QStringLiteral("/tmp/kept.sa");
    EXPECT_FALSE(save.Execute());
    // Cancelling must leave the name set beforehand as it was.
    EXPECT_EQ(save.FileName, "/tmp/kept.sa");
    ballwise::TOpenDialog open;
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(reported_, (std::vector<std::string>{"Save As", "Open"}));
}

TEST_F(StrictDialogsTest, AnUnansweredMessageBoxIsReportedAndAnsweredWithNoButton) {
    const auto answer = ballwise::ShowMessageBox(
        nullptr, {QStringLiteral("ballwise"), QStringLiteral("Stream read error."),
                  QMessageBox::Critical, QMessageBox::Ok});
    // NoButton was not among the buttons offered, so a caller can tell this from a real press of
    // Ok. The report joins title and text with a colon.
    EXPECT_EQ(answer, QMessageBox::NoButton);
    EXPECT_EQ(reported_, (std::vector<std::string>{"ballwise: Stream read error."}));
}

TEST_F(StrictDialogsTest, AnUndrivenDialogOfOurOwnIsReportedAndCancelled) {
    ballwise::TModalDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Past draws"));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(reported_, (std::vector<std::string>{"Past draws"}));
}

// A queued driver stands in for the user: the dialog is shown, the driver acts on it, and Execute
// returns the result. A driver that does nothing counts as a cancel, so the run still ends.
TEST_F(StrictDialogsTest, ADriverEndsTheRunAsTheUserWould) {
    struct Row {
        const char* name;
        ballwise::TModalDialog::Driver driver;
        bool accepted;
    };
    const Row rows[] = {
        {"accepted", [](QDialog& d) { d.accept(); }, true},
        {"rejected", [](QDialog& d) { d.reject(); }, false},
        {"left open", [](QDialog&) {}, false},
    };
    // One dialog serves all three runs, so the acceptance of the first must not leak into the
    // later results.
    ballwise::TModalDialog dialog;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool shown = false;
        // The lambda holds references to shown and row, which is sound because Execute uses it up
        // within the same iteration.
        ballwise::TModalDialog::DriveNextWith([&](QDialog& d) {
            // Read before the driver acts, because accept and reject hide the dialog.
            shown = d.isVisible();
            row.driver(d);
        });
        EXPECT_EQ(dialog.Execute(), row.accepted);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Three drivers were queued and three runs made, so each run has to consume exactly one.
    EXPECT_EQ(ballwise::TModalDialog::PendingDrivers(), 0);
    EXPECT_TRUE(reported_.empty());
}

TEST_F(StrictDialogsTest, AnsweredDialogsAreNotReported) {
    ballwise::TFileDialog::AnswerNextWith(QStringLiteral("/tmp/chosen.sa"));
    ballwise::TOpenDialog open;
    EXPECT_TRUE(open.Execute());
    ballwise::SetMessageBoxHook([](const ballwise::MessageBoxRequest&) { return QMessageBox::Ok; });
    EXPECT_EQ(ballwise::ShowMessageBox(nullptr, {QStringLiteral("t"), QStringLiteral("x")}),
              QMessageBox::Ok);
    // The hook is not used up by an answer, so it is removed here and cannot reach later tests.
    ballwise::SetMessageBoxHook({});
    EXPECT_TRUE(reported_.empty());
}

}  // namespace
