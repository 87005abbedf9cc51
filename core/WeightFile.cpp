// The weight file's text rules, and the words for what the file unit reports. A load
// reads only up to the first carriage return, and never more than a bounded amount.
#include "WeightFile.h"

#include "Error.h"
#include "FileAccess.h"

namespace ballwise {
namespace {

constexpr std::uint32_t kMaxDecimal = 2147483647;
constexpr std::uint64_t kMaxHex = 0xFFFFFFFF;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The 32-bit two's-complement value of a token, or nothing when it is no number.
std::optional<std::uint32_t> TokenValue(std::string_view token) {
    if (token.empty()) return std::nullopt;
    if (token.front() == '$') {
        const auto digits = token.substr(1);
        if (digits.empty()) return std::nullopt;
        std::uint64_t value = 0;
        for (const char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(d);
            if (value > kMaxHex) return std::nullopt;
        }
        return static_cast<std::uint32_t>(value);
    }
    const bool negative = token.front() == '-';
    const auto digits = (negative || token.front() == '+') ? token.substr(1) : token;
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros keep the value at 0, so any number of them passes.
        if (value > (kMaxDecimal - static_cast<std::uint32_t>(c - '0')) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return negative ? 0u - value : value;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string WeightFileText(const WeightArray& weights) {
    std::string text;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(weights[i]);
    }
    return text;
}

std::optional<std::uint8_t> ReadToken(std::string_view token) {
    // The conversion sees a token only up to its first NUL.
    token = token.substr(0, token.find('\0'));
    const auto value = TokenValue(token);
    if (!value) return std::nullopt;
    const auto low = static_cast<std::uint8_t>(*value & 0xFF);
    // Such bits would break the table's range; the number keeps its weight instead.
    if (low > kMaxWeight) return std::nullopt;
    return low;
}

void ApplyWeightText(std::string_view text, WeightTable& table) {
    text = text.substr(0, text.find('\r'));
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // Every single space ends a token, so two spaces enclose an empty one, and an empty
    // text is one empty token. Skipped tokens still use up their number.
    for (int number = 1; number <= kNumbers; ++number) {
        const auto space = text.find(' ');
        if (const auto weight = ReadToken(text.substr(0, space))) {
            table.SetWeight(number, *weight);
        }
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
}

void SaveToFile(const std::string& path, const WeightArray& weights, SaveTargets targets) {
    ThrowIfSaveFailed(SaveBytes(path, WeightFileText(weights), targets), path);
}

void LoadFromFile(const std::string& path, WeightTable& table, std::chrono::milliseconds patience) {
    const ReadResult read = ReadBounded(path, {kMaxWeightFileLine, '\r', patience});
    ThrowIfReadFailed(read.error, path, "File too large for a weight file: %s", patience);
    ApplyWeightText(read.bytes, table);
    table.NotifyWeightsChanged();
}

}  // namespace ballwise
