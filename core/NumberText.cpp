// Leading-zero padding, the joining of numbers into one output line, and fixed-point figures.
#include "NumberText.h"

#include <cassert>
#include <charconv>

#include "WeightTable.h"

namespace ballwise {

namespace {
// Padding against the highest number gives every number 1..52 exactly two digits.
constexpr int kLineReference = kNumbers;
}  // namespace

int DigitCount(int value) {
    assert(value >= 0);
    int digits = 1;
    // The division comes before the first test, so 0 to 9 keep the one digit already counted, and
    // 52 adds one more.
    for (value /= 10; value > 0; value /= 10) ++digits;
    return digits;
}

void AppendPadded(std::string& out, int number, int reference) {
    assert(number >= 0 && reference >= 0);
    const int digits = DigitCount(number);
    // A number wider than reference makes z negative and gets no zeros.
    for (int z = DigitCount(reference) - digits; z > 0; --z) out.push_back('0');
    // Ten characters hold the longest 32-bit int, 2147483647.
    char buffer[10];
    int at = digits;
    // Digits are filled in from the back. The loop ends on at, not on v, so 0 still writes its one
    // digit.
    for (int v = number; at > 0; v /= 10) buffer[--at] = static_cast<char>('0' + v % 10);
    out.append(buffer, static_cast<std::size_t>(digits));
}

std::string PadNumber(int number, int reference) {
    std::string text;
    AppendPadded(text, number, reference);
    return text;
}

std::string BallsText(std::uint64_t balls) {
    std::string text;
    for (int n = 1; n <= kNumbers; ++n) {
        // The shift binds before the mask, so this tests bit n; bit 0 is never looked at.
        if ((balls >> n & 1u) == 0) continue;
        if (!text.empty()) text += ' ';
        AppendPadded(text, n, kNumbers);
    }
    return text;
}

std::string NumbersToText(std::span<const std::uint8_t> numbers, int count,
                          std::string_view separator) {
    std::string text;
    if (count <= 0) return text;
    assert(static_cast<std::size_t>(count) <= numbers.size());
    // A byte has at most three digits, so this is an upper bound and the appends below need no
    // reallocation.
    text.reserve(static_cast<std::size_t>(count) * (3 + separator.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0) text.append(separator);
        AppendPadded(text, numbers[i], kLineReference);
    }
    return text;
}

std::string FixedText(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    assert(result.ec == std::errc{});
    // to_chars writes no terminating zero, so the text is bounded by its end pointer.
    return {buffer, result.ptr};
}

std::string PercentText(double value, int decimals) {
    return FixedText(value, decimals) + "%";
}

}  // namespace ballwise
