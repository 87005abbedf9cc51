// The past-draws dialog's ways in and out besides a file: the clipboard read as a history,
// the table of the numbers behind the chart, and the dialog's Tab order.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "HistorySummary.h"
#include "HistoryTable.h"

namespace {

using ballwise::PastDrawsDialog;

// The test bodies run as callbacks inside the open dialog: Open arranges the callback and clicks
// the button that shows the dialog, and Paste feeds it text from there.
class PastDrawsTableTest : public FormFixture {
  protected:
    PastDrawsTableTest() { activeForm = true; }

    // The driver is registered before the click, because the click is what brings the dialog up.
    // An ASSERT that fails inside the lambda, or inside drive, returns from that function alone,
    // so the test's lines after Open still run.
    void Open(std::function<void(PastDrawsControls&)> drive) {
        ballwise::TModalDialog::DriveNextWith([drive = std::move(drive)](QDialog& dialog) {
            auto* pastDraws = qobject_cast<PastDrawsDialog*>(&dialog);
            // qobject_cast gives null for a dialog of another class, so drive is never handed the
            // wrong one.
            ASSERT_NE(pastDraws, nullptr);
            // Its shortcuts answer while it is the active window, as a modal run makes it.
            dialog.activateWindow();
            // Activation comes through the event loop, so the wait has to spin it; a Ctrl+V sent
            // sooner could find no active window to answer it.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 2000));
            PastDrawsControls controls(*pastDraws);
            drive(controls);
        });
        QTest::mouseClick(ui.Button_PastDraws, Qt::LeftButton);
    }

    // The clipboard is filled first, since both ways read it at once. The key goes to Button_File,
    // not to Button_Paste, so with byKey it is the shortcut that pastes and no button's click.
    static void Paste(PastDrawsControls& dialog, const QString& text, bool byKey) {
        QApplication::clipboard()->setText(text);
        if (byKey) {
            QTest::keyClick(dialog.Button_File, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseClick(dialog.Button_Paste, Qt::LeftButton);
        }
    }
};

// Each draw's balls as a line, oldest first.
std::vector<std::string> DrawLines(const ballwise::DrawHistory& history) {
    std::vector<std::string> lines;
    for (const ballwise::Draw& draw : history.Draws) {
        std::string line;
        // Going up through the numbers gives the balls in ascending order without their
        // separators, so "1, 5, 9, 30, 41, 49" as typed is compared as "1 5 9 30 41 49".
        for (int n = 1; n <= ballwise::kNumbers; ++n) {
            if (!draw.Holds(n)) continue;
            if (!line.empty()) line += ' ';
            line += std::to_string(n);
        }
        lines.push_back(line);
    }
    return lines;
}

// The draws are written as DrawLines gives them, and firstPhrase is the whole first line of the
// summary without its newline.
struct PasteRow {
    const char* name;
    const char* text;
    std::vector<std::string> draws;  // oldest first
    const char* firstPhrase;
};

TEST_F(PastDrawsTableTest, PasteReadsTheClipboardAsAHistory) {
    // In the first row the dates come as 23, 16 and 20 December, so the expected draws are the
    // second, third and first lines of the text, and the bonuses 7, 2 and 3 are dropped. The
    // second row has no dates: its order stands, and its summary has a count but no range.
    const std::vector<PasteRow> rows{
        {"a table copied from a browser, dates out of order and a bonus column",
         "Draw\tBall 1\tBall 2\tBall 3\tBall 4\tBall 5\tBall 6\tBonus\n"
         "Sat 23 Dec 2023\t1\t5\t9\t30\t41\t49\t7\n"
         "Sat 16 Dec 2023\t3\t15\t22\t28\t39\t44\t2\n"
         "Wed 20 Dec 2023\t2\t4\t6\t8\t10\t12\t3\n",
         {"3 15 22 28 39 44", "2 4 6 8 10 12", "1 5 9 30 41 49"},
         "3 draws from 2023-12-16 to 2023-12-23"},
        {"a list typed by hand, oldest first",
         "3 15 22 28 39 44\n1, 5, 9, 30, 41, 49\n",
         {"3 15 22 28 39 44", "1 5 9 30 41 49"},
         "2 draws"},
    };
    Open([&](PastDrawsControls& dialog) {
        for (const PasteRow& row : rows) {
            for (const bool byKey : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (byKey ? ", by Ctrl+V" : ", by Paste"));
                // Both ways paste the same text, so without emptying the history in between, a
                // Ctrl+V that did nothing would still find the draws of the Paste button's run.
                Paste(dialog, QStringLiteral("1 2 3\n"), false);  // no draws of six: kept
                ASSERT_TRUE(dialog.self.History().Draws.empty());
                Paste(dialog, QString::fromUtf8(row.text), byKey);
                EXPECT_EQ(dialog.Label_File->text(), QStringLiteral("pasted text"));
                EXPECT_EQ(DrawLines(dialog.self.History()), row.draws);
                // The newline is part of the match, so "2 draws" fails if a date range follows it.
                EXPECT_TRUE(dialog.Label_Summary->text().startsWith(
                    QString::fromLatin1(row.firstPhrase) + QLatin1Char('\n')))
                    << dialog.Label_Summary->text().toStdString();
                EXPECT_TRUE(dialog.Button_OK->isEnabled());
            }
        }
        // The history accepted here is the last one pasted, the hand-typed row by Ctrl+V, whose
        // highest ball is 49.
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    // Read as a file is: the game is the highest ball read, and OK takes it.
    EXPECT_EQ(form->Game().N, 49);
}

TEST_F(PastDrawsTableTest, APasteOfNoDrawsNamesThePastedTextAndARefusedOneIsKeptOut) {
    RecordMessageBoxes();
    Open([&](PastDrawsControls& dialog) {
        Paste(dialog, QStringLiteral("3 15 22 28 39 44\n"), false);
        // 60 is beyond the 52 numbers, so this paste is refused with one message box, and the
        // single draw pasted before it stays in the dialog.
        Paste(dialog, QStringLiteral("1 2 3 4 5 60\n"), false);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("pasted text holds balls up to 60; Ballwise weighs the numbers 1 "
                                 "to 52"));
        EXPECT_EQ(DrawLines(dialog.self.History()), std::vector<std::string>{"3 15 22 28 39 44"});
        // An empty paste is reported in the summary label instead, and it leaves nothing for OK to
        // accept.
        Paste(dialog, QString(), false);
        EXPECT_EQ(dialog.Label_Summary->text(),
                  QStringLiteral("No draws of 6 balls in pasted text"));
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

// Hand-counted: of the three draws, 5 comes in the oldest and the newest, 9 only in the
// newest, 8 only in the middle one, 1 in none of them.
constexpr const char* kThreeDraws =
    "2 3 4 5 6 7\n"
    "8 10 11 12 13 14\n"
    "5 9 15 16 17 18\n";

// The counts have a slot for each of the kNumbers numbers, but the table has rows only for the
// game's, so just the first ones are compared. The numbers argument must not exceed kNumbers.
std::vector<int> Ints(const std::array<int, ballwise::kNumbers>& counts, int numbers) {
    return {counts.begin(), counts.begin() + numbers};
}

// Rows are read in the model's present order, so after a header click the values come back as
// sorted.
std::vector<int> Column(const QAbstractItemModel& model, int column) {
    std::vector<int> values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values.push_back(model.data(model.index(row, column)).toInt());
    }
    return values;
}

TEST_F(PastDrawsTableTest, TheTableShowsEveryNumbersCountsAndSortsByAnyColumn) {
    Open([&](PastDrawsControls& dialog) {
        // This reference is used across the paste, the sorts and the change of Last, so the view
        // has to keep the same model throughout.
        const QAbstractItemModel& table = *dialog.Table_Numbers->model();
        EXPECT_EQ(table.rowCount(), 0) << "no rows before a history";
        Paste(dialog, QString::fromLatin1(kThreeDraws), false);
        ASSERT_EQ(table.rowCount(), 18) << "numbers 1..18, the game read";
        ASSERT_EQ(table.columnCount(), 6);
        const std::vector<std::string> headers{"number", "times drawn", "gap",
                                               "hot",    "cold",        "overdue"};
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(table.headerData(column, Qt::Horizontal).toString().toStdString(),
                      headers[static_cast<std::size_t>(column)]);
        }
        // Number n is looked up in row n - 1, which holds only while the rows stand in ascending
        // order of number, so the lambda is used before the first header click.
        const auto row = [&](int n) {
            std::vector<int> values;
            for (int column = 0; column < 6; ++column)
                values.push_back(table.data(table.index(n - 1, column)).toInt());
            return values;
        };
        const ballwise::HistoryWeights& counts = dialog.self.Counts();
        // 5 is in the oldest and the newest draw: drawn twice, gap 0. Its weights are at index 4,
        // as the arrays start with number 1 at index 0.
        EXPECT_EQ(row(5),
                  (std::vector<int>{5, 2, 0, counts.Hot[4], counts.Cold[4], counts.Overdue[4]}));
        EXPECT_EQ(row(8)[1], 1);
        // One draw came after the middle one, hence a gap of 1; 2 was last seen in the oldest,
        // with two draws after it, hence 2 below.
        EXPECT_EQ(row(8)[2], 1);
        EXPECT_EQ(row(1)[1], 0);
        EXPECT_EQ(row(1)[2], 3) << "never drawn: a gap of every draw";
        EXPECT_EQ(row(2)[2], 2);
        // The same weights the chart shows, for every mode.
        EXPECT_EQ(row(5)[3], 100);
        // Of 1 to 18, only 1 is in no draw, so it gets the full cold weight, as 5, the only number
        // drawn twice, gets the full hot one.
        EXPECT_EQ(row(1)[4], 100);

        // A click on a header sorts by it, a second click the other way.
        QHeaderView* header = dialog.Table_Numbers->horizontalHeader();
        // The click goes to the viewport, which receives a header's mouse events, and to the
        // middle of the section, because near an edge it would take hold of the resize handle.
        const auto clickHeader = [&](int column) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2));
        };
        for (int column = 1; column < 6; ++column) {
            SCOPED_TRACE(headers[static_cast<std::size_t>(column)]);
            clickHeader(column);
            std::vector<int> values = Column(table, column);
            // Equal neighbours count as sorted: sixteen of the eighteen numbers were drawn exactly
            // once, and their order among themselves is not checked.
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
            clickHeader(column);
            values = Column(table, column);
            EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
        }
        // Last changes the counts, and the table follows.
        dialog.ComboBox_Last->setCurrentIndex(dialog.ComboBox_Last->findText("10"));
        clickHeader(0);
        // The first click may sort by number either way, so a second one follows if 1 is not on
        // top. Only then do the rows line up with Ints, which runs from number 1 upwards.
        if (Column(table, 0).front() != 1) clickHeader(0);
        EXPECT_EQ(Column(table, 1), Ints(dialog.self.Counts().Drawn, 18));
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

TEST_F(PastDrawsTableTest, TabFollowsTheScreenTopToBottomAndLeftToRight) {
    Open([&](PastDrawsControls& dialog) {
        Paste(dialog, QString::fromLatin1(kThreeDraws), false);
        // Its spinners take the focus; the list's balls stand in fields 1 to 6.
        dialog.CheckBox_Columns->setChecked(true);
        dialog.SpinBox_From->setValue(1);
        dialog.SpinBox_To->setValue(6);
        // Tab passes over disabled widgets, so Button_OK would be missing from the chain if it
        // were not enabled.
        ASSERT_TRUE(dialog.Button_OK->isEnabled());
        dialog.Button_File->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Button_File->hasFocus(); }, 2000));
        std::vector<std::string> chain;
        // The ring has 13 stops, and the three steps more show that it closes, from Button_Cancel
        // back to Button_File. Each name is noted before its Tab, so the chain begins with the
        // button focused above. Table_Numbers may appear once only: Tab must leave the table, not
        // walk through its cells as a QTableView does by default.
        for (int i = 0; i < 16; ++i) {
            chain.push_back(QApplication::focusWidget()->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const std::vector<std::string> expected{
            "Button_File",     "Button_Paste",  "ComboBox_Balls",       "ComboBox_Numbers",
            "RadioButton_Hot", "ComboBox_Last", "CheckBox_NewestFirst", "CheckBox_Columns",
            "SpinBox_From",    "SpinBox_To",    "Table_Numbers",        "Button_OK",
            "Button_Cancel",   "Button_File",   "Button_Paste",         "ComboBox_Balls"};
        EXPECT_EQ(chain, expected);
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

}  // namespace
