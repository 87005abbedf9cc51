// Where a press on the weight chart lands: the weights that one mouse-down writes, worked out
// from the press position and the modifier keys alone. The window applies them and redraws.
#pragma once

#include <array>
#include <cstdint>

#include "WeightTable.h"

namespace ballwise {

// Columns of the chart stand this many pixels apart; number n's column starts at
// ChartColumnOffset(n).
inline constexpr int kChartColumnPitch = 19;

constexpr int ChartColumnOffset(int n) {
    return kChartColumnPitch * (n - 1);
}

// Number n's column, in client pixels with inclusive bounds: the columns of its drawn frame,
// each shifted by ChartColumnOffset(n), and the rows of its value and zero zones together,
// labels included.
inline constexpr int kChartColumnLeft = 10;
inline constexpr int kChartColumnRight = 24;
inline constexpr int kChartColumnTop = 20;
inline constexpr int kChartColumnBottom = 255;

// The number whose column holds client point (x, y); 0 between, above, below and beside the
// columns.
int ChartColumnAt(int x, int y);

struct ZoneWrite {
    int number = 0;
    std::uint8_t weight = 0;

    friend bool operator==(const ZoneWrite&, const ZoneWrite&) = default;
};

// The writes of one press, in the order they must be applied. Two is enough: the columns never
// overlap, and only row 235 lies in both the value zone and the zero zone of a column, where
// the zero write comes second and so wins.
struct ZoneWrites {
    std::array<ZoneWrite, 2> writes{};
    int count = 0;

    const ZoneWrite* begin() const { return writes.data(); }
    const ZoneWrite* end() const { return writes.data() + count; }
    bool empty() const { return count == 0; }
};

// x and y are client coordinates of the press. Ctrl takes precedence over Shift; other keys and
// the mouse button play no part.
ZoneWrites ChartZoneWrites(int x, int y, bool ctrl, bool shift);

}  // namespace ballwise
