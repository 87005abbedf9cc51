// All number-to-text output: the draws' lines and the figures the chances are shown with.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ballwise {

// The number with leading zeros to the width of reference's decimal text; never cut.
std::string PadNumber(int number, int reference);

// PadNumber's text appended to out, so a line can be built in place without temporaries.
void AppendPadded(std::string& out, int number, int reference);

// The count of decimal digits of value (0 counts one), the width PadNumber pads to.
int DigitCount(int value);

// The first count numbers, each padded against 52, joined by separator.
std::string NumbersToText(std::span<const std::uint8_t> numbers, int count,
                          std::string_view separator);

// The numbers 1..52 whose bits are set (bit n for number n), ascending, each padded to two
// digits and
// one space between two: "03 15 22 28 39 44".
std::string BallsText(std::uint64_t balls);

// The value rounded to the given decimals with a point, whatever the user's locale.
std::string FixedText(double value, int decimals);

// FixedText's text followed by "%".
std::string PercentText(double value, int decimals);

}  // namespace ballwise
