// The past-draws dialog driven through its hook from the window's "Past draws..." button:
// a file read, its options changed, and OK, Cancel and errors as the user meets them.
#include "PastDrawsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Backtest.h"
#include "BacktestLine.h"
#include "DrawnChart.h"
#include "FormFixture.h"
#include "HistoryFile.h"
#include "HistorySummary.h"
#include "OtherProgram.h"
#include "platform/TxpWindow.h"

namespace {

using ballwise::PastDrawsDialog;

// 25 dated draws of six balls and a bonus (46..48), newest first as lotteries publish them.
std::string DatedHistory() {
    // The balls are day * step % 45 + 1, so they stay in 1..45, and the bonus, 46 + day % 3, stays
    // above them. Day 25 gives 2024-03-25,41,6,11,21,26,36,47. The one 45 comes from day 4, as 11
    // * 4 % 45 + 1, and it makes the game 1..45.
    std::string text = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n";
    for (int day = 25; day >= 1; --day) {
        text += "2024-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        // Steps that differ by 10 meet on days 9 and 18, and steps that differ by 6 or 12 on day
        // 15: on day 9 both 7 and 17 give 19. Those three lines repeat a ball, which is why the
        // test of the test line counts 22 draws. Changing a step or the 45 changes that count.
        for (const int step : {7, 11, 13, 17, 19, 23}) {
            text += ',' + std::to_string(day * step % 45 + 1);
        }
        text += ',' + std::to_string(46 + day % 3) + '\n';
    }
    return text;
}

// Copies into a plain int vector, so that weights, chart columns and spinner values compare with
// == and GoogleTest prints the numbers when they differ.
std::vector<int> Ints(const ballwise::WeightArray& weights) {
    return {weights.begin(), weights.end()};
}

std::vector<int> Ints(const std::array<int, ballwise::kNumbers>& counts) {
    return {counts.begin(), counts.end()};
}

class PastDrawsTest : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on a folder that was not made. The folder and its files go with the fixture.
        ASSERT_TRUE(dir.isValid());
        dated = dir.filePath(QStringLiteral("results.csv"));
        WriteFile(dated, QByteArray::fromStdString(DatedHistory()));
    }

    // Opens the dialog from the window's button and lets drive work it.
    void Open(std::function<void(PastDrawsControls&)> drive) {
        // The hook has to be in place before the click that opens the dialog. The click comes back
        // once the dialog has ended, so a drive may capture its test's locals by reference, and
        // what it stored there can be checked after Open. An ASSERT inside a drive leaves that
        // drive only.
        ballwise::TModalDialog::DriveNextWith([drive = std::move(drive)](QDialog& dialog) {
            auto* pastDraws = qobject_cast<PastDrawsDialog*>(&dialog);
            ASSERT_NE(pastDraws, nullptr);
            ASSERT_TRUE(pastDraws->isVisible());
            PastDrawsControls controls(*pastDraws);
            drive(controls);
        });
        QTest::mouseClick(ui.Button_PastDraws, Qt::LeftButton);
    }

    // Reads the file as the user does, and waits for the reading to end.
    static void Read(PastDrawsControls& dialog, const QString& path) {
        // The answer is queued before the click, which then takes this path in place of a user's
        // choice. The read ends in the event loop, so qWaitFor has to run the loop until Reading()
        // turns false. A failed read ends the wait too: callers tell the two apart by the message
        // boxes and labels.
        ballwise::TFileDialog::AnswerNextWith(path);
        QTest::mouseClick(dialog.Button_File, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.self.Reading(); }, 10000))
            << "the reading did not end";
    }

    // Reads the file through the core alone, without the dialog, to give the tests their expected
    // values. It reads the disk at the time of the call, so tests that overwrite or remove the
    // file call it beforehand.
    static ballwise::DrawHistory CoreHistory(const QString& path,
                                             const ballwise::HistoryOptions& options = {}) {
        return ballwise::LoadDrawHistory(QFile::encodeName(path).toStdString(), options);
    }

    QTemporaryDir dir;
    QString dated;
};

TEST_F(PastDrawsTest, OkAppliesTheCoresWeightsForTheChosenModeAndLast) {
    const ballwise::DrawHistory history = CoreHistory(dated);
    const ballwise::HistoryWeights all = ballwise::WeighHistory(history);
    const ballwise::HistoryWeights last20 = ballwise::WeighHistory(history, 20);
    // The two sets of weights must differ, or the checks below would pass even if the dialog
    // ignored the choice of last draws or of mode.
    ASSERT_NE(Ints(all.Drawn), Ints(last20.Drawn));
    ASSERT_NE(Ints(last20.Cold), Ints(last20.Hot));

    Open([&](PastDrawsControls& dialog) {
        EXPECT_FALSE(dialog.Button_OK->isEnabled()) << "no history read yet";
        Read(dialog, dated);
        EXPECT_TRUE(dialog.Button_OK->isEnabled());
        EXPECT_EQ(dialog.Label_File->text(), "results.csv");
        EXPECT_EQ(dialog.Label_Summary->text(), ballwise::PastDrawsSummary(history, all));
        EXPECT_TRUE(dialog.Label_Summary->text().contains("numbers 1..45, all used"))
            << "the bonus balls 46..48 are no balls of the draws";
        // Hot is the mode before any button is clicked, and all draws are used until a last is
        // chosen.
        EXPECT_EQ(Ints(dialog.Chart->Drawn()), Ints(all.Hot)) << "the chart shows the weights";
        EXPECT_FALSE(dialog.CheckBox_NewestFirst->isEnabled()) << "the dates give the order";

        // The file changes under the dialog: what it shows comes from the bytes it read.
        WriteFile(dated, "1 2 3\n");
        // From here on the file on disk holds one line of three balls, which would give other
        // figures or none if either change read it again.
        QTest::mouseClick(dialog.RadioButton_Cold, Qt::LeftButton);
        dialog.ComboBox_Last->setCurrentIndex(dialog.ComboBox_Last->findText("20"));
        EXPECT_EQ(dialog.Label_Summary->text(), ballwise::PastDrawsSummary(history, last20));
        EXPECT_TRUE(dialog.Label_Summary->text().contains("last 20 used"));
        EXPECT_EQ(Ints(dialog.Chart->Drawn()), Ints(last20.Cold));
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    EXPECT_EQ(AllWeights(*form), Ints(last20.Cold));
    // Spinners follow as after a preset.
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        // The weights are indexed from 0 and the spinners from 1: Cold[0] belongs to Spinners[1].
        EXPECT_EQ(ui.Spinners[n]->Position(), last20.Cold[n - 1]) << n;
    }
    // Taking the weights is one step back.
    PressUndo();
    // A new window gives each number the weight 1, so a single undo must bring back a row of ones.
    EXPECT_EQ(AllWeights(*form), std::vector<int>(ballwise::kNumbers, 1));
}

TEST_F(PastDrawsTest, BuiltOnFirstUseAndKeptWithItsFileForTheRun) {
    // No dialog exists before the first click on the button; the window then owns the one that the
    // second opening must find again.
    EXPECT_EQ(form->findChild<PastDrawsDialog*>(), nullptr);
    Open([&](PastDrawsControls& dialog) {
        EXPECT_EQ(dialog.self.font(), form->font());
        EXPECT_EQ(dialog.self.palette().color(QPalette::Window),
                  ballwise::TxpWinBackgroundSettings{}.StartColor);
        EXPECT_EQ(dialog.self.windowTitle(), "Past draws");
        EXPECT_EQ(ballwise::NameFilters(dialog.self.FileDialog().Filter),
                  (QStringList{"Draw history (*.csv *.txt)", "*.* (*)"}));
        Read(dialog, dated);
        EXPECT_EQ(ballwise::DialogFolder(), dir.path() + "/")
            << "a history read counts as a file loaded";
        // Cancel applies no weights but leaves the mode chosen. The second opening clicks no mode,
        // and its OK still gives the Overdue weights.
        QTest::mouseClick(dialog.RadioButton_Overdue, Qt::LeftButton);
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
    PastDrawsDialog* first = form->findChild<PastDrawsDialog*>();
    ASSERT_NE(first, nullptr);
    Open([&](PastDrawsControls& dialog) {
        // The same object and not a rebuilt one, which is how the file, its draws and the chosen
        // mode are still there.
        EXPECT_EQ(&dialog.self, first);
        EXPECT_EQ(dialog.Label_File->text(), "results.csv");
        EXPECT_TRUE(dialog.Button_OK->isEnabled());
        EXPECT_EQ(dialog.self.FileDialog().FileName, dated) << "offered again, in its folder";
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    EXPECT_EQ(AllWeights(*form), Ints(ballwise::WeighHistory(CoreHistory(dated)).Overdue));
}

TEST_F(PastDrawsTest, CancelEscapeAndClosingChangeNothing) {
    struct Row {
        const char* name;
        std::function<void(PastDrawsControls&)> leave;
    };
    const std::vector<Row> rows{
        {"Cancel",
         [](PastDrawsControls& d) { QTest::mouseClick(d.Button_Cancel, Qt::LeftButton); }},
        {"Escape", [](PastDrawsControls& d) { QTest::keyClick(d.ComboBox_Last, Qt::Key_Escape); }},
        {"closing", [](PastDrawsControls& d) { d.self.close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each way of leaving starts with a window of its own, so that neither the dialog kept by
        // the window nor its weights carry over from the row before.
        NewForm();
        // The weights to be kept are those after this click, taken from the window just before the
        // dialog opens.
        QTest::mouseClick(ui.Button_Step_Up, Qt::LeftButton);
        const std::vector<int> before = AllWeights(*form);
        // Noted inside the drive, straight after the row's way of leaving, so it shows that this
        // step closed the dialog and not something later.
        bool closed = false;
        Open([&](PastDrawsControls& dialog) {
            Read(dialog, dated);
            QTest::mouseClick(dialog.RadioButton_Cold, Qt::LeftButton);
            row.leave(dialog);
            closed = !dialog.self.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(AllWeights(*form), before);
        EXPECT_TRUE(form->isVisible()) << "Escape ends the dialog, not the window";
    }
}

TEST_F(PastDrawsTest, ABadFileShowsItsErrorAndTheHistoryStays) {
    RecordMessageBoxes();
    const QString missing = dir.filePath(QStringLiteral("none/results.csv"));
    const QString bigGame = dir.filePath(QStringLiteral("big.csv"));
    // The first line fits the game and the second holds a 59, above the 52 numbers that can be
    // weighed: one ball too high refuses the whole file.
    WriteFile(bigGame, "Date,Numbers\n2024-01-05,1 2 3 4 5 6\n2024-01-02,1 2 3 4 5 59\n");
    const QString tooLarge = dir.filePath(QStringLiteral("huge.txt"));
    WriteFile(tooLarge, "1 2 3\n");
    // One byte over 16 MiB, 16777217 bytes. The text at its start would be readable, so the size
    // alone must cause the error.
    ASSERT_TRUE(QFile::resize(tooLarge, (qint64{16} << 20) + 1));
    const std::vector<std::pair<QString, QString>> errors{
        {missing, "Cannot open file " + missing + "."},
        {bigGame, bigGame + " holds balls up to 59; Ballwise weighs the numbers 1 to 52"},
        {tooLarge, "File too large for a draw history: " + tooLarge + "."},
    };

    Open([&](PastDrawsControls& dialog) {
        // A good file is read first, and its summary and chart are noted. Each bad file after it
        // must leave both as they were, with OK still enabled.
        Read(dialog, dated);
        const QString summary = dialog.Label_Summary->text();
        const std::vector<int> drawn = Ints(dialog.Chart->Drawn());
        for (const auto& [path, message] : errors) {
            SCOPED_TRACE(path.toStdString());
            // Emptied for each file, so that the count of one below belongs to this read and not
            // to the one before.
            shown.clear();
            Read(dialog, path);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, message);
            EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(dialog.self.isVisible());
            EXPECT_EQ(dialog.Label_File->text(), "results.csv");
            EXPECT_EQ(dialog.Label_Summary->text(), summary);
            EXPECT_EQ(Ints(dialog.Chart->Drawn()), drawn);
            EXPECT_TRUE(dialog.Button_OK->isEnabled());
        }
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    // OK after three failed reads still applies the weights of the good file, in the mode the
    // dialog began with.
    EXPECT_EQ(AllWeights(*form), Ints(ballwise::WeighHistory(CoreHistory(dated)).Hot));
}

TEST_F(PastDrawsTest, AFailedFirstReadLeavesOkDisabled) {
    RecordMessageBoxes();
    Open([&](PastDrawsControls& dialog) {
        Read(dialog, dir.filePath(QStringLiteral("missing.csv")));
        // The failed read has to speak up once and leave the dialog as it was before any file: no
        // name, and nothing for OK to take.
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        EXPECT_EQ(dialog.Label_File->text(), "No file chosen");
        // Enter on a disabled OK takes nothing. The focus is on a list, where the dialog's
        // first button would have it once the dialog is active.
        dialog.ComboBox_Last->setFocus();
        QTest::keyClick(dialog.ComboBox_Last, Qt::Key_Return);
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
    EXPECT_EQ(AllWeights(*form), std::vector<int>(52, 1));
}

TEST_F(PastDrawsTest, OrderAndColumnsReadTheKeptBytesAgain) {
    // Undated, oldest first, with a draw number in column 1 and a bonus in column 5.
    const QString plain = dir.filePath(QStringLiteral("mine.txt"));
    // With three balls a draw and no columns set, fields 2 to 4 are read, so the highest ball is
    // 5. Fields 3 to 5 give 2 3 40, 3 4 41 and 4 5 42 instead, with 42 as the highest.
    WriteFile(plain, "101 1 2 3 40\n102 2 3 4 41\n103 3 4 5 42\n");
    // Builds the core's options for one state of the dialog: three balls a draw, the order, and
    // the columns if any.
    const auto expected = [&](bool newestFirst, std::optional<ballwise::ColumnRange> columns) {
        ballwise::HistoryOptions options;
        options.K = 3;
        options.NewestFirst = newestFirst;
        options.Columns = columns;
        // The balls 1..5 make a game of 1..7 in the dialog, whose list starts there.
        if (!columns) options.N = 7;
        return ballwise::WeighHistory(CoreHistory(plain, options));
    };
    // Checks the dialog's own counts and the chart against the same weights. The chart comparison
    // needs the Overdue mode, which the drive therefore chooses before it reads the file.
    const auto weighsAs = [](const PastDrawsControls& dialog, const ballwise::HistoryWeights& w) {
        EXPECT_EQ(Ints(dialog.self.Counts().Overdue), Ints(w.Overdue));
        EXPECT_EQ(Ints(dialog.Chart->Drawn()), Ints(w.Overdue));
    };
    // Worked out before the file goes away.
    const ballwise::HistoryWeights asWritten = expected(false, std::nullopt);
    const ballwise::HistoryWeights reversed = expected(true, std::nullopt);
    const ballwise::HistoryWeights ballsOnly = expected(true, ballwise::ColumnRange{3, 5});
    // Each step below has to change something that can be seen: the order changes the Overdue
    // weights, and the columns change which balls count as drawn.
    ASSERT_NE(Ints(asWritten.Overdue), Ints(reversed.Overdue));
    ASSERT_NE(Ints(reversed.Drawn), Ints(ballsOnly.Drawn));

    Open([&](PastDrawsControls& dialog) {
        QTest::mouseClick(dialog.RadioButton_Overdue, Qt::LeftButton);
        // The list begins at kKLimit.min, so a number's index is the number less that minimum.
        dialog.ComboBox_Balls->setCurrentIndex(3 - ballwise::kKLimit.min);
        Read(dialog, plain);
        EXPECT_EQ(dialog.Label_Summary->text(),
                  "3 draws\nno dates\n3 balls a draw from fields 2 to 4\nnumbers 1..7, all used\n"
                  "lines hold 4 balls a draw (fields 2 to 5); read 3 of them: try 4 balls a draw");
        EXPECT_TRUE(dialog.CheckBox_NewestFirst->isEnabled()) << "no dates to give the order";
        weighsAs(dialog, asWritten);
        // With the file gone, the order and the columns below can only be worked out from the
        // bytes the dialog kept. A read from disk would fail.
        ASSERT_TRUE(QFile::remove(plain));

        QTest::mouseClick(dialog.CheckBox_NewestFirst, Qt::LeftButton);
        weighsAs(dialog, reversed);
        // The two fields can be set only while the columns are ticked; until then the dialog finds
        // the fields by itself.
        EXPECT_FALSE(dialog.SpinBox_From->isEnabled());
        QTest::mouseClick(dialog.CheckBox_Columns, Qt::LeftButton);
        EXPECT_TRUE(dialog.SpinBox_From->isEnabled());
        EXPECT_TRUE(dialog.SpinBox_To->isEnabled());
        dialog.SpinBox_From->setValue(3);
        dialog.SpinBox_To->setValue(5);
        weighsAs(dialog, ballsOnly);
        EXPECT_EQ(dialog.Label_Summary->text(),
                  "3 draws\nno dates\n3 balls a draw from fields 3 to 5\nnumbers 1..42, all used");

        // From never passes To: moving one past the other takes the other along.
        dialog.SpinBox_From->setValue(6);
        EXPECT_EQ(dialog.SpinBox_To->value(), 6);
        // Fields 6 to 6 are a single field past the end of these lines, which have five, so no
        // line gives three balls. The summary says so, OK goes off and the chart empties, but the
        // file is kept for the changes that follow.
        EXPECT_EQ(dialog.Label_Summary->text(), "No draws of 3 balls in mine.txt");
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        EXPECT_EQ(Ints(dialog.Chart->Drawn()), std::vector<int>(52, 0));
        // The same rule the other way: To goes to 1, below the 6 that From holds, and takes From
        // down with it.
        dialog.SpinBox_To->setValue(1);
        EXPECT_EQ(dialog.SpinBox_From->value(), 1);

        // To goes first. From stands at 1, so raising To to 5 moves nothing else, and From can
        // then go to 3 without passing it. The bytes give draws again, without the file.
        dialog.SpinBox_To->setValue(5);
        dialog.SpinBox_From->setValue(3);
        EXPECT_TRUE(dialog.Button_OK->isEnabled());
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    // The last state counts: newest first and fields 3 to 5, as ballsOnly was worked out.
    EXPECT_EQ(AllWeights(*form), Ints(ballsOnly.Overdue));
}

// Selects an item by its text. An item not in the list gives index -1, which clears the choice.
// setCurrentIndex sends no activated signal, so a control that acts on that signal needs it sent
// as well, or a key press.
void Choose(QComboBox* list, const char* item) {
    list->setCurrentIndex(list->findText(QLatin1String(item)));
}

// Runs the event loop until the test is over, as its figures arrive through the loop. It gives up
// after 10 s and returns false, which the callers assert on.
bool WaitForFigures(ballwise::BacktestLine& line) {
    return QTest::qWaitFor([&] { return !line.Testing(); }, 10000);
}

// The line as the core's test of the same draws words it, for the dialog's game: the
// window's K, and the numbers up to the highest ball read.
std::string TestText(const ballwise::DrawHistory& history, ballwise::HistoryMode mode,
                     std::optional<int> last) {
    // The result is used without a check, so the history must hold enough draws for a test to be
    // made.
    const auto result = ballwise::Backtest(history.Draws, history.K, history.Highest,
                                           {.Mode = mode, .Last = last, .Fixed = std::nullopt});
    return ballwise::BacktestLineText(result->Summary, history.K).toStdString();
}

TEST_F(PastDrawsTest, TheTestLineFollowsEveryChange) {
    // The window is set to five balls of 48 before the dialog is opened, since the dialog takes
    // its number of balls from the window.
    Choose(ui.ComboBox_BALLS, "5");
    Choose(ui.ComboBox_BALLS_FROM, "48");
    const ballwise::DrawHistory all = CoreHistory(dated, {.K = 5});
    // Field 1 is the date and field 2 the first ball, so fields 3 to 7 are balls 2 to 6.
    const ballwise::DrawHistory laterFive = CoreHistory(dated, {.K = 5, .Columns = {{3, 7}}});
    const std::string hot = TestText(all, ballwise::HistoryMode::Hot, std::nullopt);
    const std::string hot10 = TestText(all, ballwise::HistoryMode::Hot, 10);
    const std::string cold10 = TestText(all, ballwise::HistoryMode::Cold, 10);
    const std::string cold10Columns = TestText(laterFive, ballwise::HistoryMode::Cold, 10);
    // 22 of the 25 lines hold five different balls first, and the first draw is tested on none.
    ASSERT_EQ(all.Draws.size(), 22u);
    // rfind from position 0 finds the text only at the very start, so this checks how the line
    // begins. 22 draws less the first, which has none before it, make 21.
    ASSERT_EQ(hot.rfind("Tested on the last 21 draws: ", 0), 0u) << hot;
    // Four different texts: had two been equal, a line that failed to follow one of the changes
    // would go unnoticed.
    ASSERT_EQ(std::set<std::string>({hot, hot10, cold10, cold10Columns}).size(), 4u)
        << "each change must show in the figures";

    Open([&](PastDrawsControls& dialog) {
        auto* line = dialog.Label_Test;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), "") << "no history read yet";
        Read(dialog, dated);
        ASSERT_TRUE(WaitForFigures(*line));
        EXPECT_EQ(line->text().toStdString(), hot);

        // Each change shows Testing… at once, as nothing of the test has reached the event loop.
        Choose(dialog.ComboBox_Last, "10");
        EXPECT_EQ(line->text().toStdString(), "Testing…");
        ASSERT_TRUE(WaitForFigures(*line));
        EXPECT_EQ(line->text().toStdString(), hot10);

        dialog.RadioButton_Cold->click();
        EXPECT_EQ(line->text().toStdString(), "Testing…");
        ASSERT_TRUE(WaitForFigures(*line));
        EXPECT_EQ(line->text().toStdString(), cold10);

        // Fields 3 to 7 leave the first ball out, so the five are others.
        dialog.CheckBox_Columns->click();
        // Only From is set. The expected figures are for fields 3 to 7, so the test counts on To
        // standing at 7 already.
        dialog.SpinBox_From->setValue(3);
        ASSERT_TRUE(WaitForFigures(*line));
        EXPECT_EQ(line->text().toStdString(), cold10Columns);

        // The game: one number more than the highest ball read, as the user picks it.
        auto* numbers = dialog.ComboBox_Numbers;
        const int highest = numbers->currentText().toInt();
        // A key press picks the next item as a user does and sends activated, which setting the
        // index in code would not. The highest ball is 45, so the game becomes 1..46.
        QTest::keyClick(numbers, Qt::Key_Down);
        ASSERT_EQ(numbers->currentText().toInt(), highest + 1);
        EXPECT_EQ(line->text().toStdString(), "Testing…");
        ASSERT_TRUE(WaitForFigures(*line));
        EXPECT_EQ(line->text().toStdString(),
                  TestText(CoreHistory(dated, {.K = 5, .N = highest + 1, .Columns = {{3, 7}}}),
                           ballwise::HistoryMode::Cold, 10));

        // Six balls do not fit in fields 3 to 7: no draws, and nothing to test.
        Choose(dialog.ComboBox_Balls, "6");
        // Checked without waiting: with no draws to test, the line has to be empty at once and not
        // stay at Testing….
        EXPECT_FALSE(line->Testing());
        EXPECT_EQ(line->text(), "");
        // Four balls fit in the five fields again. The game picked above stays as it was, so the
        // expected figures still name one number more than the highest ball.
        Choose(dialog.ComboBox_Balls, "4");
        ASSERT_TRUE(WaitForFigures(*line));
        EXPECT_EQ(line->text().toStdString(),
                  TestText(CoreHistory(dated, {.K = 4, .N = highest + 1, .Columns = {{3, 7}}}),
                           ballwise::HistoryMode::Cold, 10));
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

// The test reads the dialog's draws on a thread of its own: the window may go while it runs.
TEST_F(PastDrawsTest, TheWindowGoesWhileATestRuns) {
    std::string text = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n";
    // 3000 draws on consecutive days, from 2000-01-01 to 2008-03-18, oldest first, with balls in
    // 1..52. The first line is 8,12,14,18,20,24. The length gives the test work enough to be still
    // running when the window goes.
    for (int day = 0; day < 3000; ++day) {
        text += QDate(2000, 1, 1).addDays(day).toString(Qt::ISODate).toStdString();
        for (const int step : {7, 11, 13, 17, 19, 23})
            text += ',' + std::to_string((day + 1) * step % 52 + 1);
        text += '\n';
    }
    const QString longer = dir.filePath(QStringLiteral("long.csv"));
    WriteFile(longer, QByteArray::fromStdString(text));
    Open([&](PastDrawsControls& dialog) {
        Read(dialog, longer);
        Choose(dialog.ComboBox_Last, "10");
        dialog.RadioButton_Overdue->click();
        // No event loop runs between the click on Overdue and this line, so the test just started
        // cannot have reported its end.
        EXPECT_TRUE(dialog.Label_Test->Testing());
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
    // Destroys the window, and the dialog with it, without waiting for the test. Nothing is
    // checked afterwards: the test passes if this returns without a crash or a hang.
    form.reset();
}

TEST_F(PastDrawsTest, BallsADrawAndNumbersComeAndGoWithTheWeights) {
    // Five balls and an extra ball of 1..12, newest first; read first with the window's six.
    const QString twoPools = dir.filePath(QStringLiteral("two-pools.csv"));
    WriteFile(twoPools,
              "Draw Date,Winning Numbers\n"
              "2024-12-14,\"07 08 19 27 43 12\"\n"
              "2024-12-11,\"12 27 30 37 44 2\"\n"
              "2024-12-07,\"03 15 27 28 37 9\"\n"
              "2024-12-04,\"12 14 27 36 41 7\"\n");
    const QString words = dir.filePath(QStringLiteral("words.txt"));
    WriteFile(words, "Date,Ball 1,Ball 2\nnone yet\n");
    // The expected weights are those of five balls out of 49, the game the dialog ends up with,
    // and not of the six out of 45 that the window starts with.
    const ballwise::HistoryWeights five =
        ballwise::WeighHistory(CoreHistory(twoPools, {.K = 5, .N = 49}));
    // The list begins at kNLimit.min, so this selects 45, the number that undo must bring back.
    ui.ComboBox_BALLS_FROM->setCurrentIndex(45 - ballwise::kNLimit.min);
    Open([&](PastDrawsControls& dialog) {
        auto* balls = dialog.ComboBox_Balls;
        auto* numbers = dialog.ComboBox_Numbers;
        auto* summary = dialog.Label_Summary;
        auto* newest = dialog.Label_Newest;
        auto* chart = dialog.Chart;
        EXPECT_EQ(balls->currentText(), "6") << "the window's K";

        // A file without draws of K balls is kept, so that another K can read it.
        Read(dialog, words);
        EXPECT_EQ(summary->text(), "No draws of 6 balls in words.txt");
        EXPECT_FALSE(dialog.Button_OK->isEnabled());

        Read(dialog, twoPools);
        // Read as six balls, the last ones are 12, 2, 9 and 7, never above 12, while the others go
        // up to 44. That raises the warning, and the advice is one ball fewer.
        EXPECT_TRUE(summary->text().endsWith(
            "the 6th ball never exceeds 12: a second pool? Try 5 balls a draw"));
        EXPECT_EQ(numbers->currentText(), "44") << "the highest ball read";
        // The figures show; the verdict waits while K may be wrong.
        ASSERT_TRUE(WaitForFigures(*dialog.Label_Test));
        EXPECT_TRUE(
            dialog.Label_Test->text().endsWith("picks: no verdict while the draws may be misread."))
            << dialog.Label_Test->text().toStdString();
        // The change of K reads the kept file again without the extra ball, so both the warning
        // and the held-back verdict must go.
        balls->setCurrentIndex(5 - ballwise::kKLimit.min);
        EXPECT_FALSE(summary->text().contains("second pool"));
        ASSERT_TRUE(WaitForFigures(*dialog.Label_Test));
        EXPECT_FALSE(dialog.Label_Test->text().contains("no verdict"));
        EXPECT_EQ(numbers->currentText(), "44");
        // Three of the four draws are shown, newest first, with two digits a ball and without the
        // extra ball.
        EXPECT_EQ(newest->text(),
                  "2024-12-14  07 08 19 27 43\n2024-12-11  12 27 30 37 44\n"
                  "2024-12-07  03 15 27 28 37");

        // A game named below the highest ball refuses the file in the setting's words.
        numbers->setCurrentIndex(40 - ballwise::kNLimit.min);
        // Setting the index in code sends no activated signal, so the test sends it to stand for
        // the user's pick.
        emit numbers->activated(numbers->currentIndex());
        EXPECT_EQ(summary->text(), "two-pools.csv holds balls up to 44, above \"Numbers 1 to\" 40");
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        // A game named above the highest ball: numbers never drawn weigh too.
        numbers->setCurrentIndex(49 - ballwise::kNLimit.min);
        emit numbers->activated(numbers->currentIndex());
        EXPECT_TRUE(summary->text().contains("numbers 1..49, all used"));
        // The weights now cover 45 to 49 as well, which no line holds.
        EXPECT_EQ(Ints(chart->Drawn()), Ints(five.Hot));
        // Each column tells its number's count and gap.
        const QRect bar27 = chart->BarRect(27);
        // 27 is in all four draws, the newest included, so its gap is 0. 3 is only in the draw of
        // 2024-12-07, which has two newer ones, so its gap is 2.
        EXPECT_EQ(chart->TipAt(bar27.center()), "27: drawn 4 times, gap 0");
        EXPECT_EQ(chart->TipAt(chart->BarRect(3).center()), "3: drawn 1 time, gap 2");
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    // OK carries the dialog's K and N over to the window together with the weights.
    EXPECT_EQ(ui.ComboBox_BALLS->currentText(), "5");
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->currentText(), "49");
    EXPECT_EQ(AllWeights(*form), Ints(five.Hot));
    // One step takes the weights, K and N back together, and one brings them again.
    PressUndo();
    EXPECT_EQ(ui.ComboBox_BALLS->currentText(), "6");
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->currentText(), "45");
    EXPECT_EQ(AllWeights(*form), std::vector<int>(ballwise::kNumbers, 1));
    // The redo shortcut goes to an ordinary control of the window, which must pass it on rather
    // than keep it.
    QTest::keyClick(ui.CheckBox_sort, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ui.ComboBox_BALLS->currentText(), "5");
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->currentText(), "49");
    EXPECT_EQ(AllWeights(*form), Ints(five.Hot));
}

TEST_F(PastDrawsTest, EveryLineOfTheSummaryShowsInFull) {
    // Five balls and an extra ball of 1..27, read with the window's six: a warning comes on top
    // of the summary's five lines.
    const QByteArray twoPools =
        "Draw Date,Winning Numbers\n2024-12-14,\"07 08 19 27 43 12\"\nnote\n"
        "2024-12-11,\"12 27 30 37 44 2\"\n";
    struct Row {
        const char* name;
        QByteArray bytes;
        bool wraps;
    };
    const Row rows[] = {
        {"a warning as the sixth line", twoPools, false},
        // Notes far down a long file: the skipped lines' numbers fill the line and more.
        {"a skipped list that wraps",
         QByteArray(1000000, '\n') + QByteArray("note\n").repeated(1000000) + twoPools, true},
    };
    Open([&](PastDrawsControls& dialog) {
        QLabel* summary = dialog.Label_Summary;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const QString path = dir.filePath(QStringLiteral("two-pools.csv"));
            WriteFile(path, row.bytes);
            Read(dialog, path);
            ASSERT_TRUE(summary->text().contains(QStringLiteral("second pool")));
            // Applies the pending layout now. Without it the sizes measured below could still be
            // those from before the text changed.
            dialog.self.layout()->activate();
            const QFontMetrics metrics(summary->font());
            // The height the text needs when it is wrapped at the label's present width, measured
            // with the label's own font.
            const int needed = metrics
                                   .boundingRect(QRect(0, 0, summary->width(), 0), Qt::TextWordWrap,
                                                 summary->text())
                                   .height();
            // Compares with the height of the text left unwrapped, to be sure that the row tests
            // what its name says: the first must not wrap and the second must.
            ASSERT_EQ(needed > metrics.boundingRect(QRect(), 0, summary->text()).height(),
                      row.wraps);
            EXPECT_GE(summary->height(), needed);
            // Being high enough is not sufficient: the summary must not run into the list of
            // newest draws below it either.
            EXPECT_LE(summary->geometry().bottom(), dialog.Label_Newest->geometry().top());
        }
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

// Posts a click on the control to the event loop and says how long the loop took to take it.
qint64 AnswerTime(QAbstractButton* control) {
    QElapsedTimer asked;
    asked.start();
    qint64 answered = -1;
    // A timer of 0 ms fires when the event loop next runs, so a loop blocked by a read would show
    // as a long time. The time includes the handling of the click.
    QTimer::singleShot(0, control, [&] {
        QTest::mouseClick(control, Qt::LeftButton);
        answered = asked.elapsed();
    });
    // Without an answer in 5 s the time waited so far is returned, which is far above the callers'
    // limit of 100 ms, so they fail without a case of their own.
    return QTest::qWaitFor([&] { return answered >= 0; }, 5000) ? answered : asked.elapsed();
}

// A file kept locked for 3 s while the dialog reads it: the dialog answers every click at
// once, says after its patience that the file is busy, and reads it once it is free.
TEST_F(PastDrawsTest, TheDialogAnswersWhileAReadWaitsForALock) {
    RecordMessageBoxes();
    Open([&](PastDrawsControls& dialog) {
        // Taken before the file is chosen, so that the read meets the lock from its start. The
        // lock belongs to this descriptor or handle, so it stands in the way of another opening of
        // the file in the same process too.
        HeldLock lock(dated);
        ASSERT_TRUE(lock.Held());
        QElapsedTimer held;
        held.start();
        ballwise::TFileDialog::AnswerNextWith(dated);
        QTest::mouseClick(dialog.Button_File, Qt::LeftButton);
        // Measured right after the click and before any event loop runs: the click may only start
        // the read.
        EXPECT_LT(held.elapsed(), 100) << "the click on File waited for the read";
        EXPECT_TRUE(dialog.self.Reading());
        EXPECT_EQ(dialog.Label_File->text(), "Reading…");
        // Goes on for the full 3 s, past the 2 s after which the read gives up, so clicks are
        // timed both during the wait and after the error. Round 0 clicks Cold and round 1 Hot, so
        // each click changes the mode.
        for (int round = 0; held.elapsed() < 3000; ++round) {
            SCOPED_TRACE(round);
            QAbstractButton* mode = round % 2 ? dialog.RadioButton_Hot : dialog.RadioButton_Cold;
            EXPECT_LT(AnswerTime(mode), 100);
            EXPECT_TRUE(mode->isChecked());
            // Lets about 100 ms pass between clicks while the event loop runs, so that the end of
            // the read can come through as well.
            const qint64 next = held.elapsed() + 100;
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.elapsed() >= next; }, 1000));
        }
        lock.Release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.self.Reading(); }, 5000));
        // One box for the whole wait, however many clicks came meanwhile.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Cannot open file " + dated + ".");
        EXPECT_EQ(shown[0].informativeText,
                  "The file is busy: another program kept it locked for 2 s");
        EXPECT_FALSE(dialog.Button_OK->isEnabled());
        // The same file, now free, is read without a further box, so the failed read leaves
        // nothing behind that hinders the next.
        Read(dialog, dated);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_TRUE(dialog.Button_OK->isEnabled());
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
    });
}

// Cancel while a file is read ends the wait, and the dialog stays as it was.
TEST_F(PastDrawsTest, CancelEndsTheWaitOfARead) {
    RecordMessageBoxes();
    Open([&](PastDrawsControls& dialog) {
        Read(dialog, dated);
        const QString before = dialog.Label_Summary->text();
        const QString other = dir.filePath(QStringLiteral("other.csv"));
        WriteFile(other, "1 2 3 4 5 6\n");
        // The lock lasts to the end of the drive, so the read cannot end by getting the file: only
        // Cancel can end it.
        HeldLock lock(other);
        ASSERT_TRUE(lock.Held());
        ballwise::TFileDialog::AnswerNextWith(other);
        QTest::mouseClick(dialog.Button_File, Qt::LeftButton);
        ASSERT_TRUE(dialog.self.Reading());
        // The first Cancel ends the read and leaves the dialog open with the earlier file. Only
        // the second one, with no read under way, closes it.
        EXPECT_LT(AnswerTime(dialog.Button_Cancel), 100);
        EXPECT_FALSE(dialog.self.Reading());
        EXPECT_TRUE(dialog.self.isVisible());
        EXPECT_EQ(dialog.Label_File->text(), "results.csv");
        EXPECT_EQ(dialog.Label_Summary->text(), before);
        // A read given up by the user is no error, so no box may come up.
        EXPECT_TRUE(shown.empty());
        QTest::mouseClick(dialog.Button_Cancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.self.isVisible());
    });
}

TEST_F(PastDrawsTest, AGameBelowSevenIsTakenAsOneToSeven) {
    const QString small = dir.filePath(QStringLiteral("small.txt"));
    WriteFile(small, "1 2\n3 5\n");
    Open([&](PastDrawsControls& dialog) {
        dialog.ComboBox_Balls->setCurrentIndex(2 - ballwise::kKLimit.min);
        Read(dialog, small);
        // The highest ball is 5, but the list of numbers starts at 7, so the game is taken as
        // 1..7.
        EXPECT_EQ(dialog.ComboBox_Numbers->currentText(), "7");
        EXPECT_TRUE(dialog.Label_Summary->text().contains("numbers 1..7"));
        // The numbers never drawn within the window's game weigh too, as in any game named.
        const std::vector<int> weights = Ints(dialog.self.Weights());
        // The weights are indexed from 0: at(5) and at(6) are the numbers 6 and 7, never drawn but
        // in the game, and at(7) is 8, outside it.
        EXPECT_EQ(weights.at(5), 1);
        EXPECT_EQ(weights.at(6), 1);
        EXPECT_EQ(weights.at(7), 0);
        QTest::mouseClick(dialog.Button_OK, Qt::LeftButton);
    });
    EXPECT_EQ(ui.ComboBox_BALLS->currentText(), "2");
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->currentText(), "7");
}

TEST(PastDrawsSummary, TheCoresPhrasesALineAndTheWarningLast) {
    // The third balls are 3 and 5 as written, before sorting, which is what the warning goes by.
    // The range up to 40 comes from both draws, although only the last one is weighed.
    const ballwise::DrawHistory history =
        ballwise::ReadDrawHistory("2024-01-05 1 20 3\n2023-12-31 4 40 5\n", {.K = 3});
    EXPECT_EQ(ballwise::PastDrawsSummary(history, ballwise::WeighHistory(history, 1)),
              "2 draws from 2023-12-31 to 2024-01-05\ndates as YYYY-MM-DD\n3 balls a draw from "
              "fields 2 to 4\nnumbers 1..40, last 1 used\nthe 3rd ball never exceeds 5: a second "
              "pool? Try 2 balls a draw");
    // The balls are sorted and padded here: 1 20 3 in the file becomes 01 03 20.
    EXPECT_EQ(ballwise::NewestDrawsText(history), "2024-01-05  01 03 20\n2023-12-31  04 05 40");
}

}  // namespace
