// Dates as fields write them, one by one: the forms, the name table and the calendar check.
#include "DrawDates.h"

#include <gtest/gtest.h>

#include <string>

#include "HistorySummary.h"

namespace ballwise {
namespace {

// "2023-12-16", "D/M 16 12 2023" for a date of numbers only in either order, "no day", or
// "" for no date at all.
std::string Read(std::string_view field) {
    const std::optional<DateRead> read = ReadDate(field);
    if (!read) return "";
    // This must come before the check for Ambiguous: 31/04/2024 consists of numbers only, but no
    // calendar has that day in either order.
    if (read->NoDay) return "no day";
    if (read->Ambiguous) {
        // First and Second stay in the order written and without leading zeros, so 1.2.68 becomes
        // D/M 1 2 2068. Which one is the day is left open.
        return "D/M " + std::to_string(read->First) + ' ' + std::to_string(read->Second) + ' ' +
               std::to_string(read->Year);
    }
    return DateText(read->Fixed);
}

TEST(ReadDate, Forms) {
    struct Row {
        const char* field;
        const char* read;
    };
    // An empty result means the form is not a date, while "no day" means a known form with an
    // impossible day: 2023-02-29 is the second, the bare digits 20230229 the first. Mar is the
    // month in "Mar 16 2023" but the weekday in "mar. 16 mars 2023", where another word names the
    // month.
    const Row rows[] = {
        {"16th December 2023", "2023-12-16"},
        {"1st Dec 2023", "2023-12-01"},
        {"March 23rd, 2024", "2024-03-23"},
        {"Saturday, March 23rd, 2024", "2024-03-23"},
        {"16 TH December 2023", ""},
        {"16xx December 2023", ""},
        {"16/12/23", "D/M 16 12 2023"},
        {"16.12.69", "D/M 16 12 1969"},
        {"1.2.68", "D/M 1 2 2068"},
        {"16-12-23", ""},
        {"2023-12-16T20:00:00", "2023-12-16"},
        {"2023-12-16T20:00:00Z", "2023-12-16"},
        {"2023-12-16T20:00", "2023-12-16"},
        {"2023-12-16 20:00", "2023-12-16"},
        {"2023-12-16 20:00:00", "2023-12-16"},
        {"2023-12-16 20:0", ""},
        {"16.12.2023 20:00", "D/M 16 12 2023"},
        {"Sa., 16.12.2023", "D/M 16 12 2023"},
        {"Samstag, 16. Dezember 2023", "2023-12-16"},
        {"18 déc. 2023", "2023-12-18"},
        {"18 DÉC. 2023", "2023-12-18"},
        {"vendredi 18 décembre 2023", "2023-12-18"},
        {"Mar 16 2023", "2023-03-16"},
        {"mar. 16 mars 2023", "2023-03-16"},
        {"2023-02-29", "no day"},
        {"2024-13-01", "no day"},
        {"31/04/2024", "no day"},
        {"31 Feb 2024", "no day"},
        {"20230229", ""},
        {"Febraury 5, 2020", ""},
        {"16-Dec-23", "2023-12-16"},
        {"16 Dec 123", ""},
        {"2024.01.05.", "2024-01-05"},
        {"16.12.2023.", "D/M 16 12 2023"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(Read(row.field), row.read);
    }
}

TEST(NameOf, OneTableOfMonthsAndWeekdays) {
    struct Row {
        const char* word;
        int month;
        bool weekday;
    };
    // Month 0 without the weekday flag means the word is unknown. Only "mar" here has both, so a
    // caller must decide from the rest of the date. Near misses such as "decembers" are not cut
    // down to a name.
    const Row rows[] = {
        {"Dez", 12, false},     {"déc.", 12, false},     {"dic", 12, false}, {"giu", 6, false},
        {"mei", 5, false},      {"out", 10, false},      {"MÄRZ", 3, false}, {"maerz", 3, false},
        {"août", 8, false},     {"Setembro", 9, false},  {"mar", 3, true},   {"Sa", 0, true},
        {"miércoles", 0, true}, {"Zaterdag", 0, true},   {"sáb", 0, true},   {"Febraury", 0, false},
        {"d", 0, false},        {"decembers", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const DateName name = NameOf(row.word);
        EXPECT_EQ(name.Month, row.month);
        EXPECT_EQ(name.Weekday, row.weekday);
    }
}

TEST(FullYear, TwoDigitYears) {
    // The century turns between 68 and 69: 68 becomes 2068 and 69 becomes 1969.
    EXPECT_EQ(FullYear(0), 2000);
    EXPECT_EQ(FullYear(68), 2068);
    EXPECT_EQ(FullYear(69), 1969);
    EXPECT_EQ(FullYear(99), 1999);
}

}  // namespace
}  // namespace ballwise
