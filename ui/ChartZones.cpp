// Which chart column a client point lies in, and the value zone and the zero zone of each
// column, with inclusive bounds.
#include "ChartZones.h"

#include <cassert>

namespace ballwise {
namespace {

constexpr const ChartLayout& kLayout = kChartLayout;

std::uint8_t ValueFromHeight(int y, bool ctrl, bool shift) {
    const int a = (kLayout.ZoneBase() - y) / 2;  // 0..107 within the zone, never negative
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

int ChartColumnAt(int x, int y) {
    if (y < kLayout.ZoneTop() || y > kLayout.ZoneBottom() || x < kLayout.ZoneLeft(1)) return 0;
    // The pixels after a column's right edge up to the next column's left edge are a gap.
    const int n = (x - kLayout.ZoneLeft(1)) / kLayout.pitch + 1;
    if (n > kNumbers || x > kLayout.ZoneRight(n)) return 0;
    return n;
}

ZoneWrites ChartZoneWrites(int x, int y, bool ctrl, bool shift) {
    ZoneWrites result;
    auto add = [&result](int n, std::uint8_t w) {
        assert(result.count < static_cast<int>(result.writes.size()));
        result.writes[result.count++] = {n, w};
    };
    const int n = ChartColumnAt(x, y);
    if (n == 0) return result;
    if (y <= kLayout.ZoneBase()) add(n, ValueFromHeight(y, ctrl, shift));
    if (y >= kLayout.ZoneBase()) add(n, 0);
    return result;
}

}  // namespace ballwise
