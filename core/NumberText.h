// All number-to-text output of the draws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ballwise {

// The number with leading zeros to the width of reference's decimal text; never cut.
std::string PadNumber(int number, int reference);

// The first count numbers, each padded against 52, joined by separator.
std::string NumbersToText(std::span<const std::uint8_t> numbers, int count,
                          std::string_view separator);

}  // namespace ballwise
