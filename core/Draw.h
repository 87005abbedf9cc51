// One past draw as the reader gives it: its balls and, when its line or a line above gave one,
// its date. Shared by the reader, the weights and the backtest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ballwise {

// How many lines of each kind a reader of draws or of played lines names by number.
inline constexpr std::size_t kSkippedLinesNamed = 5;

// Year 0 is no date; read dates lie in 1..9999 and exist in the calendar.
struct DrawDate {
    std::int16_t Year = 0;
    std::int8_t Month = 0;
    std::int8_t Day = 0;

    // Year, month and day in one number that orders as the dates do.
    constexpr std::uint32_t Key() const {
        return static_cast<std::uint32_t>(Year) << 16 | static_cast<std::uint32_t>(Month) << 8 |
               static_cast<std::uint32_t>(Day);
    }
    friend constexpr bool operator==(const DrawDate& a, const DrawDate& b) {
        return a.Key() == b.Key();
    }
    friend constexpr auto operator<=>(const DrawDate& a, const DrawDate& b) {
        return a.Key() <=> b.Key();
    }
};

// Kept small: a history of megabytes holds hundreds of thousands of them.
struct Draw {
    // Bit n is set when number n was drawn; bit 0 and bits above kNumbers stay clear.
    std::uint64_t Balls = 0;
    // Where the draw's line begins in the text read, so its fields can be shown.
    std::uint32_t Offset = 0;
    DrawDate Date{};

    bool Dated() const { return Date.Year != 0; }
    // n in 1..kNumbers.
    bool Holds(int n) const { return (Balls >> n & 1u) != 0; }
};
static_assert(sizeof(Draw) == 16);

}  // namespace ballwise
