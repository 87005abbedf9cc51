// The draw-history reader and the weights from its counts. The reader splits each line into
// cells once, keeping a small record of it: where K balls stand, its first balls and its
// first date under each order of day and month. Once every line is seen, the ball position
// and the order are known, and the records give the draws without reading the text again.
// Only the draws stay, so a history of megabytes reads fast and small.
#include "DrawHistory.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>

namespace ballwise {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Up to nine digits, so no value overflows; longer runs are never a ball, date or year.
int DigitsValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits.substr(0, 9)) value = value * 10 + (c - '0');
    return value;
}

// UTF-16 with its byte order mark, as spreadsheets export it, turned into UTF-8. A lone
// surrogate becomes U+FFFD; a last odd byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string text;
    text.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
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

std::optional<DrawDate> MakeDate(int year, int month, int day) {
    if (!ExistingDate(year, month, day)) return std::nullopt;
    return DrawDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(month),
                    static_cast<std::int8_t>(day)};
}

// 1..12 for an English month name, three letters or full, in any case; else 0.
int MonthOf(std::string_view word) {
    static constexpr std::array<std::string_view, 12> kMonths{
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    if (word.size() < 3) return 0;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        const std::string_view name = kMonths[m];
        if (word.size() != 3 && word.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i) same = Lower(word[i]) == name[i];
        if (same) return static_cast<int>(m) + 1;
    }
    return 0;
}

bool IsWeekday(std::string_view word) {
    static constexpr std::array<std::string_view, 7> kDays{
        "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
    if (word.size() < 3) return false;
    for (const std::string_view name : kDays) {
        if (word.size() != 3 && word.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i) same = Lower(word[i]) == name[i];
        if (same) return true;
    }
    return false;
}

// A date as a field writes it. Day and month of numbers only (4.5.2013, 12/13/2024) may come
// in either order; the file decides which, so such a date keeps both parts until then.
struct DateRead {
    DrawDate Fixed{};
    bool Ambiguous = false;
    std::uint8_t First = 0, Second = 0;
    std::int16_t Year = 0;

    std::optional<DrawDate> As(bool dayFirst) const {
        if (!Ambiguous) return Fixed;
        return dayFirst ? MakeDate(Year, Second, First) : MakeDate(Year, First, Second);
    }
};

// The pieces of a date: runs of digits, runs of letters, and what lies between them.
struct DatePart {
    enum Kind : std::uint8_t { Digits, Word, Between } kind;
    std::string_view text;
};

constexpr std::size_t kMaxDateParts = 12;

std::size_t SplitDate(std::string_view field, std::array<DatePart, kMaxDateParts>& parts) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < field.size();) {
        if (count == kMaxDateParts) return 0;
        const std::size_t start = i;
        DatePart::Kind kind = DatePart::Between;
        if (IsDigit(field[i])) {
            kind = DatePart::Digits;
            while (i < field.size() && IsDigit(field[i])) ++i;
        } else if (IsLetter(field[i])) {
            kind = DatePart::Word;
            while (i < field.size() && IsLetter(field[i])) ++i;
        } else {
            while (i < field.size() && !IsDigit(field[i]) && !IsLetter(field[i])) ++i;
        }
        parts[count++] = {kind, field.substr(start, i - start)};
    }
    return count;
}

bool IsSpaces(std::string_view text) {
    return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

// Between a day and a month name, or a month name and a year: a dash or spaces, alike.
bool NameJoin(std::string_view a, std::string_view b) {
    return (a == "-" && b == "-") || (IsSpaces(a) && IsSpaces(b));
}

// "December 16, 2023": spaces, or a comma and spaces.
bool YearJoin(std::string_view text) {
    if (!text.empty() && text.front() == ',') text.remove_prefix(1);
    return IsSpaces(text);
}

bool IsNumericJoin(std::string_view text) {
    return text == "-" || text == "/" || text == ".";
}

// YYYY-MM-DD, YYYY/MM/DD or YYYY.MM.DD: the commonest form, read without splitting.
std::optional<DrawDate> YearFirstDate(std::string_view f) {
    if (f.size() != 10 || f[4] != f[7] || !IsNumericJoin(f.substr(4, 1))) return std::nullopt;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(f[static_cast<std::size_t>(i)])) return std::nullopt;
    }
    return MakeDate(DigitsValue(f.substr(0, 4)), DigitsValue(f.substr(5, 2)),
                    DigitsValue(f.substr(8, 2)));
}

std::optional<DateRead> ReadDate(std::string_view field) {
    // The shortest date is 8 characters, 4.5.2013 or 20131204; most fields are shorter.
    if (field.size() < 8 || field.size() > 40) return std::nullopt;
    if (!IsDigit(field[0]) && !IsLetter(field[0])) return std::nullopt;
    if (field.size() == 10 && IsDigit(field[0]) && !IsDigit(field[4])) {
        if (const auto date = YearFirstDate(field)) return DateRead{.Fixed = *date};
    }
    std::array<DatePart, kMaxDateParts> all;
    const std::size_t count = SplitDate(field, all);
    if (count == 0) return std::nullopt;
    std::span<const DatePart> p(all.data(), count);
    // A weekday before any form: "Sat", "Saturday,", "Sat."; what it says is not checked.
    if (p[0].kind == DatePart::Word && IsWeekday(p[0].text) && p.size() > 2 &&
        p[1].kind == DatePart::Between &&
        p[1].text.find_first_not_of(" ,.") == std::string_view::npos) {
        p = p.subspan(2);
    }
    const auto digits = [&](std::size_t i, std::size_t lo, std::size_t hi) {
        return p[i].kind == DatePart::Digits && p[i].text.size() >= lo && p[i].text.size() <= hi;
    };
    const auto value = [&](std::size_t i) { return DigitsValue(p[i].text); };
    DateRead read;
    std::optional<DrawDate> date;
    if (p.size() == 1 && digits(0, 8, 8)) {
        const int year = value(0) / 10000;
        if (year < 1900 || year > 2099) return std::nullopt;
        date = MakeDate(year, value(0) / 100 % 100, value(0) % 100);
        if (!date) return std::nullopt;
    }
    const bool numeric = p.size() == 5 && p[1].text == p[3].text && IsNumericJoin(p[1].text);
    if (numeric && digits(0, 4, 4) && digits(2, 1, 2) && digits(4, 1, 2)) {
        date = MakeDate(value(0), value(2), value(4));
    } else if (numeric && digits(0, 1, 2) && digits(2, 1, 2) && digits(4, 4, 4)) {
        read.Ambiguous = true;
        read.First = static_cast<std::uint8_t>(value(0));
        read.Second = static_cast<std::uint8_t>(value(2));
        read.Year = static_cast<std::int16_t>(value(4));
        // Neither order makes it a date: then it is none.
        if (!read.As(true) && !read.As(false)) return std::nullopt;
        return read;
    } else if (p.size() == 5 && digits(0, 1, 2) && p[2].kind == DatePart::Word && digits(4, 4, 4) &&
               NameJoin(p[1].text, p[3].text)) {
        date = MakeDate(value(4), MonthOf(p[2].text), value(0));
    } else if (p.size() == 5 && p[0].kind == DatePart::Word && digits(2, 1, 2) && digits(4, 4, 4) &&
               IsSpaces(p[1].text) && YearJoin(p[3].text)) {
        date = MakeDate(value(4), MonthOf(p[0].text), value(2));
    }
    if (!date) return std::nullopt;
    read.Fixed = *date;
    return read;
}

enum class CellKind : std::uint8_t { Text, Number, Date };

struct Cell {
    CellKind Kind = CellKind::Text;
    std::uint8_t Ball = 0;  // 1..kMaxBallRead for a number cell that can be a ball, else 0
    int Field = 0;          // counted from 1
    std::uint32_t Begin = 0, End = 0;  // the field's text in the line, for a date cell
    DateRead Date;
};
static_assert(sizeof(Cell) <= 28);

// Numbers joined by spaces, '-' or '+' ("3 - 15 - 22", "1+5+23"), one cell each; false,
// and no cells added, for anything else.
bool AddNumberCells(std::string_view field, int fieldNumber, std::vector<Cell>& cells) {
    if (field.empty() || !IsDigit(field.front()) || !IsDigit(field.back())) return false;
    for (const char c : field) {
        if (!IsDigit(c) && c != ' ' && c != '-' && c != '+') return false;
    }
    for (std::size_t i = 0; i < field.size();) {
        if (!IsDigit(field[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < field.size() && IsDigit(field[i])) ++i;
        const std::size_t length = i - start;
        Cell cell;
        cell.Kind = CellKind::Number;
        cell.Field = fieldNumber;
        if (length <= 2) {
            const int value = DigitsValue(field.substr(start, length));
            if (value >= 1) cell.Ball = static_cast<std::uint8_t>(value);
        }
        cells.push_back(cell);
    }
    return true;
}

// What one field gives: a date, its numbers, or one text cell.
void AddCells(std::string_view line, std::size_t begin, std::size_t end, int fieldNumber,
              std::vector<Cell>& cells) {
    const std::string_view field = line.substr(begin, end - begin);
    // Most fields are one ball: take them without asking anything else.
    if (field.size() <= 2 && !field.empty() && IsDigit(field[0]) &&
        (field.size() == 1 || IsDigit(field[1]))) {
        Cell cell;
        cell.Kind = CellKind::Number;
        cell.Field = fieldNumber;
        const int value = DigitsValue(field);
        if (value >= 1) cell.Ball = static_cast<std::uint8_t>(value);
        cells.push_back(cell);
        return;
    }
    if (const std::optional<DateRead> date = ReadDate(field)) {
        Cell cell;
        cell.Kind = CellKind::Date;
        cell.Field = fieldNumber;
        cell.Begin = static_cast<std::uint32_t>(begin);
        cell.End = static_cast<std::uint32_t>(end);
        cell.Date = *date;
        cells.push_back(cell);
        return;
    }
    if (AddNumberCells(field, fieldNumber, cells)) return;
    Cell cell;
    cell.Field = fieldNumber;
    cells.push_back(cell);
}

// A field's extent in its line: [Begin, End), spaces trimmed, quotes gone.
struct FieldSpan {
    std::size_t Begin, End;
};

// The line's separator: a tab if it has one outside double quotes, else ';', else ',', else
// runs of spaces (0).
char SeparatorOf(std::string_view line) {
    if (line.find('"') == std::string_view::npos) {
        if (line.find('\t') != std::string_view::npos) return '\t';
        if (line.find(';') != std::string_view::npos) return ';';
        return line.find(',') != std::string_view::npos ? ',' : 0;
    }
    bool quoted = false, tab = false, semicolon = false, comma = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            tab |= c == '\t';
            semicolon |= c == ';';
            comma |= c == ',';
        }
    }
    return tab ? '\t' : semicolon ? ';' : comma ? ',' : 0;
}

// Calls visit(span) for each field of the line. A field that opens with a double quote runs
// to its closing quote, "" inside it being a quote, and to the separator after that; the
// quotes are left out of the span. A field with a quote inside it keeps it, and so is text.
template <typename Visit>
void ForEachField(std::string_view line, char separator, Visit&& visit) {
    const bool spaces = separator == 0;
    const auto isSeparator = [&](char c) { return spaces ? c == ' ' : c == separator; };
    std::size_t i = 0;
    const std::size_t size = line.size();
    while (true) {
        while (i < size && line[i] == ' ') ++i;
        if (spaces && i == size) return;
        std::size_t begin = i, end = i;
        if (i < size && line[i] == '"') {
            begin = ++i;
            while (i < size) {
                if (line[i] == '"') {
                    if (i + 1 < size && line[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            end = i;
            // Spaces inside the quotes are trimmed as well: a spreadsheet's " 3" is a ball.
            while (begin < end && line[begin] == ' ') ++begin;
            while (end > begin && line[end - 1] == ' ') --end;
            if (i < size) ++i;  // the closing quote
            while (i < size && !isSeparator(line[i])) ++i;
        } else {
            while (i < size && !isSeparator(line[i])) ++i;
            end = i;
            while (end > begin && line[end - 1] == ' ') --end;
        }
        visit(FieldSpan{begin, end});
        if (i >= size) return;
        ++i;  // the separator
    }
}

bool StartsWord(std::string_view text, bool (*test)(std::string_view)) {
    std::size_t n = 0;
    while (n < text.size() && IsLetter(text[n])) ++n;
    return n > 0 && test(text.substr(0, n));
}

bool IsMonthWord(std::string_view word) {
    return MonthOf(word) != 0;
}

// What the line scan notes of a line's bytes, so that most lines need no second look for
// their separator.
enum LineBytes : std::uint8_t { kLineEnd = 1, kTab = 2, kSemicolon = 4, kComma = 8, kQuote = 16 };

constexpr std::array<std::uint8_t, 256> kLineBytes = [] {
    std::array<std::uint8_t, 256> classes{};
    classes['\n'] = classes['\r'] = kLineEnd;
    classes['\t'] = kTab;
    classes[';'] = kSemicolon;
    classes[','] = kComma;
    classes['"'] = kQuote;
    return classes;
}();

// The run of letters that ends at `end`, when it starts the line or follows a space.
std::string_view WordBefore(std::string_view line, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && IsLetter(line[begin - 1])) --begin;
    if (begin == end || (begin > 0 && line[begin - 1] != ' ')) return {};
    return line.substr(begin, end - begin);
}

// The comma at `at` stands inside a date in words: after a weekday ("Saturday, December 16")
// or between a month's day and the year ("December 16, 2023"), a space following it.
bool DateComma(std::string_view line, std::size_t at) {
    if (at + 1 >= line.size() || line[at + 1] != ' ') return false;
    if (IsWeekday(WordBefore(line, at))) return true;
    std::size_t day = at;
    while (day > 0 && IsDigit(line[day - 1])) --day;
    if (day == at || at - day > 2 || day == 0 || line[day - 1] != ' ') return false;
    std::size_t month = day - 1;
    while (month > 0 && line[month - 1] == ' ') --month;
    if (MonthOf(WordBefore(line, month)) == 0) return false;
    std::size_t year = at + 1;
    while (year < line.size() && line[year] == ' ') ++year;
    std::size_t end = year;
    while (end < line.size() && IsDigit(line[end])) ++end;
    return end - year == 4 && (end == line.size() || line[end] == ' ');
}

// A line split by spaces may write a date in words with commas ("December 16, 2023 3 15
// 22"); those commas make no separator. One comma of any other kind does.
bool OnlyDateCommas(std::string_view line) {
    for (std::size_t at = line.find(','); at != std::string_view::npos;
         at = line.find(',', at + 1)) {
        if (!DateComma(line, at)) return false;
    }
    return true;
}

// The separator from what the scan saw; only quotes need the line read again.
char SeparatorOf(std::string_view line, std::uint8_t seen) {
    const char separator = (seen & kQuote)       ? SeparatorOf(line)
                           : (seen & kTab)       ? '\t'
                           : (seen & kSemicolon) ? ';'
                           : (seen & kComma)     ? ','
                                                 : 0;
    return separator == ',' && OnlyDateCommas(line) ? 0 : separator;
}

std::uint8_t BytesSeen(std::string_view line) {
    std::uint8_t seen = 0;
    for (const char c : line) seen |= kLineBytes[static_cast<unsigned char>(c)];
    return seen;
}

// The cells of one line, in order.
void ReadCells(std::string_view line, std::uint8_t seen, std::vector<Cell>& cells,
               std::vector<FieldSpan>& fields) {
    cells.clear();
    const char separator = SeparatorOf(line, seen);
    if (separator != 0) {
        int number = 0;
        ForEachField(line, separator,
                     [&](FieldSpan f) { AddCells(line, f.Begin, f.End, ++number, cells); });
        return;
    }
    // Split by spaces: a lone '-' or '+' separates too, and a date in words spreads over
    // several fields ("Saturday 14 December 2024").
    fields.clear();
    ForEachField(line, 0, [&](FieldSpan f) {
        if (f.End - f.Begin == 1 && (line[f.Begin] == '-' || line[f.Begin] == '+')) return;
        fields.push_back(f);
    });
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view first = line.substr(fields[i].Begin);
        const bool mayStartDate = StartsWord(first, IsWeekday) || StartsWord(first, IsMonthWord) ||
                                  (i + 1 < fields.size() && IsDigit(first[0]) &&
                                   StartsWord(line.substr(fields[i + 1].Begin), IsMonthWord));
        bool merged = false;
        for (std::size_t j = std::min(i + 4, fields.size() - 1); mayStartDate && j > i; --j) {
            const std::string_view span =
                line.substr(fields[i].Begin, fields[j].End - fields[i].Begin);
            if (const std::optional<DateRead> date = ReadDate(span)) {
                Cell cell;
                cell.Kind = CellKind::Date;
                cell.Field = number;
                cell.Begin = static_cast<std::uint32_t>(fields[i].Begin);
                cell.End = static_cast<std::uint32_t>(fields[j].End);
                cell.Date = *date;
                cells.push_back(cell);
                i = j;
                merged = true;
                break;
            }
        }
        if (!merged) AddCells(line, fields[i].Begin, fields[i].End, number, cells);
    }
}

bool IsComment(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '#';
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Calls visit(line, offset, number, seen) for every line that is neither blank nor a comment,
// with the separator classes of its bytes.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t pos = 0, number = 0;
    const char* const data = text.data();
    const std::size_t size = text.size();
    while (pos < size) {
        std::size_t end = pos;
        std::uint8_t seen = 0;
        for (; end < size; ++end) {
            const std::uint8_t byte = kLineBytes[static_cast<unsigned char>(data[end])];
            if (byte & kLineEnd) break;
            seen |= byte;
        }
        const std::string_view line = text.substr(pos, end - pos);
        const std::size_t offset = pos;
        ++number;
        pos = end + 1;
        if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n') ++pos;
        if (IsBlank(line) || IsComment(line)) continue;
        visit(line, offset, number, seen);
    }
}

// The line that begins at offset, without its line end.
std::string_view LineAt(std::string_view text, std::size_t offset) {
    const std::string_view rest = text.substr(offset);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

// How many cells' balls a line's record keeps: enough for the ball positions of the files
// people have, so the second look at the lines needs no second reading of them.
constexpr std::size_t kRecordedCells = 16;

// What the first reading of a line keeps for the second look, once the ball position and
// the order of day and month are known.
struct LineRecord {
    std::uint32_t Offset = 0;
    std::uint32_t Number = 0;
    std::uint64_t Starts = 0;  // bit i: K balls from cell i, for i < 64
    // The line's first date read day first, month first, and without dates of numbers only.
    DrawDate DayFirst{}, MonthFirst{}, Fixed{};
    std::array<std::uint8_t, kRecordedCells> Balls{};  // of its first cells
};

// The K cells from `at` are balls, pairwise distinct, within the columns.
bool BallsAt(std::span<const Cell> cells, std::size_t at, int k, const ColumnRange& columns) {
    if (at + static_cast<std::size_t>(k) > cells.size()) return false;
    std::uint64_t low = 0, high = 0;  // balls 1..63 and 64..99
    for (std::size_t i = at; i < at + static_cast<std::size_t>(k); ++i) {
        const Cell& cell = cells[i];
        if (cell.Ball == 0 || cell.Field < columns.From || cell.Field > columns.To) return false;
        std::uint64_t& bits = cell.Ball < 64 ? low : high;
        const std::uint64_t bit = std::uint64_t{1} << (cell.Ball % 64);
        if (bits & bit) return false;
        bits |= bit;
    }
    return true;
}

// Lines' first dates in order, one way or the other, under one reading of day and month.
struct OrderWatch {
    std::uint32_t last = 0;  // the last date's key, 0 before the first
    bool rising = true, falling = true;

    void See(const std::optional<DrawDate>& date) {
        if (!date) return;
        const std::uint32_t key = date->Key();
        if (last != 0) {
            rising &= key >= last;
            falling &= key <= last;
        }
        last = key;
    }
    bool InOrder() const { return rising || falling; }
};

const Cell* FirstDateCell(std::span<const Cell> cells, bool dayFirst, bool numericDates) {
    for (const Cell& cell : cells) {
        if (cell.Kind != CellKind::Date) continue;
        if (cell.Date.Ambiguous && !numericDates) continue;
        if (cell.Date.As(dayFirst)) return &cell;
    }
    return nullptr;
}

void NoteSkipped(DrawHistory& history, std::size_t number) {
    ++history.SkippedLines;
    auto& named = history.SkippedLineNumbers;
    named.insert(std::upper_bound(named.begin(), named.end(), number), number);
    if (named.size() > kSkippedLinesNamed) named.pop_back();
}

void PutInOrder(DrawHistory& history, bool newestFirst) {
    auto& draws = history.Draws;
    const bool dated = !draws.empty() && std::all_of(draws.begin(), draws.end(),
                                                     [](const Draw& d) { return d.Dated(); });
    if (!dated) {
        if (newestFirst) std::reverse(draws.begin(), draws.end());
        return;
    }
    // Reversing a newest-first file first keeps the draws of one date oldest first as well.
    if (draws.back().Date < draws.front().Date) std::reverse(draws.begin(), draws.end());
    const auto byDate = [](const Draw& a, const Draw& b) { return a.Date < b.Date; };
    if (!std::is_sorted(draws.begin(), draws.end(), byDate)) {
        std::stable_sort(draws.begin(), draws.end(), byDate);
    }
    history.DatedOrder = true;
}

// round(p / q) with halves rounding up, at least 1.
std::uint8_t ScaledWeight(std::int64_t p, std::int64_t q) {
    return static_cast<std::uint8_t>(std::max<std::int64_t>(1, (2 * p + q) / (2 * q)));
}

}  // namespace

DrawHistory ReadDrawHistory(std::string_view bytes, const HistoryOptions& options) {
    const int k = std::clamp(options.K, kKLimit.min, kKLimit.max);
    const ColumnRange columns =
        options.Columns.value_or(ColumnRange{1, std::numeric_limits<int>::max()});
    DrawHistory history;
    history.K = k;
    history.Limit = options.N ? std::clamp(*options.N, 1, kNumbers) : kNumbers;

    std::string converted;
    std::string_view text = bytes;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        converted = Utf16ToUtf8(bytes, bytes[0] == '\xFE');
        text = converted;
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }

    std::vector<Cell> cells;
    std::vector<FieldSpan> fields;

    // First reading: where the balls stand and how day and month are ordered, and a record
    // of each line for the second look.
    std::vector<std::size_t> starts;  // per cell index, the lines with K balls from there
    std::size_t candidates = 0;       // lines with K balls anywhere: at most that many draws
    bool firstAbove12 = false, secondAbove12 = false;
    OrderWatch dayFirstOrder, monthFirstOrder;
    std::vector<LineRecord> records;
    std::array<int, kMaxBallRead + 1> lastSeen;  // per ball, its last cell in the line, or -1
    lastSeen.fill(-1);
    {
        const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        records.reserve(lineFeeds > 0
                            ? lineFeeds + 1
                            : static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) +
                                  1);
    }
    ForEachLine(text, [&](std::string_view line, std::size_t offset, std::size_t number,
                          std::uint8_t seen) {
        ReadCells(line, seen, cells, fields);
        LineRecord& record = records.emplace_back();
        record.Offset = static_cast<std::uint32_t>(offset);
        record.Number = static_cast<std::uint32_t>(number);
        // One walk over the cells: the runs of K different balls within the columns (a ball
        // seen again inside the run starts it after its last sighting), the balls kept, and
        // the first date of each reading.
        bool any = false, ambiguous = false;
        std::optional<DrawDate> first, monthFirst, fixed;
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            if (i < kRecordedCells) record.Balls[i] = cell.Ball;
            if (cell.Kind == CellKind::Date) {
                if (!cell.Date.Ambiguous) {
                    if (!first) first = cell.Date.Fixed;
                    if (!monthFirst) monthFirst = cell.Date.Fixed;
                    if (!fixed) fixed = cell.Date.Fixed;
                } else {
                    ambiguous = true;
                    if (!first) first = cell.Date.As(true);
                    if (!monthFirst) monthFirst = cell.Date.As(false);
                }
            }
            if (cell.Ball == 0 || cell.Field < columns.From || cell.Field > columns.To) {
                runStart = i + 1;
                continue;
            }
            const int last = lastSeen[cell.Ball];
            if (last >= static_cast<int>(runStart)) runStart = static_cast<std::size_t>(last) + 1;
            lastSeen[cell.Ball] = static_cast<int>(i);
            if (i + 1 < runStart + static_cast<std::size_t>(k)) continue;
            const std::size_t at = i + 1 - static_cast<std::size_t>(k);
            if (starts.size() <= at) starts.resize(at + 1);
            ++starts[at];
            if (at < 64) record.Starts |= std::uint64_t{1} << at;
            any = true;
        }
        for (const Cell& cell : cells) lastSeen[cell.Ball] = -1;
        candidates += any;
        if (ambiguous) {
            for (const Cell& cell : cells) {
                if (cell.Kind != CellKind::Date || !cell.Date.Ambiguous) continue;
                const bool dayFirst = cell.Date.As(true).has_value();
                const bool monthFirst = cell.Date.As(false).has_value();
                firstAbove12 |= dayFirst && !monthFirst && cell.Date.First > 12;
                secondAbove12 |= monthFirst && !dayFirst && cell.Date.Second > 12;
            }
        }
        dayFirstOrder.See(first);
        monthFirstOrder.See(monthFirst);
        record.DayFirst = first.value_or(DrawDate{});
        record.MonthFirst = monthFirst.value_or(DrawDate{});
        record.Fixed = fixed.value_or(DrawDate{});
    });
    if (starts.empty()) return history;
    // Ties go to the leftmost: a bonus ball never repeats a main ball, so the run one cell to
    // the right often qualifies on every line too.
    const std::size_t position =
        static_cast<std::size_t>(std::max_element(starts.begin(), starts.end()) - starts.begin());
    const bool numericDates = !(firstAbove12 && secondAbove12);
    bool dayFirst = true;
    if (firstAbove12 || secondAbove12) {
        dayFirst = firstAbove12;
    } else if (dayFirstOrder.InOrder() != monthFirstOrder.InOrder()) {
        dayFirst = dayFirstOrder.InOrder();
    }
    history.DayFirst = dayFirst;
    const auto dateOf = [&](const LineRecord& record) {
        return !numericDates ? record.Fixed : dayFirst ? record.DayFirst : record.MonthFirst;
    };
    // A ball position beyond what the records keep reads those lines again.
    const bool recorded = position < 64 && position + static_cast<std::size_t>(k) <= kRecordedCells;
    std::array<std::uint8_t, kKLimit.max> balls{};
    const auto ballsOf = [&](const LineRecord& record) {
        if (recorded) {
            if (!(record.Starts >> position & 1u)) return false;
            std::copy_n(record.Balls.begin() + static_cast<std::ptrdiff_t>(position), k,
                        balls.begin());
            return true;
        }
        const std::string_view line = LineAt(text, record.Offset);
        ReadCells(line, BytesSeen(line), cells, fields);
        if (!BallsAt(cells, position, k, columns)) return false;
        for (int i = 0; i < k; ++i)
            balls[static_cast<std::size_t>(i)] = cells[position + static_cast<std::size_t>(i)].Ball;
        return true;
    };

    // Second look: the draws, each with its own date or the one a date line above gave it.
    history.Draws.reserve(candidates);
    std::optional<DrawDate> pendingDate;
    std::size_t pendingLine = 0;  // the line that gave pendingDate
    // The first line that holds a draw: lines above it without one (Excel's "sep=;", a
    // title) do not stop it being a header of numbers.
    std::size_t firstLine = 0;
    std::uint32_t firstLineOffset = 0;
    bool drawSeen = false;
    const LineRecord* firstDated = nullptr;  // the first line with a date, for its form
    bool firstLineDrawUndated = false;
    int kthBall = 0;       // of the draws after the first line's
    int firstKthBall = 0;  // of the first line's draw, which may turn out a header
    int beyond = 0;
    int firstBeyond = 0;  // of the first line, when its balls pass the game
    for (const LineRecord& record : records) {
        const std::size_t number = record.Number;
        const DrawDate dated = dateOf(record);
        const std::optional<DrawDate> date =
            dated.Year != 0 ? std::optional<DrawDate>(dated) : std::nullopt;
        if (!firstDated && date) firstDated = &record;
        if (!ballsOf(record)) {
            if (date) {
                // Of two date lines above one draw, the nearer one is the draw's.
                if (pendingDate) NoteSkipped(history, pendingLine);
                pendingDate = date;
                pendingLine = number;
            } else {
                // A note between a date line and its draw ("no draw", "Jackpot: 5,000,000")
                // leaves the date to the draw.
                NoteSkipped(history, number);
            }
            continue;
        }
        if (!drawSeen) {
            drawSeen = true;
            firstLine = number;
            firstLineOffset = record.Offset;
        }
        Draw draw;
        draw.Offset = record.Offset;
        bool over = false;
        int beyondHere = 0;
        for (int i = 0; i < k; ++i) {
            const int ball = balls[static_cast<std::size_t>(i)];
            if (ball > history.Limit) {
                beyondHere = std::max(beyondHere, ball);
                over = true;
            } else {
                draw.Balls |= std::uint64_t{1} << ball;
            }
        }
        if (over && number == firstLine) {
            // The first line may yet turn out a header of numbers, which refuses nothing.
            firstBeyond = beyondHere;
            firstLineDrawUndated = !date && !pendingDate;
            pendingDate.reset();
            continue;
        }
        beyond = std::max(beyond, beyondHere);
        if (over) continue;
        if (date) {
            draw.Date = *date;
            if (pendingDate) NoteSkipped(history, pendingLine);
        } else if (pendingDate) {
            draw.Date = *pendingDate;
        }
        pendingDate.reset();
        const int kth = balls[static_cast<std::size_t>(k) - 1];
        if (number == firstLine) {
            firstLineDrawUndated = !draw.Dated();
            firstKthBall = kth;
        } else {
            kthBall = std::max(kthBall, kth);
        }
        history.Draws.push_back(draw);
    }
    if (firstDated) {
        const std::string_view line = LineAt(text, firstDated->Offset);
        ReadCells(line, BytesSeen(line), cells, fields);
        if (const Cell* cell = FirstDateCell(cells, dayFirst, numericDates)) {
            history.DateSample.assign(line.substr(cell->Begin, cell->End - cell->Begin));
        }
    }
    records = {};
    if (pendingDate) NoteSkipped(history, pendingLine);
    auto& draws = history.Draws;
    const auto allDatedFrom = [&](std::size_t first) {
        return draws.size() > first &&
               std::all_of(draws.begin() + static_cast<std::ptrdiff_t>(first), draws.end(),
                           [](const Draw& d) { return d.Dated(); });
    };
    const bool firstIsDraw = !draws.empty() && draws.front().Offset == firstLineOffset;
    // Numbers over the columns of a dated file ("Date,1,2,3,4,5,6") read as an undated draw.
    const bool numberedHeader =
        firstLineDrawUndated &&
        (firstBeyond > 0 ? allDatedFrom(0) : firstIsDraw && allDatedFrom(1));
    if (firstBeyond > 0 && !numberedHeader) beyond = std::max(beyond, firstBeyond);
    if (beyond > 0) {
        history.Draws = {};
        history.Refusal = HistoryRefusal::BallsBeyondGame;
        history.Beyond = beyond;
        return history;
    }
    if (numberedHeader) {
        if (firstBeyond == 0) draws.erase(draws.begin());
        NoteSkipped(history, firstLine);
        history.NumberedHeader = true;
    } else {
        kthBall = std::max(kthBall, firstKthBall);
    }
    draws.shrink_to_fit();
    if (draws.empty()) return history;

    std::uint64_t all = 0;
    for (const Draw& draw : draws) all |= draw.Balls;
    history.LargestBall = 63 - std::countl_zero(all);
    history.Highest = options.N ? history.Limit : history.LargestBall;
    PutInOrder(history, options.NewestFirst);

    // The newest draw's line shows where the balls stand and how its date is written.
    const std::string_view line = LineAt(text, draws.back().Offset);
    ReadCells(line, BytesSeen(line), cells, fields);
    history.FirstField = cells[position].Field;
    history.LastField = cells[position + static_cast<std::size_t>(k) - 1].Field;
    if (const Cell* cell = FirstDateCell(cells, dayFirst, numericDates)) {
        history.DateSample.assign(line.substr(cell->Begin, cell->End - cell->Begin));
    }
    history.LargestKthBall = kthBall;
    return history;
}

const WeightArray& HistoryWeights::Weights(HistoryMode mode) const {
    switch (mode) {
        case HistoryMode::Cold:
            return Cold;
        case HistoryMode::Overdue:
            return Overdue;
        case HistoryMode::Hot:
            break;
    }
    return Hot;
}

HistoryWeights WeighHistory(const DrawHistory& history, std::optional<int> last) {
    const auto count = static_cast<std::int64_t>(history.Draws.size());
    const std::int64_t used = last ? std::clamp<std::int64_t>(*last, 0, count) : count;
    HistoryWeights result;
    result.Used = static_cast<int>(used);

    // The index among the used draws of the newest one holding each number, or -1.
    std::array<std::int64_t, kNumbers> newest;
    newest.fill(-1);
    const Draw* first = history.Draws.data() + (count - used);
    for (std::int64_t i = 0; i < used; ++i) {
        for (std::uint64_t balls = first[i].Balls; balls != 0; balls &= balls - 1) {
            const int n = std::countr_zero(balls);
            ++result.Drawn[n - 1];
            newest[n - 1] = i;
        }
    }
    for (int i = 0; i < kNumbers; ++i) {
        result.Gap[i] = static_cast<int>(newest[i] < 0 ? used : used - 1 - newest[i]);
    }
    WeighCounts(result, history.Highest);
    return result;
}

void WeighCounts(HistoryWeights& counts, int highest) {
    const int G = std::clamp(highest, 0, kNumbers);
    counts.Hot.fill(0);
    counts.Cold.fill(0);
    counts.Overdue.fill(0);
    if (G == 0) return;
    const auto drawn = std::span(counts.Drawn).first(G);
    const auto [lowest, most] = std::minmax_element(drawn.begin(), drawn.end());
    const std::int64_t F = *most;
    const std::int64_t Fmin = *lowest;
    const std::int64_t Gmax = *std::max_element(counts.Gap.begin(), counts.Gap.begin() + G);
    for (int i = 0; i < G; ++i) {
        counts.Hot[i] = F == 0 ? 1 : ScaledWeight(100 * std::int64_t{counts.Drawn[i]}, F);
        counts.Cold[i] = F == Fmin ? 1 : ScaledWeight(100 * (F - counts.Drawn[i]), F - Fmin);
        counts.Overdue[i] = Gmax == 0 ? 1 : ScaledWeight(100 * std::int64_t{counts.Gap[i]}, Gmax);
    }
}

}  // namespace ballwise
