#include "WheelOrbits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "Wheel.h"

namespace ballwise::wheel {
namespace {

int OrderOf(int multiplier, int prime) {
    int order = 1;
    for (long long x = multiplier; x != 1; x = x * multiplier % prime) ++order;
    return order;
}

TEST(AffineGroups, AreThePrimesNearVWithEveryMultiplierOrder) {
    struct Row {
        const char* name;
        int v;
        std::vector<std::pair<int, int>> primeAndOrder;
    };
    const Row rows[] = {
        {"a prime, then two points fixed",
         13,
         {{13, 12},
          {13, 6},
          {13, 4},
          {13, 3},
          {13, 2},
          {13, 1},
          {11, 10},
          {11, 5},
          {11, 2},
          {11, 1}}},
        {"one point fixed", 12, {{11, 10}, {11, 5}, {11, 2}, {11, 1}}},
        {"no prime within three points", 27, {}},
        {"five points at least", 6, {{5, 4}, {5, 2}, {5, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<AffineGroup> groups = AffineGroupsFor(row.v);
        ASSERT_EQ(groups.size(), row.primeAndOrder.size());
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].prime, row.primeAndOrder[i].first);
            EXPECT_EQ(groups[i].order, row.primeAndOrder[i].second);
            EXPECT_EQ(OrderOf(groups[i].multiplier, groups[i].prime), groups[i].order);
        }
    }
}

std::vector<WheelLine> AsNumbers(const std::vector<Mask>& masks) {
    std::vector<WheelLine> lines;
    for (Mask m : masks) {
        WheelLine line;
        for (; m != 0; m &= m - 1) line.push_back(std::countr_zero(m) + 1);
        lines.push_back(line);
    }
    return lines;
}

Mask Image(Mask set, const AffineGroup& group, int b) {
    Mask image = 0;
    for (; set != 0; set &= set - 1) {
        const int x = std::countr_zero(set);
        const int y = x < group.prime ? (x * group.multiplier + b) % group.prime : x;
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
        int order;
        std::size_t most;  // 0: no bound
    };
    const Row rows[] = {
        {"19 in lines of 7, 4 if 4", 19, {7, 4, 4}, 9, 171},
        {"13 in lines of 5, 3 if 3, two points fixed", 13, {5, 3, 3}, 5, 0},
        {"18 in lines of 5, 3 if 4, one point fixed", 18, {5, 3, 4}, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Problem problem(row.v, row.game);
        const std::vector<AffineGroup> groups = AffineGroupsFor(row.v);
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const AffineGroup& g) { return g.order == row.order; });
        ASSERT_NE(group, groups.end());
        std::int64_t work = 0;
        const std::vector<Mask> wheel = OrbitWheel(problem, *group, 50'000'000, work);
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
            for (const Mask image : {Image(line, *group, 1), Image(line, *group, 0)})
                EXPECT_TRUE(std::find(wheel.begin(), wheel.end(), image) != wheel.end());
        }
        std::int64_t again = 0;
        EXPECT_EQ(OrbitWheel(problem, *group, 50'000'000, again), wheel);
        EXPECT_EQ(again, work);
    }
}

TEST(OrbitWheel, GivesNothingWhenTheOrbitsCostMoreThanTheSteps) {
    const Problem problem(19, {7, 4, 4});
    std::int64_t work = 0;
    EXPECT_TRUE(OrbitWheel(problem, AffineGroupsFor(19).front(), 1000, work).empty());
    EXPECT_EQ(work, 0);
}

}  // namespace
}  // namespace ballwise::wheel
