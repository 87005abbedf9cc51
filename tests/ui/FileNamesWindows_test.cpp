// File names as Windows has them: UTF-16 text, held by the window as UTF-8 from the dropped
// URL or the dialog to the core's file unit, letters beyond Latin-1 included.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "FileAccess.h"
#include "platform/FileNames.h"

namespace {

// Letters of two, three and four bytes in UTF-8; the last is two UTF-16 units.
const QString kName = QString::fromUtf8("l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1.sa");

TEST(LocalFileName, GivesTheDrivesOrTheSharesName) {
    struct Row {
        const char* name;
        QUrl url;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"a drive's file, escaped as UTF-8", QUrl(QStringLiteral("file:///C:/Users/l%C3%A9/w.sa")),
         "C:/Users/l\xC3\xA9/w.sa"},
        {"a local name with a space and backslashes",
         QUrl::fromLocalFile(QStringLiteral("C:\\weights and more\\") + kName),
         "C:/weights and more/" + kName.toUtf8()},
        {"on another host", QUrl(QStringLiteral("file://server/share/w.sa")),
         "//server/share/w.sa"},
        {"no local file", QUrl(QStringLiteral("https://example.org/w.sa")), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::LocalFileName(row.url), row.bytes);
    }
}

// The bytes of a name reach the file itself, through the core as through our own calls.
TEST(NameBytes, AUtf16NameBeyondLatin1IsFoundAndRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(kName);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1 2 3");
    }
    const QByteArray bytes = ballwise::NameBytes(path);
    EXPECT_EQ(bytes, path.toUtf8());
    EXPECT_EQ(ballwise::NameText(bytes), path);
    EXPECT_TRUE(ballwise::FileExists(bytes));
    EXPECT_FALSE(ballwise::FileExists(ballwise::NameBytes(dir.filePath("l.sa"))));
    ballwise::ReadLimits limits;
    limits.maxBytes = 64;
    const ballwise::ReadResult read = ballwise::ReadBounded(bytes.toStdString(), limits);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.bytes, "1 2 3");
}

TEST(AbsoluteFileName, PutsTheWorkingFolderBeforeARelativeNameWithSlashes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QByteArray relative = ballwise::AbsoluteFileName(kName.toUtf8());
    const QByteArray dotted = ballwise::AbsoluteFileName("./x/../" + kName.toUtf8());
    const QByteArray backslashed = ballwise::AbsoluteFileName("x\\..\\" + kName.toUtf8());
    QDir::setCurrent(cwd);
    const QByteArray expected = ballwise::NameBytes(dir.filePath(kName));
    EXPECT_EQ(relative, expected);
    EXPECT_EQ(dotted, expected);
    EXPECT_EQ(backslashed, expected);
    EXPECT_EQ(ballwise::AbsoluteFileName("C:\\w\\" + kName.toUtf8()), "C:/w/" + kName.toUtf8());
}

}  // namespace
