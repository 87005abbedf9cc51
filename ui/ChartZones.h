// Where a press on the weight chart lands: the weights that one mouse-down writes, worked out
// from the press position and the modifier keys alone. The window applies them and redraws.
#pragma once

#include <array>
#include <cstdint>

#include "ChartLayout.h"
#include "WeightTable.h"

namespace ballwise {

// The number whose press zone holds client point (x, y); 0 between, above, below and beside
// the columns.
int ChartColumnAt(int x, int y);

struct ZoneWrite {
    int number = 0;
    std::uint8_t weight = 0;

    friend bool operator==(const ZoneWrite&, const ZoneWrite&) = default;
};

// The writes of one press, in the order they must be applied. Two is enough: the columns never
// overlap, and only the zone's base row lies in both the value zone and the zero zone of a
// column, where the zero write comes second and so wins.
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
