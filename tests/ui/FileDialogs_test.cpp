// The file dialogs: their filter, default extension, start folder, the name they offer again,
// the overwrite question, and the hook that answers them.
#include "platform/FileDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "platform/MessageBox.h"

namespace {

using ballwise::TFileDialog;

TEST(NameFilters, EachLabelKeepsItsOwnPatterns) {
    struct Row {
        const char* name;
        QString filter;
        QStringList expected;
    };
    const std::vector<Row> rows{
        {"weight files and everything", "*.sa|*.sa|*.*|*", {"*.sa (*.sa)", "*.* (*)"}},
        {"several patterns in one choice", "Text|*.txt *.sa", {"Text (*.txt *.sa)"}},
        {"a label without patterns is dropped", "*.sa|*.sa|odd", {"*.sa (*.sa)"}},
        {"no filter at all", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::NameFilters(row.filter), row.expected);
    }
}

TEST(WithDefaultExtension, AddedOnlyToANameWithoutAnyExtension) {
    struct Row {
        const char* name;
        QString typed;
        QString extension;
        QString expected;
    };
    const std::vector<Row> rows{
        {"bare name", "/d/mine", "sa", "/d/mine.sa"},
        {"own extension kept", "/d/mine.txt", "sa", "/d/mine.txt"},
        {"already sa", "/d/mine.sa", "sa", "/d/mine.sa"},
        {"a dot in the folder does not count", "/d.x/mine", "sa", "/d.x/mine.sa"},
        {"no default extension", "/d/mine", "", "/d/mine"},
        {"relative name", "mine", "sa", "mine.sa"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::WithDefaultExtension(row.typed, row.extension), row.expected);
    }
}

TEST(DialogFolder, TheProgramsFolderWhenWritableElseDocuments) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(ballwise::DialogFolder(dir.path()), dir.path() + "/");
    EXPECT_EQ(ballwise::DialogFolder(dir.path() + "/"), dir.path() + "/");
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/";
    EXPECT_EQ(ballwise::DialogFolder(dir.filePath("not-there")), documents);
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_EQ(ballwise::DialogFolder(plain.fileName()), documents);
}

class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        TFileDialog::ClearAnswers();
        ballwise::SetMessageBoxHook([this](const ballwise::MessageBoxRequest& request) {
            questions.push_back(request);
            return overwriteAnswer;
        });
        save.Filter = "*.sa|*.sa|*.*|*";
        save.DefaultExt = "sa";
        save.OverwritePrompt = true;
        save.InitialDir = dir.path() + "/";
    }

    void TearDown() override {
        ballwise::SetMessageBoxHook({});
        EXPECT_EQ(TFileDialog::PendingAnswers(), 0);
        TFileDialog::ClearAnswers();
    }

    void WriteFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    ballwise::TSaveDialog save;
    std::vector<ballwise::MessageBoxRequest> questions;
    QMessageBox::StandardButton overwriteAnswer = QMessageBox::Yes;
};

TEST_F(FileDialogTest, ARealRunShowsTheFiltersFolderAndLastName) {
    QFileDialog first;
    save.Configure(first);
    EXPECT_EQ(first.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(first.nameFilters(), (QStringList{"*.sa (*.sa)", "*.* (*)"}));
    // Only the labels "*.sa" and "*.*" show; "*" lists files without a dot too.
    EXPECT_TRUE(first.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_EQ(first.selectedNameFilter(), "*.sa");
    EXPECT_EQ(QDir(first.directory()), QDir(dir.path()));

    QDir(dir.path()).mkdir("sub");
    TFileDialog::AnswerNextWith(dir.filePath("sub/last"));
    ASSERT_TRUE(save.Execute());
    QFileDialog again;
    save.Configure(again);
    EXPECT_EQ(QDir(again.directory()), QDir(dir.filePath("sub")));
    EXPECT_EQ(again.selectedFiles().value(0), dir.filePath("sub/last.sa"));

    ballwise::TOpenDialog open;
    open.Filter = save.Filter;
    QFileDialog opening;
    open.Configure(opening);
    EXPECT_EQ(opening.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(opening.nameFilters(), first.nameFilters());
}

TEST_F(FileDialogTest, AnswersComeInOrderAndCancelKeepsTheLastName) {
    TFileDialog::AnswerNextWith("relative");
    TFileDialog::CancelNext();
    ASSERT_TRUE(save.Execute());
    // A relative name lies in the folder the dialog opened in.
    EXPECT_EQ(save.FileName, dir.filePath("relative.sa"));
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, dir.filePath("relative.sa"));
    EXPECT_TRUE(questions.empty());
}

TEST_F(FileDialogTest, OverwritingAnExistingFileIsAskedFirst) {
    const QString existing = dir.filePath("old.sa");
    WriteFile(existing, "1 2 3");

    overwriteAnswer = QMessageBox::Yes;
    TFileDialog::AnswerNextWith(dir.filePath("old"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, existing);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].text.contains(QDir::toNativeSeparators(existing)));
    EXPECT_EQ(questions[0].icon, QMessageBox::Warning);
    EXPECT_EQ(questions[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(questions[0].defaultButton, QMessageBox::No);

    // No goes back to the dialog, which then gets another answer.
    questions.clear();
    overwriteAnswer = QMessageBox::No;
    TFileDialog::AnswerNextWith(existing);
    TFileDialog::AnswerNextWith(dir.filePath("new"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, dir.filePath("new.sa"));
    EXPECT_EQ(questions.size(), 1u);

    questions.clear();
    TFileDialog::AnswerNextWith(existing);
    TFileDialog::CancelNext();
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, dir.filePath("new.sa"));
}

}  // namespace
