// The wheel dialog driven through its hook from the window's "Wheel..." button: the numbers
// it offers, a search on its worker into the log, and a search cancelled.
#include "WheelDialog.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "WheelText.h"

namespace {

using ballwise::WheelDialog;

// Far below the default, and still enough for these small wheels.
constexpr std::int64_t kTestEffort = 20'000'000;

// Borrowed pointers to the dialog's controls, looked up by object name when a driver starts. The
// dialog owns them, so the struct is of use only while that dialog exists. A control not found
// records a failure and stays null, and the lookup goes on with the rest.
struct WheelControls {
    explicit WheelControls(WheelDialog& dialog) : self(dialog) {
        // The type of the member passed in picks the type for findChild, so a child with the right
        // name but another class also counts as missing.
        const auto find = [&dialog]<typename Control>(Control*& control, const QString& name) {
            control = dialog.findChild<Control*>(name);
            if (control == nullptr) {
                ADD_FAILURE() << "the dialog has no control " << name.toStdString();
            }
        };
        find(RadioButton_InUse, QStringLiteral("RadioButton_InUse"));
        find(RadioButton_Typed, QStringLiteral("RadioButton_Typed"));
        find(Edit_Numbers, QStringLiteral("Edit_Numbers"));
        find(ComboBox_Match, QStringLiteral("ComboBox_Match"));
        find(ComboBox_If, QStringLiteral("ComboBox_If"));
        find(Button_Search, QStringLiteral("Button_Search"));
        find(ProgressBar, QStringLiteral("ProgressBar"));
        find(Label_Summary, QStringLiteral("Label_Summary"));
        find(Label_Odds, QStringLiteral("Label_Odds"));
        find(Button_OK, QStringLiteral("Button_OK"));
        find(Button_Cancel, QStringLiteral("Button_Cancel"));
    }

    WheelDialog& self;
    QRadioButton* RadioButton_InUse = nullptr;
    QRadioButton* RadioButton_Typed = nullptr;
    QLineEdit* Edit_Numbers = nullptr;
    QComboBox* ComboBox_Match = nullptr;
    QComboBox* ComboBox_If = nullptr;
    QPushButton* Button_Search = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* Label_Summary = nullptr;
    QLabel* Label_Odds = nullptr;
    QPushButton* Button_OK = nullptr;
    QPushButton* Button_Cancel = nullptr;
};

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

QStringList LogLines(const QPlainTextEdit* log) {
    // Skipping empty parts makes an empty log give no lines at all, and a newline at the end adds
    // none to the counts.
    return log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class WheelDialogTest : public FormFixture {
  protected:
    // Opens the dialog from the window's button and lets drive work it.
    void Open(std::function<void(WheelControls&)> drive) {
        // The driver is queued before the click, because the click is what opens the dialog. The
        // lambda owns its copy of drive and so does not depend on the parameter of Open.
        ballwise::TModalDialog::DriveNextWith([drive = std::move(drive)](QDialog& dialog) {
            auto* wheel = qobject_cast<WheelDialog*>(&dialog);
            // A failed ASSERT here leaves only this lambda: drive is then not run, but the test
            // itself goes on after Open.
            ASSERT_NE(wheel, nullptr);
            ASSERT_TRUE(wheel->isVisible());
            // Set before drive runs, so a test gets the small effort unless it sets another
            // itself.
            wheel->SetEffort(kTestEffort);
            WheelControls controls(*wheel);
            drive(controls);
        });
        QTest::mouseClick(ui.Button_Wheel, Qt::LeftButton);
    }

    static void SearchAndWait(WheelControls& dialog) {
        // The spy has to exist before the click to see the signal. Its wait runs the event loop,
        // so the worker's result can be delivered meanwhile, for 20 seconds at most. A timeout
        // ends this helper only, and the caller's checks still run.
        QSignalSpy searched(&dialog.self, &WheelDialog::Searched);
        QTest::mouseClick(dialog.Button_Search, Qt::LeftButton);
        ASSERT_TRUE(searched.wait(20000));
    }
};

TEST_F(WheelDialogTest, AtStartTheNumbersInUseAreTooManyAndTheTypedListIsOffered) {
    Open([](WheelControls& dialog) {
        EXPECT_EQ(dialog.self.windowTitle(), "Wheel");
        // The window starts with 45 numbers in use, over the limit of 30, so the choice falls to
        // the typed list. That list is still empty, which keeps Search disabled as well.
        EXPECT_FALSE(dialog.RadioButton_InUse->isEnabled());
        EXPECT_EQ(dialog.RadioButton_InUse->text(), "45 numbers in use: a wheel takes 30 at most");
        EXPECT_TRUE(dialog.RadioButton_Typed->isChecked());
        EXPECT_EQ(dialog.self.focusWidget(), dialog.Edit_Numbers);
        EXPECT_FALSE(dialog.Button_Search->isEnabled());
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        // Only what is valid for K = 6: Match 2..6, If from Match to 6.
        EXPECT_EQ(Items(dialog.ComboBox_Match), QStringList({"2", "3", "4", "5", "6"}));
        EXPECT_EQ(dialog.ComboBox_Match->currentText(), "3");
        EXPECT_EQ(Items(dialog.ComboBox_If), QStringList({"3", "4", "5", "6"}));
        // Raising Match rebuilds the If list: 3 and 4 go, since If may not be below Match.
        dialog.ComboBox_Match->setCurrentIndex(dialog.ComboBox_Match->findText("5"));
        EXPECT_EQ(Items(dialog.ComboBox_If), QStringList({"5", "6"}));

        QTest::keyClicks(dialog.Edit_Numbers, "1-5");
        EXPECT_EQ(dialog.Label_Summary->text(),
                  "5 numbers are too few for lines of 6: a wheel takes 7 or more.");
        EXPECT_FALSE(dialog.Button_Search->isEnabled());
        // keyClicks adds to the text already there, so without this the field would hold both
        // entries run together.
        dialog.Edit_Numbers->clear();
        // 1-9 alone would be enough numbers for a wheel, so the message can only come from the 60.
        QTest::keyClicks(dialog.Edit_Numbers, "1-9,60");
        EXPECT_EQ(dialog.Label_Summary->text(), "60 is not a number in 1..52.");
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
    EXPECT_TRUE(ui.Memo1->toPlainText().isEmpty());
}

TEST_F(WheelDialogTest, TypedNumbersGiveCheckedLinesInTheLogAsStart2Does) {
    // Text that must be gone afterwards, to show that the log is replaced when Append is off.
    ui.Memo1->setPlainText(QStringLiteral("earlier lines"));
    ASSERT_TRUE(ui.CheckBox_Append->isChecked());
    Click(ui.CheckBox_Append);
    Open([](WheelControls& dialog) {
        QTest::keyClicks(dialog.Edit_Numbers, "3,7,9-15,40-42");
        ASSERT_TRUE(dialog.Button_Search->isEnabled());
        SearchAndWait(dialog);
        // The entry gives 1 + 1 + 7 + 3 = 12 numbers. With Match and If both 3, the cases to check
        // are the triples among them: 12 * 11 * 10 / 6 = 220.
        EXPECT_EQ(dialog.Label_Summary->text().toStdString(),
                  ballwise::WheelSummaryLine(15, 12, {6, 3, 3}, 220));
        const QStringList odds = dialog.Label_Odds->text().split(QLatin1Char('\n'));
        // Two lines come first, then one row for each result from 6 down to 2, so index 2 is the
        // row for 6 and index 6 the row for 2.
        ASSERT_EQ(odds.size(), 2 + 5);
        EXPECT_EQ(odds[0], "Odds in one draw of 6 from 45:");
        EXPECT_TRUE(odds[2].startsWith("6 ")) << odds[2].toStdString();
        EXPECT_TRUE(odds[6].startsWith("2 or more ")) << odds[6].toStdString();
        EXPECT_EQ(dialog.ProgressBar->value(), dialog.ProgressBar->maximum());
        ASSERT_TRUE(dialog.Button_OK->isEnabled());
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    // Without "Append" the log holds the wheel alone.
    QStringList lines = LogLines(ui.Memo1);
    ASSERT_EQ(lines.size(), 15);
    // Accepts six of the twelve typed numbers, each with two digits and one space between. It does
    // not look for a number repeated within a line.
    const QRegularExpression shape(
        QStringLiteral("^(03|07|09|1[0-5]|4[0-2])( (03|07|09|1[0-5]|4[0-2])){5}$"));
    for (const QString& line : lines)
        EXPECT_TRUE(shape.match(line).hasMatch()) << line.toStdString();

    // A change of the choices drops the lines found; with "Append" they follow the log.
    Click(ui.CheckBox_Append);
    Open([](WheelControls& dialog) {
        EXPECT_FALSE(dialog.Button_OK->isEnabled()) << "each opening searches again";
        // Nothing is typed in this opening: the twelve numbers are still there from the first one.
        // With If at 4 the cases are the sets of four: 12 * 11 * 10 * 9 / 24 = 495.
        dialog.ComboBox_If->setCurrentIndex(dialog.ComboBox_If->findText("4"));
        SearchAndWait(dialog);
        EXPECT_TRUE(dialog.Label_Summary->text().contains(
            "whenever 4 of the drawn balls are among them, a line holds 3 (checked over all 495 "
            "cases)"));
        dialog.ComboBox_Match->setCurrentIndex(dialog.ComboBox_Match->findText("2"));
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        SearchAndWait(dialog);
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    lines = LogLines(ui.Memo1);
    EXPECT_GT(lines.size(), 15);
    // The dialog outlives its closing as a child of the form, so the number of lines it found can
    // be read here and added to the 15 already in the log.
    EXPECT_EQ(lines.size(), 15 + static_cast<int>(form->findChild<WheelDialog*>()->Lines().size()));
}

TEST_F(WheelDialogTest, TheNumbersInUseAreThoseOfTheWeightsUpToFrom) {
    ballwise::WeightArray weights{};
    // Number n has its weight at index n - 1. Twelve numbers get a weight, but 46 and 50 lie above
    // 45, so ten count as in use.
    for (const int n : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 46, 50}) weights[n - 1] = 5;
    form->ApplyWeightSet(weights);
    Open([](WheelControls& dialog) {
        EXPECT_TRUE(dialog.RadioButton_InUse->isEnabled());
        EXPECT_TRUE(dialog.RadioButton_InUse->isChecked());
        EXPECT_EQ(dialog.RadioButton_InUse->text(), "The 10 numbers in use");
        SearchAndWait(dialog);
        EXPECT_TRUE(dialog.Label_Summary->text().contains("of 6 from 10 numbers"));
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    const QRegularExpression even(
        QStringLiteral("^(0[2468]|1[02468]|20)( (0[2468]|1[02468]|20)){5}$"));
    const QStringList lines = LogLines(ui.Memo1);
    // Without this an empty log would pass, as the loop below would check nothing.
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(even.match(line).hasMatch()) << line.toStdString();
}

TEST_F(WheelDialogTest, ASearchRunsOnItsWorkerAndCancelEndsItWritingNothing) {
    Open([](WheelControls& dialog) {
        // Replaces the small effort set by Open, so that the search lasts long enough to be seen
        // running and then cancelled.
        dialog.self.SetEffort(ballwise::kDefaultWheelEffort);
        QTest::keyClicks(dialog.Edit_Numbers, "1-20");
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(dialog.Button_Search, Qt::LeftButton);
        EXPECT_LT(clock.elapsed(), 100) << "the click waits for no search";
        EXPECT_TRUE(dialog.self.Searching());
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        // qWaitFor keeps handling events, which lets the worker's progress reach the bar.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.ProgressBar->value() > 0; }, 10000))
            << "the bar follows the search";
        // Restarted so that the wait for progress is not counted against Cancel.
        clock.restart();
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
        EXPECT_LT(clock.elapsed(), 1000) << "Cancel ends the search at once";
        EXPECT_FALSE(dialog.self.Searching());
        EXPECT_FALSE(dialog.self.isVisible());
    });
    EXPECT_TRUE(ui.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(form->findChild<WheelDialog*>()->Lines().empty());
}

TEST_F(WheelDialogTest, ControlsHaveNamesAndTabGoesInScreenOrder) {
    Open([](WheelControls& dialog) {
        EXPECT_EQ(dialog.Edit_Numbers->accessibleName(), "Numbers to wheel");
        EXPECT_EQ(dialog.ComboBox_Match->accessibleName(), "Match");
        EXPECT_EQ(dialog.ComboBox_If->accessibleName(), "If");
        EXPECT_EQ(dialog.ProgressBar->accessibleName(), "Search progress");
        EXPECT_EQ(dialog.Label_Odds->accessibleName(), "Odds");
        const std::vector<QWidget*> expected{
            dialog.RadioButton_InUse, dialog.RadioButton_Typed, dialog.Edit_Numbers,
            dialog.ComboBox_Match,    dialog.ComboBox_If,       dialog.Button_Search,
            dialog.Button_OK,         dialog.Button_Cancel,
        };
        std::vector<QWidget*> chain;
        QWidget* widget = dialog.RadioButton_InUse;
        // The focus chain is a ring that also holds widgets not listed here; those are passed
        // over. The walk stops after a full turn or once as many controls are found as expected.
        do {
            if (std::find(expected.begin(), expected.end(), widget) != expected.end())
                chain.push_back(widget);
            widget = widget->nextInFocusChain();
        } while (widget != dialog.RadioButton_InUse && chain.size() < expected.size());
        EXPECT_EQ(chain, expected);
        // In screen order: each control below or to the right of the one before.
        for (std::size_t i = 1; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i]->objectName().toStdString());
            // Both corners are mapped to the dialog, since a widget's own position is relative to
            // its parent.
            const QPoint before = expected[i - 1]->mapTo(&dialog.self, QPoint(0, 0));
            const QPoint here = expected[i]->mapTo(&dialog.self, QPoint(0, 0));
            // Tops up to 8 pixels apart count as one row, where x decides. After a control at (10,
            // 100), one at (90, 97) passes as the next in the row, and one at (10, 130) passes as
            // below.
            EXPECT_TRUE(here.y() > before.y() + 2 ||
                        (std::abs(here.y() - before.y()) <= 8 && here.x() > before.x()));
        }
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

}  // namespace
