// The ranges of K, N and C that the window's lists and the CLI's options offer, and the values
// they start at. The draws size their arrays from the same limits.
#pragma once

#include "WeightTable.h"

namespace ballwise {

struct DrawLimit {
    int min;
    int max;
    int start;
};

// K: the numbers per group or combination.
inline constexpr DrawLimit kKLimit{2, 7, 6};
// N: the highest number taking part.
inline constexpr DrawLimit kNLimit{7, kNumbers, 45};
// C: the count of combinations.
inline constexpr DrawLimit kCLimit{1, 200, 10};

}  // namespace ballwise
