/*
 * Tests the parsing of a clock reading of the form HH:MM:SS.mmm into its four fields. The first
 * test compares accepted texts field by field, the second expects no value for texts that differ
 * from the form in one way.
 */
#include "ClockText.h"

#include <gtest/gtest.h>

namespace ballwise::cli {
namespace {

TEST(ClockText, ReadsWellFormedReadings) {
    struct Row {
        const char* text;
        ClockReading reading;
    };
    // The rows hold both ends of the ranges, and 07:08:09.010 shows that leading zeros are decimal
    // and that .010 means 10 milliseconds.
    const Row rows[] = {
        {"12:34:56.789", {12, 34, 56, 789}},
        {"00:00:00.000", {0, 0, 0, 0}},
        {"23:59:59.999", {23, 59, 59, 999}},
        {"07:08:09.010", {7, 8, 9, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto got = ParseClockReading(row.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, row.reading);
    }
}

TEST(ClockText, RefusesAnythingElse) {
    struct Row {
        const char* name;
        const char* text;
    };
    // A near miss has to be refused whole, not read as far as it goes: 12:34:56.7890 must not pass
    // as 789 milliseconds.
    const Row rows[] = {
        {"empty", ""},
        {"hour 24", "24:00:00.000"},
        {"minute 60", "12:60:00.000"},
        {"second 60", "12:00:60.000"},
        {"one-digit hour", "1:02:03.004"},
        {"two millisecond digits", "12:34:56.78"},
        {"four millisecond digits", "12:34:56.7890"},
        {"no milliseconds", "12:34:56"},
        {"comma before milliseconds", "12:34:56,789"},
        {"dashes", "12-34-56.789"},
        {"leading space", " 12:34:56.789"},
        {"trailing line end", "12:34:56.789\n"},
        {"sign in a field", "+1:34:56.789"},
        {"letters", "ab:cd:ef.ghi"},
        {"sign in the milliseconds", "12:34:56.-12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(ParseClockReading(row.text).has_value());
    }
}

}  // namespace
}  // namespace ballwise::cli
