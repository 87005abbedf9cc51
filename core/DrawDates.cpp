// Reading a date from a field, and the one table of month and weekday names.
#include "DrawDates.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace ballwise {
namespace {

// A byte of a word: an ASCII letter or any byte of a character beyond ASCII ("déc").
bool IsWordByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ExistingDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    if (month == 2 && day == 29) return IsLeapYear(year);
    return day <= kDays[static_cast<std::size_t>(month - 1)];
}

struct NameEntry {
    std::string_view Name;  // lower case, accents dropped
    std::int8_t Month;      // 1..12, or 0 for a weekday
};

// Months by number and weekdays (0) in the seven languages, full and abbreviated, as they
// read once folded to lower-case ASCII. A name two of them share appears once per meaning.
constexpr NameEntry kNames[] = {
    {"january", 1},   {"jan", 1},        {"januar", 1},     {"janner", 1},    {"janvier", 1},
    {"janv", 1},      {"enero", 1},      {"ene", 1},        {"gennaio", 1},   {"gen", 1},
    {"januari", 1},   {"janeiro", 1},    {"february", 2},   {"feb", 2},       {"febr", 2},
    {"februar", 2},   {"fevrier", 2},    {"fevr", 2},       {"fev", 2},       {"febrero", 2},
    {"febbraio", 2},  {"februari", 2},   {"fevereiro", 2},  {"march", 3},     {"mar", 3},
    {"marz", 3},      {"maerz", 3},      {"mrz", 3},        {"mars", 3},      {"marzo", 3},
    {"maart", 3},     {"mrt", 3},        {"marco", 3},      {"april", 4},     {"apr", 4},
    {"avril", 4},     {"avr", 4},        {"abril", 4},      {"abr", 4},       {"aprile", 4},
    {"may", 5},       {"mai", 5},        {"mayo", 5},       {"maggio", 5},    {"mag", 5},
    {"mei", 5},       {"maio", 5},       {"june", 6},       {"jun", 6},       {"juni", 6},
    {"juin", 6},      {"junio", 6},      {"giugno", 6},     {"giu", 6},       {"junho", 6},
    {"july", 7},      {"jul", 7},        {"juli", 7},       {"juillet", 7},   {"juil", 7},
    {"julio", 7},     {"luglio", 7},     {"lug", 7},        {"julho", 7},     {"august", 8},
    {"aug", 8},       {"aout", 8},       {"agosto", 8},     {"ago", 8},       {"augustus", 8},
    {"september", 9}, {"sep", 9},        {"sept", 9},       {"septembre", 9}, {"septiembre", 9},
    {"setiembre", 9}, {"set", 9},        {"settembre", 9},  {"setembro", 9},  {"october", 10},
    {"oct", 10},      {"oktober", 10},   {"okt", 10},       {"octobre", 10},  {"octubre", 10},
    {"ottobre", 10},  {"ott", 10},       {"outubro", 10},   {"out", 10},      {"november", 11},
    {"nov", 11},      {"novembre", 11},  {"noviembre", 11}, {"novembro", 11}, {"december", 12},
    {"dec", 12},      {"dezember", 12},  {"dez", 12},       {"decembre", 12}, {"diciembre", 12},
    {"dic", 12},      {"dicembre", 12},  {"dezembro", 12},  {"monday", 0},    {"mon", 0},
    {"tuesday", 0},   {"tue", 0},        {"tues", 0},       {"wednesday", 0}, {"wed", 0},
    {"thursday", 0},  {"thu", 0},        {"thur", 0},       {"thurs", 0},     {"friday", 0},
    {"fri", 0},       {"saturday", 0},   {"sat", 0},        {"sunday", 0},    {"sun", 0},
    {"montag", 0},    {"mo", 0},         {"dienstag", 0},   {"di", 0},        {"mittwoch", 0},
    {"mi", 0},        {"donnerstag", 0}, {"do", 0},         {"freitag", 0},   {"fr", 0},
    {"samstag", 0},   {"sonnabend", 0},  {"sa", 0},         {"sonntag", 0},   {"so", 0},
    {"lundi", 0},     {"lun", 0},        {"mardi", 0},      {"mar", 0},       {"mercredi", 0},
    {"mer", 0},       {"jeudi", 0},      {"jeu", 0},        {"vendredi", 0},  {"ven", 0},
    {"samedi", 0},    {"sam", 0},        {"dimanche", 0},   {"dim", 0},       {"lunes", 0},
    {"martes", 0},    {"miercoles", 0},  {"mie", 0},        {"jueves", 0},    {"jue", 0},
    {"viernes", 0},   {"vie", 0},        {"sabado", 0},     {"sab", 0},       {"domingo", 0},
    {"dom", 0},       {"lunedi", 0},     {"martedi", 0},    {"mercoledi", 0}, {"giovedi", 0},
    {"gio", 0},       {"venerdi", 0},    {"sabato", 0},     {"domenica", 0},  {"maandag", 0},
    {"ma", 0},        {"dinsdag", 0},    {"woensdag", 0},   {"wo", 0},        {"donderdag", 0},
    {"vrijdag", 0},   {"vr", 0},         {"zaterdag", 0},   {"za", 0},        {"zondag", 0},
    {"zo", 0},        {"segunda", 0},    {"seg", 0},        {"terca", 0},     {"ter", 0},
    {"quarta", 0},    {"qua", 0},        {"quinta", 0},     {"qui", 0},       {"sexta", 0},
    {"sex", 0},
};

constexpr std::size_t kNameCount = std::size(kNames);
constexpr std::size_t kLongestName = 10;

// The table sorted once, so that a word is looked up by halves.
constexpr std::array<NameEntry, kNameCount> kSortedNames = [] {
    std::array<NameEntry, kNameCount> sorted{};
    std::copy(std::begin(kNames), std::end(kNames), sorted.begin());
    std::sort(sorted.begin(), sorted.end(),
              [](const NameEntry& a, const NameEntry& b) { return a.Name < b.Name; });
    return sorted;
}();

// The letter an accented Latin letter of UTF-8's C3 block stands for, or 0.
char Unaccented(unsigned char second) {
    static constexpr std::string_view kLetters =
        "aaaaaaaceeeeiiii"
        "dnooooo ouuuuy  "  // C3 80..9F: upper case
        "aaaaaaaceeeeiiii"
        "dnooooo ouuuuy y";  // C3 A0..BF: lower case
    if (second < 0x80 || second > 0xBF) return 0;
    const char c = kLetters[second - 0x80];
    return c == ' ' ? 0 : c;
}

// The word in lower-case ASCII, accents dropped; empty when it cannot be a name of the table.
std::string_view Folded(std::string_view word, std::array<char, kLongestName>& buffer) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (n == buffer.size()) return {};
        char c = word[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c == '\xC3' && i + 1 < word.size()) {
            c = Unaccented(static_cast<unsigned char>(word[++i]));
            if (c == 0) return {};
        } else if (c < 'a' || c > 'z') {
            return {};
        }
        buffer[n++] = c;
    }
    return {buffer.data(), n};
}

// The pieces of a date: runs of digits, runs of letters, and what lies between them. An
// ordinal's letters (16th) go with the digits before them.
struct DatePart {
    enum Kind : std::uint8_t { Digits, Word, Between } kind;
    std::string_view text;
};

constexpr std::size_t kMaxDateParts = 12;

bool IsOrdinalSuffix(std::string_view letters) {
    if (letters.size() != 2) return false;
    const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    const char a = lower(letters[0]), b = lower(letters[1]);
    return (a == 's' && b == 't') || (a == 'n' && b == 'd') || (a == 'r' && b == 'd') ||
           (a == 't' && b == 'h');
}

std::size_t SplitDate(std::string_view field, std::array<DatePart, kMaxDateParts>& parts) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < field.size();) {
        if (count == kMaxDateParts) return 0;
        const std::size_t start = i;
        DatePart::Kind kind = DatePart::Between;
        if (IsDigit(field[i])) {
            kind = DatePart::Digits;
            while (i < field.size() && IsDigit(field[i])) ++i;
            std::size_t end = i;
            while (end < field.size() && IsWordByte(field[end])) ++end;
            if (IsOrdinalSuffix(field.substr(i, end - i))) {
                parts[count++] = {kind, field.substr(start, i - start)};
                i = end;
                continue;
            }
        } else if (IsWordByte(field[i])) {
            kind = DatePart::Word;
            while (i < field.size() && IsWordByte(field[i])) ++i;
        } else {
            while (i < field.size() && !IsDigit(field[i]) && !IsWordByte(field[i])) ++i;
        }
        parts[count++] = {kind, field.substr(start, i - start)};
    }
    return count;
}

bool IsSpaces(std::string_view text) {
    return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

// Spaces, with a full stop before them allowed: after a day ("16. Dezember") or an
// abbreviated month ("déc. 2023").
bool SpacesJoin(std::string_view text) {
    if (text.starts_with('.')) text.remove_prefix(1);
    return IsSpaces(text);
}

// Between a day and a month name, or a month name and a year: a dash or spaces, alike.
bool NameJoin(std::string_view a, std::string_view b) {
    return (a == "-" && b == "-") || (a == "-" && b == ".-") || (SpacesJoin(a) && SpacesJoin(b));
}

// "December 16, 2023": spaces, or a comma and spaces.
bool YearJoin(std::string_view text) {
    if (text.starts_with('.')) text.remove_prefix(1);
    if (text.starts_with(',')) text.remove_prefix(1);
    return IsSpaces(text);
}

bool IsNumericJoin(std::string_view text) {
    return text == "-" || text == "/" || text == ".";
}

// A time of day after the date, "T20:00", " 20:00:00", a Z allowed, cut off.
std::string_view WithoutTime(std::string_view field) {
    if (field.size() < 11 || field.find(':') == std::string_view::npos) return field;
    std::string_view rest = field;
    if (rest.ends_with('Z')) rest.remove_suffix(1);
    for (const std::size_t length : {std::size_t{8}, std::size_t{5}}) {
        if (rest.size() <= length) continue;
        const std::string_view time = rest.substr(rest.size() - length);
        bool shape = true;
        for (std::size_t i = 0; i < length && shape; ++i) {
            shape = i % 3 == 2 ? time[i] == ':' : IsDigit(time[i]);
        }
        const char before = rest[rest.size() - length - 1];
        if (shape && (before == 'T' || before == ' ')) {
            rest.remove_suffix(length + 1);
            while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
            return rest;
        }
    }
    return field;
}

// YYYY-MM-DD, YYYY/MM/DD or YYYY.MM.DD: the commonest form, read without splitting.
std::optional<DateRead> YearFirstDate(std::string_view f) {
    if (f.size() != 10 || f[4] != f[7] || !IsNumericJoin(f.substr(4, 1))) return std::nullopt;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(f[static_cast<std::size_t>(i)])) return std::nullopt;
    }
    DateRead read;
    const auto date = MakeDate(DigitsValue(f.substr(0, 4)), DigitsValue(f.substr(5, 2)),
                               DigitsValue(f.substr(8, 2)));
    read.NoDay = !date;
    read.Fixed = date.value_or(DrawDate{});
    return read;
}

DateRead Fixed(std::optional<DrawDate> date) {
    DateRead read;
    read.NoDay = !date;
    read.Fixed = date.value_or(DrawDate{});
    return read;
}

// The date of the parts, weekday already passed over; none when they are in no date's shape.
std::optional<DateRead> DateOfParts(std::span<const DatePart> p) {
    const auto digits = [&](std::size_t i, std::size_t lo, std::size_t hi) {
        return p[i].kind == DatePart::Digits && p[i].text.size() >= lo && p[i].text.size() <= hi;
    };
    const auto value = [&](std::size_t i) { return DigitsValue(p[i].text); };
    if (p.size() == 1 && digits(0, 8, 8)) {
        // A number of eight digits is a date only when it is one.
        const int year = value(0) / 10000;
        const auto date = MakeDate(year, value(0) / 100 % 100, value(0) % 100);
        if (year < 1900 || year > 2099 || !date) return std::nullopt;
        return Fixed(date);
    }
    if (p.size() != 5) return std::nullopt;
    const bool numeric = p[1].text == p[3].text && IsNumericJoin(p[1].text);
    if (numeric && digits(0, 4, 4) && digits(2, 1, 2) && digits(4, 1, 2)) {
        return Fixed(MakeDate(value(0), value(2), value(4)));
    }
    if (numeric && digits(0, 1, 2) && digits(2, 1, 2) && digits(4, 4, 4)) {
        return DateRead::Numeric(value(0), value(2), value(4));
    }
    // Two-digit years only with / or .: numbers joined by dashes are balls.
    if (numeric && p[1].text != "-" && digits(0, 1, 2) && digits(2, 1, 2) && digits(4, 2, 2)) {
        return DateRead::Numeric(value(0), value(2), FullYear(value(4)));
    }
    if (digits(0, 1, 2) && p[2].kind == DatePart::Word && digits(4, 2, 4) &&
        p[4].text.size() != 3 && NameJoin(p[1].text, p[3].text)) {
        const int month = NameOf(p[2].text).Month;
        const int year = p[4].text.size() == 2 ? FullYear(value(4)) : value(4);
        if (month != 0) return Fixed(MakeDate(year, month, value(0)));
    }
    if (p[0].kind == DatePart::Word && digits(2, 1, 2) && digits(4, 4, 4) &&
        SpacesJoin(p[1].text) && YearJoin(p[3].text)) {
        const int month = NameOf(p[0].text).Month;
        if (month != 0) return Fixed(MakeDate(value(4), month, value(2)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<DrawDate> MakeDate(int year, int month, int day) {
    if (!ExistingDate(year, month, day)) return std::nullopt;
    return DrawDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(month),
                    static_cast<std::int8_t>(day)};
}

int FullYear(int twoDigits) {
    return twoDigits <= 68 ? 2000 + twoDigits : 1900 + twoDigits;
}

DateRead DateRead::Numeric(int first, int second, int year) {
    DateRead read;
    read.Ambiguous = true;
    read.First = static_cast<std::uint8_t>(first);
    read.Second = static_cast<std::uint8_t>(second);
    read.Year = static_cast<std::int16_t>(year);
    read.NoDay = !MakeDate(year, second, first) && !MakeDate(year, first, second);
    return read;
}

DateName NameOf(std::string_view word) {
    if (word.ends_with('.')) word.remove_suffix(1);
    if (word.size() < 2) return {};
    std::array<char, kLongestName> buffer;
    const std::string_view folded = Folded(word, buffer);
    if (folded.empty()) return {};
    const auto [first, last] =
        std::equal_range(kSortedNames.begin(), kSortedNames.end(), NameEntry{folded, 0},
                         [](const NameEntry& a, const NameEntry& b) { return a.Name < b.Name; });
    DateName name;
    for (auto it = first; it != last; ++it) {
        if (it->Month == 0) {
            name.Weekday = true;
        } else {
            name.Month = it->Month;
        }
    }
    return name;
}

std::optional<DateRead> ReadDate(std::string_view field) {
    // The shortest date is 6 characters, 4.5.13; most fields are shorter.
    if (field.size() < 6 || field.size() > 48) return std::nullopt;
    if (!IsDigit(field[0]) && !IsWordByte(field[0])) return std::nullopt;
    field = WithoutTime(field);
    // A full stop after the year: "2024.01.05.", "16.12.2023.".
    if (field.size() > 6 && field.back() == '.' && IsDigit(field[field.size() - 2])) {
        field.remove_suffix(1);
    }
    if (field.size() == 10 && IsDigit(field[0]) && !IsDigit(field[4])) {
        if (auto date = YearFirstDate(field)) return date;
    }
    std::array<DatePart, kMaxDateParts> all;
    const std::size_t count = SplitDate(field, all);
    if (count == 0) return std::nullopt;
    const std::span<const DatePart> p(all.data(), count);
    if (auto date = DateOfParts(p)) return date;
    // A weekday before any form: "Sat", "Saturday,", "Sat.", "Sa.,"; what it says is not
    // checked.
    if (p[0].kind == DatePart::Word && p.size() > 2 && p[1].kind == DatePart::Between &&
        p[1].text.find_first_not_of(" ,.") == std::string_view::npos && NameOf(p[0].text).Weekday) {
        return DateOfParts(p.subspan(2));
    }
    return std::nullopt;
}

}  // namespace ballwise
