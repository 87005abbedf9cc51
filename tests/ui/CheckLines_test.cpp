// "Check lines...": the texts of its totals and rows, and the dialog driven from the window
// against the results the past-draws dialog read or another file, with the log's lines or a
// file's, a reading of either cancelled, and the errors a player meets.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "CheckLinesDialog.h"
#include "CheckTable.h"
#include "FormFixture.h"
#include "OtherProgram.h"
#include "PastDrawsDialog.h"

namespace {

using ballwise::CheckLinesDialog;

// Ball n sets bit n of the mask, so bit 0 stays clear for balls from 1 up, {1, 2, 3} gives 0b1110,
// and a number given twice counts once. Numbers must stay below 64, the width of the mask. A draw
// made without a date is the undated kind, which the totals name by its place.
ballwise::Draw DrawOf(std::initializer_list<int> numbers, ballwise::DrawDate date = {}) {
    ballwise::Draw draw;
    for (const int n : numbers) draw.Balls |= std::uint64_t{1} << n;
    draw.Date = date;
    return draw;
}

// A played line has the same mask form as a draw's balls, so both follow one rule from number to
// bit.
std::uint64_t LineOf(std::initializer_list<int> numbers) {
    return DrawOf(numbers).Balls;
}

// One case for CheckTotalsText. The draws stand oldest first: the last one is the newest, the one
// the counts are about.
struct TotalsRow {
    const char* name;
    std::vector<std::uint64_t> lines;
    std::vector<ballwise::Draw> draws;
    const char* text;
};

TEST(CheckTotalsText, CountsTheLinesByTheirMatchesInTheNewestDraw) {
    // Against this draw the first row's four lines match 3 (1, 2, 3), 2 (1, 10), 3 (10, 11, 20)
    // and 0. That gives "2 lines matched 3, 1 matched 2", and the line with 0 is left out of the
    // text.
    const ballwise::Draw dated = DrawOf({1, 2, 3, 10, 11, 20}, {2024, 6, 29});
    // An older draw adds to the number of draws and to nothing else: in the second row the line
    // matches 1, 5 and 6 balls, and just the 6 of the last draw is told. A single match falls
    // under "no line matched 2 or more", and with no draws the part about the newest one is
    // dropped.
    const std::vector<TotalsRow> rows{
        {"a dated newest draw, the counts of 2 or more from the most",
         {LineOf({1, 2, 3, 4, 5, 6}), LineOf({1, 10, 30, 31, 32, 33}),
          LineOf({10, 11, 12, 20, 30, 40}), LineOf({40, 41, 42, 43, 44, 45})},
         {DrawOf({4, 5, 6, 7, 8, 9}, {2024, 6, 22}), dated},
         "4 lines against 2 draws; in the newest draw (2024-06-29): 2 lines matched 3, 1 matched "
         "2"},
        {"one line, undated draws named by their place",
         {LineOf({1, 2, 3, 4, 5, 6})},
         {DrawOf({1, 9, 10, 11, 12, 13}), DrawOf({1, 2, 3, 4, 5, 7}), DrawOf({1, 2, 3, 4, 5, 6})},
         "1 line against 3 draws; in the newest draw (draw 3): 1 line matched 6"},
        {"no line matched two",
         {LineOf({1, 30, 31, 32, 33, 34}), LineOf({40, 41, 42, 43, 44, 45})},
         {dated},
         "2 lines against 1 draw; in the newest draw (2024-06-29): no line matched 2 or more"},
        {"no draws", {LineOf({1, 2, 3, 4, 5, 6})}, {}, "1 line against 0 draws"},
    };
    for (const TotalsRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::CheckTotalsText(row.lines, row.draws).toStdString(), row.text);
    }
}

TEST(PassedOverText, NamesTheLinesTheReadingNamed) {
    // With nothing passed over the text is empty, so the dialog has no words to show for it.
    EXPECT_EQ(ballwise::PassedOverText(ballwise::ReadPlayedLines("1 2 3 4 5 6\n", 6, 49), 6, 49),
              QString());
    // Lines are numbered from 1 as they stand in the text, and a single one takes the singular
    // "line" in both places.
    EXPECT_EQ(
        ballwise::PassedOverText(ballwise::ReadPlayedLines("1 2 3\n1 2 3 4 5 6\n", 6, 49), 6, 49),
        "Passed over 1 line without 6 different numbers of 1..49 (line 1)");
    EXPECT_EQ(ballwise::PassedOverText(
                  ballwise::ReadPlayedLines("x\n1 2 3 4 5 6\n1\n2\n3\n4\n5\n", 6, 49), 6, 49),
              "Passed over 6 lines without 6 different numbers of 1..49 (lines 1, 3, 4, 5, 6)");
}

// Three dated draws, newest last, counted by hand against the four lines below: line 1
// matched 6, 0, 3; line 2 0, 3, 3; line 3 1, 1, 2; line 4 nothing.
constexpr const char* kResults =
    "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n"
    "2024-06-29,1,2,3,10,11,20\n"
    "2024-06-22,10,11,12,13,14,15\n"
    "2024-06-15,1,2,3,4,5,6\n";
// The third of these five lines has three numbers and is passed over, so the four lines counted
// above are the first, second, fourth and fifth here. Some numbers lack the leading zero on
// purpose of no check: the table shows each line with two digits a number.
constexpr const char* kLines =
    "01 02 03 04 05 06\n10 11 12 20 30 40\n1 2 3\n01 10 30 31 32 33\n40 41 42 43 44 45\n";

// The dialog's controls, looked up once by object name for the tests to read and click. The dialog
// owns them, so this struct is good only while the dialog lives, inside the function that drives
// it.
struct CheckControls {
    explicit CheckControls(CheckLinesDialog& dialog) : self(dialog) {
        // The control's type comes from the member passed in, so a control with the right name but
        // another type counts as missing too. The failure does not end the search: one run names
        // every missing control, and the member of each stays null.
        const auto find = [&dialog]<typename Control>(Control*& control, const char* name) {
            control = dialog.findChild<Control*>(QLatin1String(name));
            if (control == nullptr) ADD_FAILURE() << "the dialog has no control " << name;
        };
        find(RadioButton_LogLines, "RadioButton_LogLines");
        find(RadioButton_LinesFile, "RadioButton_LinesFile");
        find(Button_LinesFile, "Button_LinesFile");
        find(RadioButton_PastDraws, "RadioButton_PastDraws");
        find(RadioButton_ResultsFile, "RadioButton_ResultsFile");
        find(Button_ResultsFile, "Button_ResultsFile");
        find(Label_Reading, "Label_Reading");
        find(Button_StopReading, "Button_StopReading");
        find(Label_Results, "Label_Results");
        find(Label_Totals, "Label_Totals");
        find(Label_PassedOver, "Label_PassedOver");
        find(Table_Checks, "Table_Checks");
        find(Button_Close, "Button_Close");
    }

    // Waits for the reading of results to end, as a player waits for "Reading…" to go.
    bool WaitForResults() const {
        // qWaitFor keeps the event loop turning, which lets a worker's result reach the dialog; a
        // plain sleep would hold it back. It returns at once when nothing is being read and gives
        // false after 5 s. Reading() covers a file of lines as well, so the tests use this for
        // both kinds.
        return QTest::qWaitFor([this] { return !self.Reading(); }, 5000);
    }

    // The whole table as text, taken from the model rather than the view, in the shape of
    // kCheckedRows.
    std::vector<std::vector<std::string>> Rows() const {
        const QAbstractItemModel& model = *Table_Checks->model();
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> header;
        for (int c = 0; c < model.columnCount(); ++c)
            header.push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
        // The header is row 0 of the result, so an empty table still gives one row and line r of
        // the table is found at r + 1.
        rows.push_back(header);
        for (int r = 0; r < model.rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < model.columnCount(); ++c)
                row.push_back(model.data(model.index(r, c)).toString().toStdString());
            rows.push_back(row);
        }
        return rows;
    }

    CheckLinesDialog& self;
    QRadioButton* RadioButton_LogLines = nullptr;
    QRadioButton* RadioButton_LinesFile = nullptr;
    QPushButton* Button_LinesFile = nullptr;
    QRadioButton* RadioButton_PastDraws = nullptr;
    QRadioButton* RadioButton_ResultsFile = nullptr;
    QPushButton* Button_ResultsFile = nullptr;
    QLabel* Label_Reading = nullptr;
    QPushButton* Button_StopReading = nullptr;
    QLabel* Label_Results = nullptr;
    QLabel* Label_Totals = nullptr;
    QLabel* Label_PassedOver = nullptr;
    QTableView* Table_Checks = nullptr;
    QPushButton* Button_Close = nullptr;
};

// The header, then one row a checked line, in the lines' order. The first line matched 6, 0 and 3,
// hence a 1 under each of those counts and a 3 for the newest draw. Each row's seven counts add up
// to the three draws. When the best match comes more than once the latest date is shown: the
// second line matched 3 on 06-22 and on 06-29 and names 06-29.
const std::vector<std::vector<std::string>> kCheckedRows{
    {"line", "best match", "times matched 0", "times matched 1", "times matched 2",
     "times matched 3", "times matched 4", "times matched 5", "times matched 6", "newest draw"},
    {"01 02 03 04 05 06", "6 on 2024-06-15", "1", "0", "0", "1", "0", "0", "1", "3"},
    {"10 11 12 20 30 40", "3 on 2024-06-29", "1", "0", "0", "2", "0", "0", "0", "3"},
    {"01 10 30 31 32 33", "2 on 2024-06-29", "0", "2", "1", "0", "0", "0", "0", "2"},
    {"40 41 42 43 44 45", "0 on 2024-06-29", "3", "0", "0", "0", "0", "0", "0", "0"},
};
// This follows from the last column of kCheckedRows: 3, 3, 2 and 0. A change to kResults or kLines
// must be carried into both constants.
constexpr const char* kTotals =
    "4 lines against 3 draws; in the newest draw (2024-06-29): 2 lines matched 3, 1 matched 2";

// Gives each test its own file of results and file of lines, and opens the two dialogs from the
// window as a player does. A dialog's steps are handed over before the click that opens it.
class CheckLinesTest : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test's body, so no test
        // runs without its files.
        ASSERT_TRUE(dir.isValid());
        results = dir.filePath("results.csv");
        WriteFile(results, kResults);
        lines = dir.filePath("played.txt");
        WriteFile(lines, kLines);
    }

    // Opens the check dialog by its button and runs the steps on it. The steps must be registered
    // first, because the click is what brings the dialog up. The tests' steps capture their locals
    // by reference and end by pressing Close.
    void Check(std::function<void(CheckControls&)> drive) {
        ballwise::TModalDialog::DriveNextWith([drive = std::move(drive)](QDialog& dialog) {
            auto* check = qobject_cast<CheckLinesDialog*>(&dialog);
            // ASSERT inside this lambda leaves the lambda, not the test, so the steps are skipped
            // when another kind of dialog came up.
            ASSERT_NE(check, nullptr);
            CheckControls controls(*check);
            drive(controls);
        });
        Click(form->findChild<QPushButton*>(QStringLiteral("Button_CheckLines")));
    }

    // Reads the file in the past-draws dialog and leaves it by Cancel: the game stays.
    void ReadPastDraws(const QString& path) {
        ballwise::TModalDialog::DriveNextWith([path](QDialog& dialog) {
            // The answer for the file dialog has to be in place before the press on the button
            // that asks for it.
            ballwise::TFileDialog::AnswerNextWith(path);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_File")),
                              Qt::LeftButton);
            // The reading goes on after the click, so the steps wait for its end; left earlier,
            // the dialog might have no draws to hand on to the checks.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !static_cast<ballwise::PastDrawsDialog&>(dialog).Reading(); }, 10000))
                << "the reading did not end";
        });
        Click(ui.Button_PastDraws);
    }

    // QTemporaryDir removes the directory and its files when the fixture goes, so tests share no
    // files.
    QTemporaryDir dir;
    QString results;
    QString lines;
};

TEST_F(CheckLinesTest, TheLogsLinesAgainstThePastDrawsRead) {
    // The past draws and the log are both filled before the dialog opens, since it starts with
    // these two sources checked.
    ReadPastDraws(results);
    ui.Memo1->setPlainText(QString::fromLatin1(kLines));
    Check([&](CheckControls& dialog) {
        EXPECT_TRUE(dialog.RadioButton_LogLines->isChecked());
        EXPECT_TRUE(dialog.RadioButton_PastDraws->isChecked());
        EXPECT_EQ(dialog.RadioButton_PastDraws->text(), "Past draws: results.csv");
        ASSERT_TRUE(dialog.WaitForResults());
        EXPECT_FALSE(dialog.Label_Reading->isVisible());
        EXPECT_EQ(dialog.Rows(), kCheckedRows);
        EXPECT_EQ(dialog.Label_Totals->text().toStdString(), kTotals);
        EXPECT_EQ(dialog.Label_PassedOver->text(),
                  "Passed over 1 line without 6 different numbers of 1..45 (line 3)");
        // The reader's own summary, as the past-draws dialog shows it.
        EXPECT_TRUE(dialog.Label_Results->text().startsWith(
            "3 draws from 2024-06-15 to 2024-06-29\ndates as YYYY-MM-DD"))
            << dialog.Label_Results->text().toStdString();
        // Three matched in the newest draw stand out; two do not.
        const QAbstractItemModel& model = *dialog.Table_Checks->model();
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            const QVariant background = model.data(model.index(row, 0), Qt::BackgroundRole);
            // The first two rows have 3 in the newest draw, the third has 2 and the fourth 0, so
            // the mark starts at 3.
            const bool notable = row < 2;
            // A row that does not stand out may have no background at all, so validity is tested
            // before the colour is compared.
            EXPECT_EQ(background.isValid() && background.value<QBrush>().color() == highlight,
                      notable);
        }
        QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
    });
}

TEST_F(CheckLinesTest, AFileOfLinesAgainstAnotherFileOfResults) {
    // The past draws read hold other results; the other file is the one checked.
    const QString other = dir.filePath("other.csv");
    // One draw with neither header nor date, which makes it "draw 1" in the totals. The log's line
    // below is the same six numbers, so these totals cannot be mistaken for those of the files
    // chosen later.
    WriteFile(other, "7 8 9 16 17 18\n");
    ReadPastDraws(other);
    ui.Memo1->setPlainText(QStringLiteral("07 08 09 16 17 18\n"));
    Check([&](CheckControls& dialog) {
        ASSERT_TRUE(dialog.WaitForResults());
        EXPECT_EQ(dialog.Label_Totals->text(),
                  "1 line against 1 draw; in the newest draw (draw 1): 1 line matched 6");
        // Choosing a file also checks the radio button beside it; no separate click is made.
        ballwise::TFileDialog::AnswerNextWith(lines);
        QTest::mouseClick(dialog.Button_LinesFile, Qt::LeftButton);
        EXPECT_TRUE(dialog.RadioButton_LinesFile->isChecked());
        ballwise::TFileDialog::AnswerNextWith(results);
        QTest::mouseClick(dialog.Button_ResultsFile, Qt::LeftButton);
        EXPECT_TRUE(dialog.RadioButton_ResultsFile->isChecked());
        // Both files may still be on their way here, as nothing waited after the first choice.
        // This one wait covers both, and neither reading may push out the other.
        ASSERT_TRUE(dialog.WaitForResults());
        EXPECT_EQ(dialog.Rows(), kCheckedRows);
        EXPECT_EQ(dialog.Label_Totals->text().toStdString(), kTotals);
        // Back to the log's lines, against the same results.
        QTest::mouseClick(dialog.RadioButton_LogLines, Qt::LeftButton);
        // No wait comes before this: the results already read are kept, and the log's line is
        // checked within the click. Its numbers 7, 8, 9, 16, 17 and 18 share none with the newest
        // draw.
        EXPECT_EQ(dialog.Label_Totals->text(),
                  "1 line against 3 draws; in the newest draw (2024-06-29): no line matched 2 or "
                  "more");
        QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
    });
}

TEST_F(CheckLinesTest, TabFollowsTheScreenTopToBottomAndLeftToRight) {
    ReadPastDraws(results);
    ui.Memo1->setPlainText(QString::fromLatin1(kLines));
    ActivateForm();
    Check([&](CheckControls& dialog) {
        ASSERT_TRUE(dialog.WaitForResults());
        dialog.self.activateWindow();
        // Activation arrives as an event. Until the dialog is the active window focusWidget() may
        // be null, and the loop below reads through it.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog.self; }, 2000));
        dialog.RadioButton_LogLines->setFocus();
        std::vector<std::string> chain;
        // The name is noted before each Tab, so seven rounds give the six stops and then the first
        // again, which shows that the chain closes.
        for (int i = 0; i < 7; ++i) {
            chain.push_back(QApplication::focusWidget()->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Each row's checked choice, then its button; the hidden Cancel of a reading is no stop.
        const std::vector<std::string> expected{"RadioButton_LogLines",  "Button_LinesFile",
                                                "RadioButton_PastDraws", "Button_ResultsFile",
                                                "Table_Checks",          "Button_Close",
                                                "RadioButton_LogLines"};
        EXPECT_EQ(chain, expected);
        QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
    });
}

TEST_F(CheckLinesTest, ResultsThatGiveNoDrawsSayWhy) {
    const QString big = dir.filePath("big.csv");
    WriteFile(big, "1 2 3 4 5 49\n");
    const QString none = dir.filePath("none.csv");
    WriteFile(none, "1 2 3\n");
    const QString missing = dir.filePath("gone/results.csv");
    // One file for each way to get no draws: a ball above the window's 45, a line with fewer than
    // 6 balls, and a path whose directory does not exist.
    const std::vector<std::pair<QString, QString>> rows{
        {big, big + " holds balls up to 49, above \"From\" 45"},
        {none, "No draws of 6 balls in " + none},
        {missing, "Cannot open file " + missing + "\nNo such file or directory"},
    };
    // The log holds good lines, so the empty table below comes from the missing draws and not from
    // missing lines.
    ui.Memo1->setPlainText(QString::fromLatin1(kLines));
    Check([&](CheckControls& dialog) {
        EXPECT_FALSE(dialog.RadioButton_PastDraws->isEnabled()) << "no past draws read";
        for (const auto& [path, text] : rows) {
            SCOPED_TRACE(path.toStdString());
            ballwise::TFileDialog::AnswerNextWith(path);
            QTest::mouseClick(dialog.Button_ResultsFile, Qt::LeftButton);
            ASSERT_TRUE(dialog.WaitForResults());
            EXPECT_EQ(dialog.Label_Results->text(), text);
            EXPECT_EQ(dialog.Table_Checks->model()->rowCount(), 0);
            EXPECT_EQ(dialog.Label_Totals->text(), QString());
        }
        QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
    });
}

TEST_F(CheckLinesTest, ASilentFileReadsWhileTheDialogAnswersAndCanBeCancelled) {
    // A pipe whose writer stays silent: the read waits for it, on the worker.
    const SilentPipe silent(dir.path(), QStringLiteral("results.fifo"));
    // Without the pipe the steps below would meet an ordinary failed read, not a silent one.
    ASSERT_TRUE(silent.Ready());
    const QString pipe = silent.Path();
    Check([&](CheckControls& dialog) {
        ballwise::TFileDialog::AnswerNextWith(pipe);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(dialog.Button_ResultsFile, Qt::LeftButton);
        // A read made within the click would block on the pipe, so the time taken shows that the
        // work went elsewhere. The limit leaves room for a slow machine.
        EXPECT_LT(clock.elapsed(), 500) << "the click waited for the file";
        EXPECT_TRUE(dialog.self.Reading());
        EXPECT_TRUE(dialog.Label_Reading->isVisible());
        EXPECT_EQ(dialog.Label_Reading->text(), "Reading…");
        EXPECT_TRUE(dialog.Button_StopReading->isVisible());
        QTest::mouseClick(dialog.Button_StopReading, Qt::LeftButton);
        // Checked straight after the click: cancelling frees the dialog at once, without waiting
        // for the blocked read to return.
        EXPECT_FALSE(dialog.self.Reading());
        EXPECT_FALSE(dialog.Label_Reading->isVisible());
        EXPECT_EQ(dialog.Label_Results->text(), "Reading cancelled.");
        // Another file is read at once, and the cancelled reading, when it ends, shows nothing.
        ballwise::TFileDialog::AnswerNextWith(results);
        QTest::mouseClick(dialog.Button_ResultsFile, Qt::LeftButton);
        ASSERT_TRUE(dialog.WaitForResults());
        // The log was never filled in this test, hence 0 lines; the 3 draws show that the new file
        // took the place of the cancelled one.
        EXPECT_EQ(dialog.Label_Totals->text(),
                  "0 lines against 3 draws; in the newest draw "
                  "(2024-06-29): no line matched 2 or more");
        // The dialog goes while a reading runs, and nothing waits for it.
        ballwise::TFileDialog::AnswerNextWith(pipe);
        QTest::mouseClick(dialog.Button_ResultsFile, Qt::LeftButton);
        EXPECT_TRUE(dialog.self.Reading());
        QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
    });
}

TEST_F(CheckLinesTest, ASilentFileOfLinesReadsWhileTheDialogAnswersAndCanBeCancelled) {
    const SilentPipe silent(dir.path(), QStringLiteral("lines.fifo"));
    ASSERT_TRUE(silent.Ready());
    const QString& pipe = silent.Path();
    // The results are read beforehand, so in this test the lines alone are what the dialog waits
    // for.
    ReadPastDraws(results);
    ui.Memo1->setPlainText(QStringLiteral("07 08 09 16 17 18\n"));
    const QString logTotals =
        "1 line against 3 draws; in the newest draw (2024-06-29): no line matched 2 or more";
    // The unreadable file near the end reports through a message box; recording collects the boxes
    // in shown, where their text can be checked.
    RecordMessageBoxes();
    Check([&](CheckControls& dialog) {
        ASSERT_TRUE(dialog.WaitForResults());
        ballwise::TFileDialog::AnswerNextWith(pipe);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(dialog.Button_LinesFile, Qt::LeftButton);
        EXPECT_LT(clock.elapsed(), 500) << "the click waited for the file";
        EXPECT_TRUE(dialog.self.Reading());
        EXPECT_TRUE(dialog.Label_Reading->isVisible());
        EXPECT_EQ(dialog.Label_Reading->text(), "Reading…");
        EXPECT_TRUE(dialog.Button_StopReading->isVisible());
        // The log's checks are taken away as soon as another source is chosen, so the table never
        // shows rows that belong to other lines.
        EXPECT_EQ(dialog.Table_Checks->model()->rowCount(), 0) << "no checks of other lines";
        // The dialog answers meanwhile: the log's lines are checked at once, and the pipe's
        // lines, if they come, show nothing.
        QTest::mouseClick(dialog.RadioButton_LogLines, Qt::LeftButton);
        // Turning to the log also ends the wait for the pipe, without a press on Cancel.
        EXPECT_FALSE(dialog.self.Reading());
        EXPECT_FALSE(dialog.Label_Reading->isVisible());
        EXPECT_EQ(dialog.Label_Totals->text(), logTotals);
        // Back to the pipe, and its reading cancelled.
        QTest::mouseClick(dialog.RadioButton_LinesFile, Qt::LeftButton);
        // The radio button alone starts the reading again, from the file chosen before; no file
        // dialog is answered here.
        EXPECT_TRUE(dialog.self.Reading());
        QTest::mouseClick(dialog.Button_StopReading, Qt::LeftButton);
        EXPECT_FALSE(dialog.self.Reading());
        EXPECT_FALSE(dialog.Label_Reading->isVisible());
        // A cancelled reading of lines is told in the totals label, while one of results is told
        // in the results label, which here keeps its summary.
        EXPECT_EQ(dialog.Label_Totals->text(), "Reading cancelled.");
        EXPECT_TRUE(dialog.Label_Results->text().startsWith("3 draws from 2024-06-15"))
            << "the results stay";
        // Another file of lines is read at once.
        ballwise::TFileDialog::AnswerNextWith(lines);
        QTest::mouseClick(dialog.Button_LinesFile, Qt::LeftButton);
        ASSERT_TRUE(dialog.WaitForResults());
        EXPECT_EQ(dialog.Rows(), kCheckedRows);
        EXPECT_EQ(dialog.Label_Totals->text().toStdString(), kTotals);
        // A file that cannot be read says why, when its reading ends.
        const QString missing = dir.filePath("gone.txt");
        ballwise::TFileDialog::AnswerNextWith(missing);
        QTest::mouseClick(dialog.Button_LinesFile, Qt::LeftButton);
        ASSERT_TRUE(dialog.WaitForResults());
        // Fatal, because shown[0] is read next. Exactly one box also means that the readings given
        // up earlier put up none.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Cannot open file " + missing + ".");
        // The rows of the file read just before are gone too: a failed reading leaves no old
        // checks standing.
        EXPECT_EQ(dialog.Table_Checks->model()->rowCount(), 0);
        // The dialog goes while a reading runs, and nothing waits for it.
        ballwise::TFileDialog::AnswerNextWith(pipe);
        QTest::mouseClick(dialog.Button_LinesFile, Qt::LeftButton);
        EXPECT_TRUE(dialog.self.Reading());
        QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
    });
}

}  // namespace
