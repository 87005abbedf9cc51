// File names as bytes: how one that is no UTF-8 is shown, taken from a URL, and found again
// from what Qt's file dialog gives for it.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <fstream>
#include <string>

namespace {

// A byte outside any well-formed UTF-8 sequence becomes a backslash, an x and two upper-case hex
// digits; the valid text around it is decoded as usual.
TEST(ShownFileName, UndecodableBytesShowAsEscapes) {
    struct Row {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    // Bad bytes are escaped one by one, so a cut-off E2 82 gives two escapes, and decoding resumes
    // at the next byte: C3 41 C3 A9 keeps its A and its final letter. Two literals are split
    // because a hex escape would take the following b or A as another digit.
    const Row rows[] = {
        {"plain", "/tmp/w.sa", "/tmp/w.sa"},
        {"valid UTF-8 of two, three and four bytes", "l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1",
         QString::fromUtf8("l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1")},
        {"a Latin-1 byte", "lat\xE9.sa", "lat\\xE9.sa"},
        {"a byte that starts nothing", "\xFF.sa", "\\xFF.sa"},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         "a\\xC0\\xAFb"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a sequence cut off at the end", "x\xE2\x82", "x\\xE2\\x82"},
        {"a lead byte before a valid letter",
         "\xC3"
         "A\xC3\xA9",
         QString::fromUtf8("\\xC3A\xC3\xA9")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::ShownFileName(row.bytes), row.shown);
    }
}

TEST(LocalFileName, KeepsTheBytesOfPercentEscapes) {
    struct Row {
        const char* name;
        QUrl url;
        QByteArray bytes;
    };
    // %E9 alone is no UTF-8, yet it must come out as the single byte E9. A host is put before the
    // path after two slashes, and an https URL gives an empty name.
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
        EXPECT_EQ(ballwise::LocalFileName(row.url), row.bytes);
    }
}

// Qt's dialog shows and gives each byte that is no UTF-8 as U+FFFD.
TEST(DialogFileName, FindsTheOneEntryThatShowsAsTheChosenName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const QByteArray& name : {QByteArray("\xFF.sa"), QByteArray("a\xE9.sa"),
                                   QByteArray("a\xE8.sa"), QByteArray("plain.sa")}) {
        // The stream is a temporary, so each file is closed and on disk before the lookups start.
        std::ofstream((folder + '/' + name).toStdString()) << "1";
    }
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/sub"));
    // mkpath takes a QString, which cannot carry a lone F0, so the folder is made under a plain
    // name and renamed by bytes.
    ASSERT_EQ(::rename((folder + "/sub").constData(), (folder + "/sub\xF0").constData()), 0);
    std::ofstream((folder + "/sub\xF0/in\xFE.sa").toStdString()) << "1";
    const QString lost(QChar::ReplacementCharacter);
    struct Row {
        const char* name;
        QString chosen;
        QByteArray bytes;
    };
    // The E9 and E8 files both show as a, U+FFFD, .sa, so that choice is ambiguous and comes back
    // merely encoded, as does a name that no entry shows. In the last row the folder and the file
    // must each be matched.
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
    // The dot segments are resolved too, although the test creates no folder x.
    EXPECT_EQ(ballwise::AbsoluteFileName("./x/../\xFF.sa"), cwd + "/\xFF.sa");
    EXPECT_EQ(ballwise::AbsoluteFileName("/tmp/\xFF.sa"), "/tmp/\xFF.sa");
}

}  // namespace
