// The reading of a history's text into lines and cells. Most lines are a date and a few
// one- or two-digit fields; those take the short ways through here.
#include "DrawCells.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ballwise {
namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsWordByte(char c) {
    return IsLetter(c) || static_cast<unsigned char>(c) >= 0x80;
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

std::string DecodedText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return Utf16ToUtf8(bytes, bytes[0] == '\xFE');
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return std::string(bytes);
}

// Where the cells of the line being read go; spans only when a caller asks where they stand.
struct CellWriter {
    std::vector<Cell>& cells;
    std::vector<DateCell>& dates;
    std::vector<CellSpan>* spans = nullptr;

    void Add(const Cell& cell, std::size_t begin, std::size_t end) {
        cells.push_back(cell);
        if (spans)
            spans->push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
    }
    void AddDate(const DateRead& read, std::int32_t value, std::uint16_t field, std::size_t begin,
                 std::size_t end) {
        dates.push_back({static_cast<std::uint32_t>(cells.size()), read});
        Add(Cell{.Value = value, .Field = field, .Kind = CellKind::Date}, begin, end);
    }
};

Cell NumberCell(std::string_view digits, std::uint16_t field) {
    Cell cell{.Field = field, .Kind = CellKind::Number};
    if (digits.size() <= 9) cell.Value = DigitsValue(digits);
    if (digits.size() <= 2 && cell.Value >= 1) cell.Ball = static_cast<std::uint8_t>(cell.Value);
    return cell;
}

// Numbers joined by spaces, '-', '+' or '|' ("3 - 15 - 22", "1+5+23", "20|24|34"), or by
// '/' when there are four or more of them, so that no date is taken apart: one cell each.
// False, and no cells added, for anything else.
bool AddNumberCells(std::string_view field, std::size_t begin, std::uint16_t fieldNumber,
                    CellWriter& out) {
    if (field.empty() || !IsDigit(field.front()) || !IsDigit(field.back())) return false;
    bool slash = false;
    std::size_t numbers = 1;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (IsDigit(c)) continue;
        if (c != ' ' && c != '-' && c != '+' && c != '|' && c != '/') return false;
        slash |= c == '/';
        numbers += IsDigit(field[i + 1]);
    }
    if (slash && numbers < 4) return false;
    for (std::size_t i = 0; i < field.size();) {
        if (!IsDigit(field[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < field.size() && IsDigit(field[i])) ++i;
        out.Add(NumberCell(field.substr(start, i - start), fieldNumber), begin + start, begin + i);
    }
    return true;
}

// What one field gives: a date, its numbers, a month or weekday name, or one text cell.
void AddCells(std::string_view line, std::size_t begin, std::size_t end, int fieldNumber,
              CellWriter& out) {
    const std::string_view field = line.substr(begin, end - begin);
    const auto number = static_cast<std::uint16_t>(std::min(fieldNumber, 65535));
    // Most fields are one ball: take them without asking anything else.
    if (field.size() <= 2 && !field.empty() && IsDigit(field[0]) &&
        (field.size() == 1 || IsDigit(field[1]))) {
        out.Add(NumberCell(field, number), begin, end);
        return;
    }
    if (!field.empty() && std::all_of(field.begin(), field.end(), IsDigit)) {
        const Cell cell = NumberCell(field, number);
        if (field.size() == 8) {
            if (const std::optional<DateRead> date = ReadDate(field)) {
                out.AddDate(*date, cell.Value, number, begin, end);
                return;
            }
        }
        out.Add(cell, begin, end);
        return;
    }
    if (const std::optional<DateRead> date = ReadDate(field)) {
        out.AddDate(*date, -1, number, begin, end);
        return;
    }
    if (AddNumberCells(field, begin, number, out)) return;
    Cell cell{.Field = number};
    if (!field.empty() && IsWordByte(field[0]) && field.size() <= 24) {
        const DateName name = NameOf(field);
        if (name.Month != 0) {
            cell.Kind = CellKind::Month;
            cell.Value = name.Month;
        } else if (name.Weekday) {
            cell.Kind = CellKind::Weekday;
        }
    }
    out.Add(cell, begin, end);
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

// The word that ends at `end`, a full stop after it allowed ("Sa."), when it starts the
// line or follows a space, a separator or a quote.
std::string_view WordBefore(std::string_view line, std::size_t end) {
    if (end > 0 && line[end - 1] == '.') --end;
    std::size_t begin = end;
    while (begin > 0 && IsWordByte(line[begin - 1])) --begin;
    if (begin == end) return {};
    if (begin > 0 && std::string_view(" ,;\t\"").find(line[begin - 1]) == std::string_view::npos) {
        return {};
    }
    return line.substr(begin, end - begin);
}

// The comma at `at` stands inside a date written with a weekday or a month name, a space
// following it: after a weekday ("Saturday, March 23rd", "Sa., 16.12.2023") or between a
// month's day and a four-digit year ("December 16, 2023").
bool DateComma(std::string_view line, std::size_t at) {
    if (at + 1 >= line.size() || line[at + 1] != ' ') return false;
    const std::string_view word = WordBefore(line, at);
    if (!word.empty() && NameOf(word).Weekday) return true;
    std::size_t day = at;
    if (day >= 2 && IsLetter(line[day - 1]) && IsLetter(line[day - 2])) day -= 2;  // 23rd
    const std::size_t dayEnd = day;
    while (day > 0 && IsDigit(line[day - 1])) --day;
    if (day == dayEnd || dayEnd - day > 2 || day == 0 || line[day - 1] != ' ') return false;
    std::size_t month = day - 1;
    while (month > 0 && line[month - 1] == ' ') --month;
    // A misspelt month ("Febraury 5, 2020") is still a date's: its line keeps its fields.
    const std::string_view monthWord = WordBefore(line, month);
    if (monthWord.size() < 3) return false;
    std::size_t year = at + 1;
    while (year < line.size() && line[year] == ' ') ++year;
    std::size_t end = year;
    while (end < line.size() && IsDigit(line[end])) ++end;
    return end - year == 4 && (end == line.size() || !IsDigit(line[end]));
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

// Calls visit(span) for each field of the line. A field that opens with a double quote runs
// to its closing quote, "" inside it being a quote, and to the separator after that; the
// quotes are left out of the span. A field with a quote inside it keeps it, and so is text.
// A comma inside a date in words separates nothing.
template <typename Visit>
void ForEachField(std::string_view line, char separator, Visit&& visit) {
    const bool spaces = separator == 0;
    const auto isSeparator = [&](std::size_t i) {
        const char c = line[i];
        if (spaces) return c == ' ';
        if (c != separator) return false;
        return c != ',' || i + 1 == line.size() || line[i + 1] != ' ' || !DateComma(line, i);
    };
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
            while (i < size && !isSeparator(i)) ++i;
        } else {
            while (i < size && !isSeparator(i)) ++i;
            end = i;
            while (end > begin && line[end - 1] == ' ') --end;
        }
        visit(FieldSpan{begin, end});
        if (i >= size) return;
        ++i;  // the separator
    }
}

// The field may begin a date in words that spreads over the fields after it.
bool MayStartDate(std::string_view line, std::span<const FieldSpan> fields, std::size_t i) {
    const auto leadingWord = [&](std::size_t at) {
        std::size_t n = at;
        while (n < line.size() && IsWordByte(line[n])) ++n;
        return NameOf(line.substr(at, n - at));
    };
    const std::size_t begin = fields[i].Begin;
    if (IsWordByte(line[begin])) {
        const DateName name = leadingWord(begin);
        return name.Month != 0 || name.Weekday;
    }
    return i + 1 < fields.size() && IsDigit(line[begin]) && IsWordByte(line[fields[i + 1].Begin]) &&
           leadingWord(fields[i + 1].Begin).Month != 0;
}

// The cells of one line, in order.
void ReadCells(std::string_view line, std::uint8_t seen, CellWriter& out,
               std::vector<FieldSpan>& fields) {
    const char separator = SeparatorOf(line, seen);
    if (separator != 0) {
        int number = 0;
        ForEachField(line, separator,
                     [&](FieldSpan f) { AddCells(line, f.Begin, f.End, ++number, out); });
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
        bool merged = false;
        const bool mayStart = MayStartDate(line, fields, i);
        for (std::size_t j = std::min(i + 4, fields.size() - 1); mayStart && j > i; --j) {
            const std::string_view span =
                line.substr(fields[i].Begin, fields[j].End - fields[i].Begin);
            if (const std::optional<DateRead> date = ReadDate(span)) {
                out.AddDate(*date, -1, static_cast<std::uint16_t>(std::min(number, 65535)),
                            fields[i].Begin, fields[j].End);
                i = j;
                merged = true;
                break;
            }
        }
        if (!merged) AddCells(line, fields[i].Begin, fields[i].End, number, out);
    }
}

bool IsSkippedLine(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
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
        if (IsSkippedLine(line)) continue;
        visit(line, offset, number, seen);
    }
}

}  // namespace

std::string_view HistoryCells::LineText(std::size_t line) const {
    const std::string_view rest = std::string_view(Text).substr(Lines[line].Offset);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

HistoryCells ReadHistoryCells(std::string_view bytes) {
    HistoryCells read;
    read.Text = DecodedText(bytes);
    const std::string_view text = read.Text;
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    read.Lines.reserve(lineFeeds + 2);
    // Most histories hold a cell in every three bytes or fewer, and a date a line.
    read.Cells.reserve(text.size() / 3 + 16);
    read.Dates.reserve(lineFeeds + 1);
    CellWriter out{read.Cells, read.Dates};
    std::vector<FieldSpan> fields;
    ForEachLine(text, [&](std::string_view line, std::size_t offset, std::size_t number,
                          std::uint8_t seen) {
        read.Lines.push_back({static_cast<std::uint32_t>(offset),
                              static_cast<std::uint32_t>(number),
                              static_cast<std::uint32_t>(read.Cells.size()),
                              static_cast<std::uint32_t>(read.Dates.size())});
        ReadCells(line, seen, out, fields);
    });
    read.Lines.push_back({static_cast<std::uint32_t>(text.size()), 0,
                          static_cast<std::uint32_t>(read.Cells.size()),
                          static_cast<std::uint32_t>(read.Dates.size())});
    return read;
}

std::vector<CellSpan> CellSpansOf(std::string_view line) {
    std::vector<Cell> cells;
    std::vector<DateCell> dates;
    std::vector<CellSpan> spans;
    std::vector<FieldSpan> fields;
    CellWriter out{cells, dates, &spans};
    ReadCells(line, BytesSeen(line), out, fields);
    return spans;
}

}  // namespace ballwise
