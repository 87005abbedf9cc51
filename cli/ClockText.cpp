// The strict reader of "HH:MM:SS.mmm" clock readings.
#include "ClockText.h"

namespace ballwise::cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of text[at..at+width-1] when every one of them is a digit, else -1.
int DigitsAt(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (!IsDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<ClockReading> ParseClockReading(std::string_view text) {
    if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != '.') return {};
    const ClockReading reading{DigitsAt(text, 0, 2), DigitsAt(text, 3, 2), DigitsAt(text, 6, 2),
                               DigitsAt(text, 9, 3)};
    if (reading.hour < 0 || reading.hour > 23) return {};
    if (reading.minute < 0 || reading.minute > 59) return {};
    if (reading.second < 0 || reading.second > 59) return {};
    if (reading.millisecond < 0) return {};
    return reading;
}

}  // namespace ballwise::cli
