/*
 * Tests the two steps behind a symmetric wheel: listing the groups of moves x -> m * x + b that
 * suit a number of points, and building a wheel from whole orbits of one group. PowersOf and Image
 * work out the group's arithmetic here, apart from the functions under test. A Mask holds points
 * as bits counted from 0, while CheckWheel takes lines of numbers counted from 1, so AsNumbers
 * converts between them.
 */
#include "WheelOrbits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "Wheel.h"

namespace ballwise::wheel {
namespace {

// The powers of a multiplier modulo n, as a set of bits.
std::uint32_t PowersOf(int multiplier, int modulus) {
    // The loop ends when a power comes back to 1, so the multiplier must share no factor with the
    // modulus, and the modulus may be at most 32 to fit the bits. For 4 modulo 19 the powers are
    // 1, 4, 16, 7, 9, 17, 11, 6 and 5: nine bits.
    std::uint32_t members = 0;
    long long x = 1;
    do {
        members |= std::uint32_t{1} << x;
        x = x * multiplier % modulus;
    } while (x != 1);
    return members;
}

TEST(AffineGroups, AreEveryGroupOfMultipliersForEachModulusNearV) {
    struct Row {
        const char* name;
        int v;
        bool inBlocks;
        // The first (modulus, order, blocks) of the list, or all of it when complete.
        std::vector<std::array<int, 3>> start;
        bool complete;
    };
    const Row rows[] = {
        {"6 points: every modulus from 6 down to 2",
         6,
         false,
         {{6, 2, 1},
          {6, 1, 1},
          {5, 4, 1},
          {5, 2, 1},
          {5, 1, 1},
          {4, 2, 1},
          {4, 1, 1},
          {3, 2, 1},
          {3, 1, 1},
          {2, 1, 1}},
         true},
        {"19 points: a prime, then 18 whose units are not all powers of one",
         19,
         false,
         {{19, 18, 1},
          {19, 9, 1},
          {19, 6, 1},
          {19, 3, 1},
          {19, 2, 1},
          {19, 1, 1},
          {18, 6, 1},
          {18, 3, 1},
          {18, 2, 1},
          {18, 1, 1},
          {17, 16, 1}},
         false},
        {"16 points: units that no single multiplier generates",
         16,
         false,
         {{16, 4, 1}, {16, 4, 1}, {16, 2, 1}, {16, 2, 1}, {16, 2, 1}, {16, 1, 1}, {15, 4, 1}},
         false},
        {"12 points in blocks: 2, 3 and 4 blocks of 3 points or more, 8 to 12 in all",
         12,
         true,
         {{6, 2, 2},
          {6, 1, 2},
          {5, 4, 2},
          {5, 2, 2},
          {5, 1, 2},
          {4, 2, 2},
          {4, 1, 2},
          {4, 2, 3},
          {4, 1, 3},
          {3, 2, 3},
          {3, 1, 3},
          {3, 2, 4},
          {3, 1, 4}},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<AffineGroup> groups =
            row.inBlocks ? AffineGroupsInBlocksFor(row.v) : AffineGroupsFor(row.v);
        if (row.complete) {
            EXPECT_EQ(groups.size(), row.start.size());
        }
        ASSERT_GE(groups.size(), row.start.size());
        for (std::size_t i = 0; i < row.start.size(); ++i) {
            EXPECT_EQ(groups[i].modulus, row.start[i][0]);
            EXPECT_EQ(groups[i].order, row.start[i][1]);
            EXPECT_EQ(groups[i].blocks, row.start[i][2]);
        }
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const AffineGroup& g = groups[i];
            // Up to 4 points may lie outside the blocks: for 12 points, 2 blocks of 4 cover 8.
            EXPECT_GE(g.modulus * g.blocks, row.v - 4);
            EXPECT_LE(g.modulus * g.blocks, row.v);
            EXPECT_EQ(std::popcount(PowersOf(g.multiplier, g.modulus)), g.order);
            // Groups may share an order but not a set of powers. Modulo 16, the powers of 3 are 1,
            // 3, 9, 11 and those of 5 are 1, 5, 9, 13, so the two {16, 4, 1} rows are different
            // groups.
            for (std::size_t j = 0; j < i; ++j)
                if (groups[j].modulus == g.modulus && groups[j].blocks == g.blocks) {
                    EXPECT_NE(PowersOf(groups[j].multiplier, g.modulus),
                              PowersOf(g.multiplier, g.modulus));
                }
        }
    }
}

std::vector<WheelLine> AsNumbers(const std::vector<Mask>& masks) {
    std::vector<WheelLine> lines;
    for (Mask m : masks) {
        WheelLine line;
        // Clearing the lowest bit each time gives the numbers in ascending order: bits 0, 1 and 4
        // become 1, 2, 5.
        for (; m != 0; m &= m - 1) line.push_back(std::countr_zero(m) + 1);
        lines.push_back(line);
    }
    return lines;
}

// Moves each point within its own block by x -> m * x + b and leaves the points past the last
// block where they are. With modulus 4, multiplier 3, 4 blocks and b = 1, point 6 is 2 within the
// block at 4, and (2 * 3 + 1) % 4 = 3 takes it to 7.
Mask Image(Mask set, const AffineGroup& group, int b) {
    Mask image = 0;
    for (; set != 0; set &= set - 1) {
        const int x = std::countr_zero(set);
        const int block = x / group.modulus * group.modulus;
        const int y = x < group.modulus * group.blocks
                          ? block + ((x - block) * group.multiplier + b) % group.modulus
                          : x;
        image |= Mask{1} << y;
    }
    return image;
}

// Whatever the group, the wheel holds the guarantee and every image of a line is a line.
// For 19 numbers in lines of 7, 4 if 4, point moves alone stay near 180 lines, while one
// orbit of the group of order 171 holds the guarantee with 171.
TEST(OrbitWheel, CoversEveryPSetWithWholeOrbits) {
    struct Row {
        const char* name;
        int v;
        WheelGame game;
        AffineGroup group;
        std::size_t most;  // 0: no bound
    };
    const Row rows[] = {
        {"19 in lines of 7, 4 if 4", 19, {7, 4, 4}, {19, 4, 9, 1}, 171},
        {"13 in lines of 5, 3 if 3, two points fixed", 13, {5, 3, 3}, {11, 3, 5, 1}, 0},
        {"18 in lines of 5, 3 if 4, one point fixed", 18, {5, 3, 4}, {17, 16, 2, 1}, 0},
        {"19 in lines of 7, 4 if 4, four blocks of 4", 19, {7, 4, 4}, {4, 3, 2, 4}, 0},
        {"13 in lines of 5, 3 if 3, three blocks of 4", 13, {5, 3, 3}, {4, 1, 1, 3}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Problem problem(row.v, row.game);
        const AffineGroup* group = &row.group;
        std::int64_t work = 0;
        const std::vector<Mask> wheel = OrbitWheel(problem, *group, 4'000'000, work);
        ASSERT_FALSE(wheel.empty());
        if (row.most > 0) {
            EXPECT_LE(wheel.size(), row.most);
        }
        EXPECT_GT(work, 0);
        std::vector<int> numbers;
        for (int n = 1; n <= row.v; ++n) numbers.push_back(n);
        EXPECT_TRUE(CheckWheel(AsNumbers(wheel), numbers, row.game.T, row.game.P).Holds);
        for (const Mask line : wheel) {
            EXPECT_EQ(std::popcount(line), row.game.K);
            // These two moves are enough: undoing x -> m * x and then applying x -> m * x + 1 is a
            // step by 1, and together they generate the whole group. A set of lines closed under
            // both is therefore made of whole orbits.
            for (const Mask image : {Image(line, *group, 1), Image(line, *group, 0)})
                EXPECT_TRUE(std::find(wheel.begin(), wheel.end(), image) != wheel.end());
        }
        std::int64_t again = 0;
        EXPECT_EQ(OrbitWheel(problem, *group, 4'000'000, again), wheel);
        EXPECT_EQ(again, work);
    }
}

TEST(OrbitWheel, GivesNothingWhenTheOrbitsCostMoreThanTheStepsOrOnCancel) {
    const Problem problem(19, {7, 4, 4});
    const AffineGroup group = AffineGroupsFor(19).front();
    std::int64_t work = 0;
    // Too small a step limit gives an empty wheel and leaves the work count untouched.
    EXPECT_TRUE(OrbitWheel(problem, group, 1000, work).empty());
    EXPECT_EQ(work, 0);
    int asked = 0;
    EXPECT_TRUE(OrbitWheel(problem, group, 4'000'000, work, [&] { return ++asked == 3; }).empty());
    // The callback is not asked again once it has answered true.
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace ballwise::wheel
