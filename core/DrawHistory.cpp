// The draw-history reader and the weights from its counts. The reader walks the bytes once
// and keeps nothing per line but the draw it finds, so a history of megabytes reads fast.
#include "DrawHistory.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <string>

namespace ballwise {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int DigitsValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

// One or two digits, 1..kNumbers; 0 when the field is no ball.
int BallOf(std::string_view field) {
    if (field.empty() || field.size() > 2) return 0;
    if (!std::all_of(field.begin(), field.end(), IsDigit)) return 0;
    const int value = DigitsValue(field);
    return value <= kNumbers ? value : 0;
}

// YYYY-MM-DD or YYYY/MM/DD, both separators alike; no calendar beyond month and day ranges.
std::optional<DrawDate> DateOf(std::string_view field) {
    if (field.size() != 10) return std::nullopt;
    const char separator = field[4];
    if ((separator != '-' && separator != '/') || field[7] != separator) return std::nullopt;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(field[i])) return std::nullopt;
    }
    const DrawDate date{DigitsValue(field.substr(0, 4)), DigitsValue(field.substr(5, 2)),
                        DigitsValue(field.substr(8, 2))};
    if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 31) return std::nullopt;
    return date;
}

bool IsComment(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '#';
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool HasDigitRun(std::string_view line, int length) {
    int run = 0;
    for (const char c : line) {
        run = IsDigit(c) ? run + 1 : 0;
        if (run >= length) return true;
    }
    return false;
}

std::string_view TrimSpaces(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// What the line scan needs to know of a byte; a table, so each byte costs one look-up.
enum ByteClass : std::uint8_t { kPlain = 0, kLineEnd = 1, kSeparator = 2, kQuote = 4 };

constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> classes{};
    classes['\n'] = classes['\r'] = kLineEnd;
    classes[','] = classes[';'] = classes['\t'] = kSeparator;
    classes['"'] = kQuote;
    return classes;
}();

std::uint8_t ClassOf(char c) {
    return kByteClass[static_cast<unsigned char>(c)];
}

// Calls visit(field, position) for every field of a line whose quotes are gone.
template <typename Visit>
void ForEachField(std::string_view line, bool separated, Visit&& visit) {
    int position = 0;
    if (separated) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && ClassOf(line[i]) != kSeparator) continue;
            visit(TrimSpaces(line.substr(start, i - start)), ++position);
            start = i + 1;
        }
        return;
    }
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        visit(line.substr(start, i - start), ++position);
    }
}

struct LineFacts {
    std::uint64_t Balls = 0;
    std::optional<DrawDate> Date;
};

LineFacts ReadLine(std::string_view line, bool separated, const ColumnRange& columns) {
    LineFacts facts;
    ForEachField(line, separated, [&](std::string_view field, int position) {
        if (!facts.Date) facts.Date = DateOf(field);
        if (position < columns.From || position > columns.To) return;
        if (const int ball = BallOf(field)) facts.Balls |= std::uint64_t{1} << ball;
    });
    return facts;
}

// The first line with anything on it may name the columns instead of holding a draw.
bool IsHeader(std::string_view line, const LineFacts& facts) {
    return !facts.Date && std::any_of(line.begin(), line.end(), IsLetter) && !HasDigitRun(line, 3);
}

void PutInOrder(DrawHistory& history, bool newestFirst) {
    auto& draws = history.Draws;
    const bool dated = !draws.empty() && std::all_of(draws.begin(), draws.end(), [](const Draw& d) {
        return d.Date.has_value();
    });
    if (!dated) {
        if (newestFirst) std::reverse(draws.begin(), draws.end());
        return;
    }
    // Reversing a newest-first file first keeps the draws of one date oldest first as well.
    if (*draws.back().Date < *draws.front().Date) std::reverse(draws.begin(), draws.end());
    const auto byDate = [](const Draw& a, const Draw& b) { return *a.Date < *b.Date; };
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
    const ColumnRange columns =
        options.Columns.value_or(ColumnRange{1, std::numeric_limits<int>::max()});
    DrawHistory history;
    std::string unquoted;  // reused, so only a longer quoted line than any before allocates
    bool headerPossible = true;

    std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        std::uint8_t seen = kPlain;
        for (; end < bytes.size(); ++end) {
            const std::uint8_t byteClass = ClassOf(bytes[end]);
            if (byteClass == kLineEnd) break;
            seen |= byteClass;
        }
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++pos;

        if (IsComment(line)) continue;
        if (seen & kQuote) {
            unquoted.clear();
            for (const char c : line) {
                if (c != '"') unquoted += c;
            }
            line = unquoted;
        }
        if (IsBlank(line)) continue;

        const LineFacts facts = ReadLine(line, (seen & kSeparator) != 0, columns);
        if (headerPossible) {
            headerPossible = false;
            if (IsHeader(line, facts)) continue;
        }
        if (facts.Balls == 0) continue;
        history.Draws.push_back({facts.Balls, facts.Date});
        history.Highest = std::max(history.Highest, 63 - std::countl_zero(facts.Balls));
    }
    PutInOrder(history, options.NewestFirst);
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
