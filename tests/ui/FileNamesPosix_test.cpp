// File names as a POSIX system has them, bytes whatever they are: taken from a URL, found
// again from what Qt's file dialog gives for them, and made absolute.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/FileNames.h"

namespace {

// Checks that file names survive as raw bytes on their way from a URL, from a name chosen in a
// dialog and from a relative path. The expected values are byte arrays, because a QString cannot
// hold a lone byte such as E9 and give it back. The dialog test needs real files on disk, since
// the lost bytes can be found again only by looking at the folder's entries.
TEST(LocalFileName, KeepsTheBytesOfPercentEscapes) {
    struct Row {
        const char* name;
        QUrl url;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"no UTF-8", QUrl(QStringLiteral("file:///tmp/lat%E9.sa")), "/tmp/lat\xE9.sa"},
        {"UTF-8", QUrl(QStringLiteral("file:///tmp/l%C3%A9.sa")), "/tmp/l\xC3\xA9.sa"},
        {"a space", QUrl::fromLocalFile(QStringLiteral("/tmp/a b.sa")), "/tmp/a b.sa"},
        {"on another host", QUrl(QStringLiteral("file://server/share/w.sa")),
         "//server/share/w.sa"},
        {"no local file", QUrl(QStringLiteral("https://example.org/w.sa")), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An https URL must give an empty name; QByteArray counts null and empty as equal, so
        // either passes.
        EXPECT_EQ(ballwise::LocalFileName(row.url), row.bytes);
    }
}

// Qt's dialog shows and gives each byte that is no UTF-8 as U+FFFD.
TEST(DialogFileName, FindsTheOneEntryThatShowsAsTheChosenName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    // Both a\xE9.sa and a\xE8.sa show as "a", U+FFFD, ".sa", which makes the ambiguous case below.
    for (const QByteArray& name : {QByteArray("\xFF.sa"), QByteArray("a\xE9.sa"),
                                   QByteArray("a\xE8.sa"), QByteArray("plain.sa")}) {
        std::ofstream((folder + '/' + name).toStdString()) << "1";
    }
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/sub"));
    // The folder is made under a plain name and renamed with the C call, because mkpath takes a
    // QString, which cannot carry the byte F0.
    ASSERT_EQ(::rename((folder + "/sub").constData(), (folder + "/sub\xF0").constData()), 0);
    std::ofstream((folder + "/sub\xF0/in\xFE.sa").toStdString()) << "1";
    const QString lost(QChar::ReplacementCharacter);
    struct Row {
        const char* name;
        QString chosen;
        QByteArray bytes;
    };
    // Only a single match gives the bytes on disk; with two matches or none, the chosen text is
    // encoded as it stands, U+FFFD included.
    const Row rows[] = {
        {"one entry shows so", dir.filePath(lost + ".sa"), folder + "/\xFF.sa"},
        {"two entries show so", dir.filePath("a" + lost + ".sa"),
         QFile::encodeName(dir.filePath("a" + lost + ".sa"))},
        {"a name that exists as written", dir.filePath("plain.sa"), folder + "/plain.sa"},
        {"a new name", dir.filePath(lost + "new.sa"),
         QFile::encodeName(dir.filePath(lost + "new.sa"))},
        {"in a folder that is no UTF-8 either", dir.filePath("sub" + lost + "/in" + lost + ".sa"),
         folder + "/sub\xF0/in\xFE.sa"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::DialogFileName(row.chosen), row.bytes);
    }
}

TEST(AbsoluteFileName, PutsTheWorkingFolderBeforeARelativeName) {
    const QByteArray cwd = QFile::encodeName(QDir::currentPath());
    EXPECT_EQ(ballwise::AbsoluteFileName("\xFF.sa"), cwd + "/\xFF.sa");
    // The folder x is not created here: "./x/.." is expected to drop out of the name as text.
    EXPECT_EQ(ballwise::AbsoluteFileName("./x/../\xFF.sa"), cwd + "/\xFF.sa");
    EXPECT_EQ(ballwise::AbsoluteFileName("/tmp/\xFF.sa"), "/tmp/\xFF.sa");
}

}  // namespace
