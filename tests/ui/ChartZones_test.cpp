/*
 * Checks how a press at a pixel, with or without Ctrl and Shift, turns into an ordered list of
 * (number, weight) writes, and which column a pixel belongs to. Rows of points go through
 * ChartZoneWrites or ChartColumnAt, and the whole answer is compared, so an extra, missing or
 * reordered write fails. The points cluster at zone and column edges, where an off-by-one in the
 * pixel arithmetic would show.
 */
#include "ChartZones.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace ballwise {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZoneWrite, outside the unnamed one below. The int conversion makes a byte-sized weight print as
// digits, not as a character.
void PrintTo(const ZoneWrite& w, std::ostream* os) {
    *os << "(" << w.number << ", " << int{w.weight} << ")";
}

namespace {

std::vector<ZoneWrite> Writes(int x, int y, bool ctrl, bool shift) {
    // Copied into a vector so that the writes compare, in order, with a plain list.
    const ZoneWrites w = ChartZoneWrites(x, y, ctrl, shift);
    return {w.begin(), w.end()};
}

struct Press {
    const char* name;
    int x;
    int y;
    bool ctrl;
    bool shift;
    std::vector<ZoneWrite> expected;
};

TEST(ChartZones, PressesAndTheirWrites) {
    // Without modifiers the values follow (235 - y) / 2, rounded down and capped at 100: row 38
    // gives 197 / 2 = 98, row 20 gives 107 and so 100. Ctrl steps from 100 to 66 after row 101 and
    // to 33 after row 169; Shift steps from 100 to 60 after row 113 and to 30 after row 175; Ctrl
    // wins when both are held. Row 235 lies in both zones, and its zero write must come last.
    const Press rows[] = {
        {"row 235 plain: value 0 then zero zone", 10, 235, false, false, {{1, 0}, {1, 0}}},
        {"row 235 with ctrl: 33 then zero", 10, 235, true, false, {{1, 33}, {1, 0}}},
        {"row 235 with shift: 30 then zero", 10, 235, false, true, {{1, 30}, {1, 0}}},
        {"row 235 with both: ctrl's 33 then zero", 24, 235, true, true, {{1, 33}, {1, 0}}},
        {"row 234 plain: value zone only", 10, 234, false, false, {{1, 0}}},
        {"row 236: zero zone only", 10, 236, true, true, {{1, 0}}},
        {"top of value zone capped at 100", 24, 20, false, false, {{1, 100}}},
        {"row 19 is above every zone", 10, 19, false, false, {}},
        {"row 255 is the last of the zero zone", 24, 255, false, false, {{1, 0}}},
        {"row 256 is below every zone", 10, 256, false, false, {}},
        {"gap between columns 1 and 2", 25, 100, false, false, {}},
        {"last gap pixel before column 2", 28, 100, false, false, {}},
        {"left edge of column 2", 29, 135, false, false, {{2, 50}}},
        {"left of column 1", 9, 135, false, false, {}},
        {"number 52 left edge", 979, 135, false, false, {{52, 50}}},
        {"number 52 right edge", 993, 135, false, false, {{52, 50}}},
        {"right of number 52", 994, 135, false, false, {}},
        {"negative position", -5, -5, true, false, {}},
        {"row 35 reaches 100", 10, 35, false, false, {{1, 100}}},
        {"row 36 gives 99", 10, 36, false, false, {{1, 99}}},
        {"row 37 gives 99", 10, 37, false, false, {{1, 99}}},
        {"row 38 gives 98", 10, 38, false, false, {{1, 98}}},
        {"row 233 gives 1", 10, 233, false, false, {{1, 1}}},
        {"row 232 gives 1", 10, 232, false, false, {{1, 1}}},
        {"ctrl row 101 gives 100", 10, 101, true, false, {{1, 100}}},
        {"ctrl row 102 gives 66", 10, 102, true, false, {{1, 66}}},
        {"ctrl row 169 gives 66", 10, 169, true, false, {{1, 66}}},
        {"ctrl row 170 gives 33", 10, 170, true, false, {{1, 33}}},
        {"ctrl row 20 gives 100", 10, 20, true, false, {{1, 100}}},
        {"shift row 113 gives 100", 10, 113, false, true, {{1, 100}}},
        {"shift row 114 gives 60", 10, 114, false, true, {{1, 60}}},
        {"shift row 175 gives 60", 10, 175, false, true, {{1, 60}}},
        {"shift row 176 gives 30", 10, 176, false, true, {{1, 30}}},
        {"ctrl and shift at row 114: ctrl's 66", 10, 114, true, true, {{1, 66}}},
        {"ctrl and shift at row 176: ctrl's 33", 10, 176, true, true, {{1, 33}}},
    };
    for (const Press& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Writes(row.x, row.y, row.ctrl, row.shift), row.expected);
    }
}

// Every column's zones are 15 pixels wide and sit 19 pixels after the previous one.
TEST(ChartZones, EveryColumnHasItsOwnZones) {
    for (int n = 1; n <= kNumbers; ++n) {
        SCOPED_TRACE(n);
        // Number 52 starts at 10 + 19 * 51 = 979, which agrees with the table above.
        const int left = 10 + 19 * (n - 1);
        EXPECT_EQ(Writes(left, 134, false, false), (std::vector<ZoneWrite>{{n, 50}}));
        EXPECT_EQ(Writes(left + 14, 250, false, false), (std::vector<ZoneWrite>{{n, 0}}));
        EXPECT_TRUE(Writes(left - 1, 134, false, false).empty());
        EXPECT_TRUE(Writes(left + 15, 250, false, false).empty());
    }
}

// The column a point lies in spans both zones of its number, rows 20..255, and nothing else.
TEST(ChartZones, ColumnAtAPoint) {
    struct Point {
        const char* name;
        int x;
        int y;
        int number;
    };
    // Number 0 stands for no column. The x of 998 is 10 + 19 * 52, where the spacing alone would
    // yield 53, so the number needs an upper bound too.
    const Point rows[] = {
        {"top-left corner of column 1", 10, 20, 1},
        {"bottom-right corner of column 1", 24, 255, 1},
        {"row 235, in both zones", 17, 235, 1},
        {"above the columns", 17, 19, 0},
        {"below the columns, on the spinners", 17, 256, 0},
        {"left of column 1", 9, 100, 0},
        {"first gap pixel after column 1", 25, 100, 0},
        {"last gap pixel before column 2", 28, 100, 0},
        {"left edge of column 2", 29, 100, 2},
        {"right edge of column 52", 993, 100, 52},
        {"right of column 52", 994, 100, 0},
        {"where a 53rd column would begin", 998, 100, 0},
        {"negative position", -10, -10, 0},
    };
    for (const Point& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChartColumnAt(row.x, row.y), row.number);
    }
}

}  // namespace
}  // namespace ballwise
