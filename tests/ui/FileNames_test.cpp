// File names as bytes: how one that is no UTF-8 is shown.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that valid UTF-8 is shown as its letters, while each byte that cannot be decoded becomes
// a backslash, an x and two capital hex digits.
TEST(ShownFileName, UndecodableBytesShowAsEscapes) {
    struct Row {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\xAF"
    // followed directly by b would be read as one longer escape.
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
        // Decoding resumes right after a bad byte: C3 41 C3 A9 shows as \xC3, then A, then é.
        EXPECT_EQ(ballwise::ShownFileName(row.bytes), row.shown);
    }
}

}  // namespace
