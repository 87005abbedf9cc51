// The buttons that follow a draw: the log's lines saved, printed and checked, as a player
// uses them after "Start" or "Start 2".
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "Backtest.h"
#include "FileAccess.h"
#include "FormFixture.h"
#include "LinesPage.h"
#include "LogLines.h"
#include "OtherProgram.h"
#include "PdfText.h"

namespace {

class LinesButtonsTest : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    QPushButton* Button(const char* name) const {
        auto* button = form->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QTemporaryDir dir;
};

// A log as "Start" leaves it, with the empty line that closes a draw, then lines of "Start 2".
constexpr const char* kLog = " 3  9 17 25 38 44\n 1  2  5 23 31 49\n\n 4 11 12 19 27 40\n";

TEST_F(LinesButtonsTest, SaveLinesWritesTheLogAsItShowsThem) {
    ui.Memo1->setPlainText(QString::fromLatin1(kLog));
    // A name without an extension gets ".txt".
    ballwise::TFileDialog::AnswerNextWith(dir.filePath("played"));
    Click(Button("Button_SaveLines"));
    const QString path = dir.filePath("played.txt");
    EXPECT_EQ(ReadAll(path).toStdString(), kLog);
    EXPECT_EQ(form->SaveLinesDialog().FileName, path);
    // What check reads of it: every line of six, the empty one no line at all.
    const ballwise::PlayedLines played =
        ballwise::ReadPlayedLines(ReadAll(path).toStdString(), 6, 49);
    EXPECT_EQ(played.Lines.size(), 3u);
    EXPECT_EQ(played.PassedOver, 0);
}

TEST_F(LinesButtonsTest, SaveLinesKeepsTheFileItWritesOver) {
    const QString path = dir.filePath("played.txt");
    WriteFile(path, "an older and much longer text than the new lines\n");
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(LinkHard(path, link));
    ui.Memo1->setPlainText(QStringLiteral("1 2 3 4 5 6"));
    RecordMessageBoxes();
    boxAnswer = QMessageBox::Yes;  // replace it
    ballwise::TFileDialog::AnswerNextWith(path);
    Click(Button("Button_SaveLines"));
    EXPECT_EQ(ReadAll(path), QByteArray("1 2 3 4 5 6\n"));
    // Still one file under both names: the save wrote the file, not a new one in its place.
    EXPECT_EQ(ReadAll(link), QByteArray("1 2 3 4 5 6\n"));
}

TEST_F(LinesButtonsTest, AFailedSaveLinesShowsItsErrorAndKeepsTheOldFile) {
    RecordMessageBoxes();
    boxAnswer = QMessageBox::Yes;
    const QString path = dir.filePath("played.txt");
    WriteFile(path, "old\n");
    ui.Memo1->setPlainText(QStringLiteral("1 2 3 4 5 6"));
    ballwise::InjectFileFault(ballwise::FileError{ballwise::FileFault::ReadOnly, 0});
    ballwise::TFileDialog::AnswerNextWith(path);
    Click(Button("Button_SaveLines"));
    ballwise::InjectFileFault(std::nullopt);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Cannot create file ") + path + QLatin1Char('.'));
    EXPECT_EQ(ReadAll(path), QByteArray("old\n"));

    shown.clear();
    ballwise::TFileDialog::CancelNext();
    Click(Button("Button_SaveLines"));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ReadAll(path), QByteArray("old\n"));
}

// The words of a text with one space before and after each, so that a line is found only
// where it stands whole.
QString Words(const QString& text) {
    return QLatin1Char(' ') +
           text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
               .join(QLatin1Char(' ')) +
           QLatin1Char(' ');
}

TEST_F(LinesButtonsTest, PrintLinesPrintsHeadingGameAndEveryLineOnceInOrder) {
    form->SetGame({6, 49});
    // More lines than a page holds, each found whole only where it stands.
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        lines.append(QStringLiteral("%1 %2 40 41 42 43").arg(1 + i / 30).arg(10 + i % 30));
        if (i % 50 == 49) lines.append(QString());  // a draw's closing empty line takes no cell
    }
    ui.Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    lines.removeAll(QString());

    const QString pdf = dir.filePath("lines.pdf");
    const QDateTime before = QDateTime::currentDateTime();
    ballwise::PrintNextTo(pdf);
    Click(Button("Button_PrintLines"));
    const QDateTime after = QDateTime::currentDateTime();
    const QString text = PdfText(pdf);

    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages) {
        const QStringList rows = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(rows.size(), 3);
        const QString heading = rows[0].trimmed();
        EXPECT_TRUE(heading == ballwise::LinesHeading(before) ||
                    heading == ballwise::LinesHeading(after))
            << heading.toStdString();
        EXPECT_EQ(rows[1].trimmed(), QStringLiteral("6 from 49"));
        // The grid fills the page across: its first row holds several lines.
        EXPECT_GE(Words(rows[2]).count(QStringLiteral(" 43 ")), 3) << rows[2].toStdString();
    }
    const QString words = Words(text);
    qsizetype at = 0;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QString whole = Words(line);
        EXPECT_EQ(words.count(whole), 1);
        const qsizetype found = words.indexOf(whole, at);
        ASSERT_GE(found, at) << "out of order";
        at = found + whole.size() - 1;
    }
}

}  // namespace
