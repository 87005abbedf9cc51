// The words for a wheel that the CLI's summary and the window's wheel dialog share, so that
// both say the same: the guarantee checked, and a chance as "1 in N".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Wheel.h"

namespace ballwise {

// "15 lines of 6 from 12 numbers: whenever 3 of the drawn balls are among them, a line holds
// 3 (checked over all 220 cases)".
std::string WheelSummaryLine(std::size_t lines, int v, const WheelGame& game, std::uint64_t cases);

// "1 in 932254", "1 in 80.5", "1 in 2.18", down to "1 in 1.00"; "never" for 0.
std::string OneInText(double chance);

}  // namespace ballwise
