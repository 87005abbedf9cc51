// The value zone and the zero zone of each chart column, with inclusive bounds.
#include "ChartZones.h"

#include <cassert>

namespace ballwise {
namespace {

std::uint8_t ValueFromHeight(int y, bool ctrl, bool shift) {
    const int a = (235 - y) / 2;  // 0..107 within the zone, never negative
    int w = a;
    if (ctrl) {
        w = a < 33 ? 33 : (a <= 66 ? 66 : 100);
    } else if (shift) {
        w = a < 30 ? 30 : (a <= 60 ? 60 : 100);
    }
    if (w > kMaxWeight) w = kMaxWeight;
    return static_cast<std::uint8_t>(w);
}

}  // namespace

ZoneWrites ChartZoneWrites(int x, int y, bool ctrl, bool shift) {
    ZoneWrites result;
    auto add = [&result](int n, std::uint8_t w) {
        assert(result.count < static_cast<int>(result.writes.size()));
        result.writes[result.count++] = {n, w};
    };
    for (int n = 1; n <= kNumbers; ++n) {
        const int off = ChartColumnOffset(n);
        const bool inColumn = off + 10 <= x && x <= off + 24;
        if (inColumn && 20 <= y && y <= 235) add(n, ValueFromHeight(y, ctrl, shift));
        if (inColumn && 235 <= y && y <= 255) add(n, 0);
    }
    return result;
}

}  // namespace ballwise
