// The file dialogs on a POSIX desktop: the start folder from $HOME, its documents and the
// settings under ~/.config, and Qt's own dialog listing a folder that holds a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMap>
#include <QMimeDatabase>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <vector>

#include "platform/FileDialogs.h"

namespace {

// A home of its own for each row, with its own settings folder, so the rules show on a
// fresh desktop; the process environment is put back afterwards.
class DialogFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(".config"));
        ballwise::ForgetDialogFolder();
    }
    void TearDown() override {
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
        ballwise::ForgetDialogFolder();
    }
    QString SettingsFile() const { return home.filePath(".config/ballwise/ballwise.conf"); }

    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedConfig;
};

TEST_F(DialogFolderTest, HomeThenDocumentsThenTheLastFileUsed) {
    const QString homeFolder = home.path() + "/";
    EXPECT_EQ(ballwise::DialogFolder(), homeFolder);
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(ballwise::DialogFolder(), homeFolder + "Documents/");

    ASSERT_TRUE(QDir(home.path()).mkdir("weights"));
    ballwise::RememberFolderOf(QFile::encodeName(home.filePath("weights/mine.sa")));
    EXPECT_EQ(ballwise::DialogFolder(), homeFolder + "weights/");
    EXPECT_TRUE(QFile::exists(SettingsFile())) << "kept where this desktop keeps settings";

    // The next run reads it back; once the folder is gone, documents again.
    ballwise::ForgetDialogFolder();
    EXPECT_EQ(ballwise::DialogFolder(), homeFolder + "weights/");
    ASSERT_TRUE(QDir(home.filePath("weights")).removeRecursively());
    EXPECT_EQ(ballwise::DialogFolder(), homeFolder + "Documents/");
}

// Qt turns the bytes of a name that are no UTF-8 into U+FFFD: such a folder cannot be given
// to a dialog, and the folder remembered before it stays, in this run and the next.
TEST_F(DialogFolderTest, AFolderQtCannotNameKeepsTheOneBefore) {
    ASSERT_TRUE(QDir(home.path()).mkdir("before"));
    const QByteArray homeBytes = QFile::encodeName(home.path());
    struct Row {
        const char* name;
        QByteArray folder;
        bool kept;
    };
    const std::vector<Row> rows{
        {"a Latin-1 byte", "d\xE9", false},
        {"a lone continuation byte deeper down", "ok/\x80/inner", false},
        {"UTF-8 beyond ASCII", "d\xC3\xA9", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray folder = homeBytes + "/" + row.folder;
        ASSERT_TRUE(std::filesystem::create_directories(folder.toStdString()));
        ballwise::RememberFolderOf(QFile::encodeName(home.filePath("before/w.sa")));
        ballwise::RememberFolderOf(folder + "/x.sa");
        const QString expected =
            row.kept ? QFile::decodeName(folder) + "/" : home.filePath("before") + "/";
        EXPECT_EQ(ballwise::DialogFolder(), expected);
        ballwise::ForgetDialogFolder();
        EXPECT_EQ(ballwise::DialogFolder(), expected) << "as the settings hold it";
    }
}

TEST_F(DialogFolderTest, SettingsAreReadAtTheFirstDialogAndBadOnesIgnored) {
    ASSERT_TRUE(QDir(home.path()).mkpath(".config/ballwise"));
    ASSERT_TRUE(QDir(home.path()).mkdir("later"));
    {
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("LastFolder=" + home.filePath("later").toUtf8() + "\n");
    }
    EXPECT_EQ(ballwise::DialogFolder(), home.filePath("later") + "/");

    // Settings that cannot be read or written change nothing and say nothing.
    ballwise::ForgetDialogFolder();
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    ASSERT_TRUE(QDir(home.path()).mkpath(".config/ballwise/ballwise.conf"));
    EXPECT_EQ(ballwise::DialogFolder(), home.path() + "/");
    ballwise::RememberFolderOf(QFile::encodeName(home.filePath("later/x.sa")));
    EXPECT_EQ(ballwise::DialogFolder(), home.filePath("later") + "/");
}

// Settings far larger than ours are not read at all, and the next folder to remember
// replaces them by a fresh file.
TEST_F(DialogFolderTest, SettingsOfAMegabyteAreIgnoredAndReplaced) {
    ASSERT_TRUE(QDir(home.path()).mkpath(".config/ballwise"));
    ASSERT_TRUE(QDir(home.path()).mkdir("later"));
    ASSERT_TRUE(QDir(home.path()).mkdir("chosen"));
    QByteArray noise(1 << 20, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) >> 3);
    struct Row {
        const char* name;
        QByteArray content;
    };
    const Row rows[] = {
        {"our key under a megabyte of comments",
         "[General]\nLastFolder=" + home.filePath("later").toUtf8() + "\n" +
             QByteArray(1 << 20, '#').replace(QByteArray(64, '#'), QByteArray(63, '#') + "\n")},
        {"a megabyte of bytes", noise},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            QFile settings(SettingsFile());
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(settings.write(row.content), row.content.size());
        }
        ballwise::ForgetDialogFolder();
        EXPECT_EQ(ballwise::DialogFolder(), home.path() + "/") << "the file was read";

        ballwise::RememberFolderOf(QFile::encodeName(home.filePath("chosen/w.sa")));
        EXPECT_LT(QFileInfo(SettingsFile()).size(), 1024);
        ballwise::ForgetDialogFolder();
        EXPECT_EQ(ballwise::DialogFolder(), home.filePath("chosen") + "/");
    }
}

// Qt's own dialog, listing a folder as a user sees it: every row's icon and type, asked for
// as its view does. A FIFO costs nothing, and a file's content says nothing: a file that
// would never end (as /proc/kmsg for the superuser) is never read.
TEST(QtFileDialog, ListsAFolderByNameAndStatAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("warm-up"));
    const QString folder = dir.filePath("listed");
    ASSERT_TRUE(QDir(dir.path()).mkdir("listed"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder).mkdir("folder"));
    const QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n";
    for (const QString name :
         {"warm-up/first.pdf", "listed/letter.pdf", "listed/pdf-inside", "listed/w.sa"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
    ballwise::RememberFolderOf(QFile::encodeName(dir.filePath("warm-up/first.pdf")));
    ballwise::TOpenDialog open;
    open.Filter = "*.*|*";
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    open.Configure(dialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The first listing loads the MIME database and the icon theme: not what is timed.
    const QModelIndex first = model->index(dir.filePath("warm-up"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(first) == 1; }, 5000));
    (void)model->type(model->index(0, 0, first));

    QElapsedTimer clock;
    clock.start();
    dialog.setDirectory(folder);
    const QModelIndex root = model->index(folder);
    // The FIFO is no row: Qt lists no special files. Its icon is still looked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 4; }, 5000));
    QMap<QString, QString> types;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        (void)model->data(index, Qt::DecorationRole);
        types[model->fileName(index)] = model->type(index);
    }
    EXPECT_LT(clock.elapsed(), 100) << "ms to list the folder";

    const QString pdfType = QMimeDatabase().mimeTypeForName("application/pdf").comment();
    EXPECT_EQ(types.value("letter.pdf"), pdfType) << "by its name";
    EXPECT_NE(types.value("pdf-inside"), pdfType) << "by its content, which was read";
    EXPECT_EQ(types.value("pdf-inside"), types.value("w.sa"));
    EXPECT_NE(types.value("folder"), types.value("w.sa"));
    dialog.close();
}

}  // namespace
