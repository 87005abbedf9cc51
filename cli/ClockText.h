// Reading a UTC time of day written "HH:MM:SS.mmm", the form a replayed draw is given in.
#pragma once

#include <optional>
#include <string_view>

#include "RandomSource.h"

namespace ballwise::cli {

// Strict: two digits each for hour (00..23), minute and second (00..59), exactly three
// for the milliseconds, and nothing before, between or after but the ':' ':' '.'.
std::optional<ClockReading> ParseClockReading(std::string_view text);

}  // namespace ballwise::cli
