// The player's whole round in the window alone, from a fresh start: past draws from a file,
// OK, "Start 2", "Save lines...", then "Check lines..." against the results of one draw more,
// with the figures counted by hand.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "CheckLinesDialog.h"
#include "FormFixture.h"
#include "PastDrawsDialog.h"

namespace {

class RoundTest : public FormFixture {
  protected:
    // One clock reading, so that "Start 2" draws the same lines on every run.
    void PrepareForm() override {
        form->SetClock([] { return ballwise::ClockReading{12, 34, 56, 789}; });
    }
};

QString Data(const char* name) {
    return QStringLiteral(BALLWISE_ROUND_DATA "/") + QLatin1String(name);
}

TEST_F(RoundTest, PastDrawsStartTwoSaveAndCheckAgainstTheNextDraw) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Five dated draws of 6 from 1..49, published newest first, with a bonus column.
    ballwise::TModalDialog::DriveNextWith([](QDialog& dialog) {
        ballwise::TFileDialog::AnswerNextWith(Data("results.csv"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_File")),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !static_cast<ballwise::PastDrawsDialog&>(dialog).Reading(); }, 10000))
            << "the reading did not end";
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_OK")),
                          Qt::LeftButton);
    });
    Click(ui.Button_PastDraws);
    ASSERT_EQ(form->Game(), (ballwise::WeightHistory::Game{6, 49}));

    ui.ComboBox_combinations_count->setCurrentIndex(ui.ComboBox_combinations_count->findText("3"));
    Click(ui.Button_Start_2);
    // Three lines and the empty line that closes a draw, as the log shows them.
    const std::string lines =
        "01 04 21 37 44 49\n"
        "10 19 20 29 35 37\n"
        "17 27 28 33 36 37\n"
        "\n";
    ASSERT_EQ(ui.Memo1->toPlainText().toStdString(), lines);

    const QString saved = dir.filePath("played.txt");
    ballwise::TFileDialog::AnswerNextWith(saved);
    Click(form->findChild<QPushButton*>(QStringLiteral("Button_SaveLines")));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), lines);

    // The same draws and a newer one, 2024-06-26: 17 27 28 40 41 49. By hand, the balls of
    // each line in the draws of 06-08, 06-12, 06-15, 06-19, 06-22 and 06-26:
    //   01 04 21 37 44 49: 21 37 | 4 44 | 1 | - | 49 | 49      best 2, newest such 06-12
    //   10 19 20 29 35 37: 29 37 | 20 | - | 10 | 19 35 | -     best 2 on 06-22
    //   17 27 28 33 36 37: 37 | 28 36 | 17 33 | - | 27 | 17 27 28   best 3 on 06-26
    ballwise::TModalDialog::DriveNextWith([&](QDialog& dialog) {
        auto& check = static_cast<ballwise::CheckLinesDialog&>(dialog);
        ballwise::TFileDialog::AnswerNextWith(saved);
        QTest::mouseClick(check.findChild<QPushButton*>(QStringLiteral("Button_LinesFile")),
                          Qt::LeftButton);
        ballwise::TFileDialog::AnswerNextWith(Data("results-next.csv"));
        QTest::mouseClick(check.findChild<QPushButton*>(QStringLiteral("Button_ResultsFile")),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !check.Reading(); }, 5000));

        EXPECT_EQ(check.findChild<QLabel*>(QStringLiteral("Label_Totals"))->text(),
                  "3 lines against 6 draws; in the newest draw (2024-06-26): 1 line matched 3");
        EXPECT_EQ(check.findChild<QLabel*>(QStringLiteral("Label_PassedOver"))->text(), "");
        const QAbstractItemModel& table =
            *check.findChild<QTableView*>(QStringLiteral("Table_Checks"))->model();
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < table.rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < table.columnCount(); ++c)
                row.push_back(table.data(table.index(r, c)).toString().toStdString());
            rows.push_back(row);
        }
        const std::vector<std::vector<std::string>> expected{
            {"01 04 21 37 44 49", "2 on 2024-06-12", "1", "3", "2", "0", "0", "0", "0", "1"},
            {"10 19 20 29 35 37", "2 on 2024-06-22", "2", "2", "2", "0", "0", "0", "0", "0"},
            {"17 27 28 33 36 37", "3 on 2024-06-26", "1", "2", "2", "1", "0", "0", "0", "3"},
        };
        EXPECT_EQ(rows, expected);
        // Only the line that matched 3 in the newest draw stands out.
        for (int r = 0; r < table.rowCount(); ++r) {
            EXPECT_EQ(table.data(table.index(r, 0), Qt::BackgroundRole).isValid(), r == 2) << r;
        }
        QTest::mouseClick(check.findChild<QPushButton*>(QStringLiteral("Button_Close")),
                          Qt::LeftButton);
    });
    Click(form->findChild<QPushButton*>(QStringLiteral("Button_CheckLines")));
}

}  // namespace
