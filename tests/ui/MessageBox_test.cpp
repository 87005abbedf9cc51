// The real message box, answered from inside its own modal loop.
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "platform/DialogHooks.h"

namespace {

// The box must open for real here, so strict mode is off until the test ends.
class RealMessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { strict_ = ballwise::SetStrictDialogs({}); }
    void TearDown() override { ballwise::SetStrictDialogs(strict_); }

    ballwise::UnansweredDialogHandler strict_;
};

TEST_F(RealMessageBoxTest, ShowsFileNamesAsTheyAreNotAsMarkup) {
    ballwise::SetMessageBoxHook({});
    const QString text = QStringLiteral("Cannot open file /tmp/<i>x</i> & <b>y.sa.");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        // However the checks below end, a fatal failure included, no box stays open waiting
        // for an answer: the test goes on at once and reports what failed.
        const auto closeBoxes = qScopeGuard([] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* open = qobject_cast<QMessageBox*>(widget);
                if (open != nullptr && open->isVisible()) open->done(QMessageBox::NoButton);
            }
        });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = label->text();
        box->button(QMessageBox::Ok)->click();
        answered = true;
    });
    const auto answer = ballwise::ShowMessageBox(
        nullptr, {QStringLiteral("ballwise"), text, QMessageBox::Critical, QMessageBox::Ok});
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, QMessageBox::Ok);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

}  // namespace
