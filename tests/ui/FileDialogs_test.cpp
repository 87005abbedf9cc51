// The file dialogs: their filter, default extension, start folder, the name they offer again,
// the overwrite question, and the hook that answers them.
#include "platform/FileDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMap>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <vector>

#include "FormFixture.h"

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

TEST(QtFileDialog, OpensLargeEnoughForItsColumns) {
    ballwise::TOpenDialog open;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    open.Configure(dialog);
    EXPECT_GE(dialog.width(), 720);
    EXPECT_GE(dialog.height(), 480);
}

// The overwrite questions are kept in `shown`, and answered Yes unless a test says otherwise.
class FileDialogTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        boxAnswer = QMessageBox::Yes;
        RecordMessageBoxes();
        save.Filter = "*.sa|*.sa|*.*|*";
        save.DefaultExt = "sa";
        save.OverwritePrompt = true;
        ballwise::RememberFolderOf(QFile::encodeName(dir.filePath("start.sa")));
    }

    QTemporaryDir dir;
    ballwise::TSaveDialog save;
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

    // The dialog offers its own last name within the folder every dialog shares, wherever
    // that name was chosen.
    QDir(dir.path()).mkdir("sub");
    TFileDialog::AnswerNextWith(dir.filePath("sub/last"));
    ASSERT_TRUE(save.Execute());
    QFileDialog again;
    save.Configure(again);
    EXPECT_EQ(QDir(again.directory()), QDir(dir.path()));
    EXPECT_EQ(again.selectedFiles().value(0), dir.filePath("last.sa"));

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
    EXPECT_TRUE(shown.empty());
}

TEST_F(FileDialogTest, OverwritingAnExistingFileIsAskedFirst) {
    const QString existing = dir.filePath("old.sa");
    WriteFile(existing, "1 2 3");

    boxAnswer = QMessageBox::Yes;
    TFileDialog::AnswerNextWith(dir.filePath("old"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, existing);
    ASSERT_EQ(shown.size(), 1u);
    // Named as every message of the window names a file, with "/" on Windows too.
    EXPECT_TRUE(shown[0].text.contains(existing));
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(shown[0].defaultButton, QMessageBox::No);

    // No goes back to the dialog, which then gets another answer.
    shown.clear();
    boxAnswer = QMessageBox::No;
    TFileDialog::AnswerNextWith(existing);
    TFileDialog::AnswerNextWith(dir.filePath("new"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, dir.filePath("new.sa"));
    EXPECT_EQ(shown.size(), 1u);

    shown.clear();
    TFileDialog::AnswerNextWith(existing);
    TFileDialog::CancelNext();
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, dir.filePath("new.sa"));
}

}  // namespace
