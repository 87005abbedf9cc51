// The dates of past draws as result files write them: the forms read, the table of month and
// weekday names in the languages lotteries publish in, and the calendar check. A date of
// numbers only whose day and month may come in either order keeps both readings: the file
// decides which one holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Draw.h"

namespace ballwise {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Up to nine digits, so no value overflows; longer runs are never a ball, date or year.
inline int DigitsValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits.substr(0, 9)) value = value * 10 + (c - '0');
    return value;
}

std::optional<DrawDate> MakeDate(int year, int month, int day);

// 00..68 are 2000..2068 and 69..99 are 1969..1999.
int FullYear(int twoDigits);

// A date as a field writes it. Day and month of numbers only (4.5.2013, 12/13/2024) may come
// in either order; the file decides which, so such a date keeps both parts until then. A
// field in the shape of a date that names no day of the calendar (2023-02-29) is read as one
// too, NoDay set: it is no date, and no numbers either.
struct DateRead {
    DrawDate Fixed{};
    bool Ambiguous = false;
    bool NoDay = false;
    std::uint8_t First = 0, Second = 0;
    std::int16_t Year = 0;

    // The date under one order of day and month; none when it names no day.
    std::optional<DrawDate> As(bool dayFirst) const {
        if (NoDay) return std::nullopt;
        if (!Ambiguous) return Fixed;
        return dayFirst ? MakeDate(Year, Second, First) : MakeDate(Year, First, Second);
    }
    // Day and month of numbers only, both above 12 or neither.
    static DateRead Numeric(int first, int second, int year);
};

// What one name of the table stands for: a month 1..12, a weekday, or both ("mar").
struct DateName {
    int Month = 0;
    bool Weekday = false;
};

// A month or weekday name in English, German, French, Spanish, Italian, Dutch or Portuguese,
// full or abbreviated, in any case, accents optional, a full stop after it allowed.
DateName NameOf(std::string_view word);

// The date a field writes, weekday and time of day passed over: YYYY-MM-DD (and / or .),
// YYYYMMDD, D.M.YYYY and M/D/YYYY (and two-digit years with / or .), 16 Dec 2023,
// 16-Dec-2023 (and 16-Dec-23), December 16, 2023, with ordinal days (16th); none for
// anything else.
std::optional<DateRead> ReadDate(std::string_view field);

}  // namespace ballwise
