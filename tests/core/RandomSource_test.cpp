#include "RandomSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace ballwise {
namespace {

RandomSource::Clock FixedClock(ClockReading reading) {
    return [reading] { return reading; };
}

TEST(RandomSource, SeedIsMillisecondsSinceMidnight) {
    struct Row {
        const char* name;
        ClockReading reading;
        std::uint32_t seed;
    };
    const Row rows[] = {
        {"worked reading", {12, 34, 56, 789}, 45296789u},
        {"midnight", {0, 0, 0, 0}, 0u},
        {"last millisecond of the day", {23, 59, 59, 999}, 86399999u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RandomSource random(FixedClock(row.reading));
        random.SeedFromClock();
        EXPECT_EQ(random.State(), row.seed);
    }
}

TEST(RandomSource, WorkedSequences) {
    RandomSource random(FixedClock({12, 34, 56, 789}));
    random.SeedFromClock();
    std::vector<std::uint32_t> got;
    for (int i = 0; i < 5; ++i) got.push_back(random.RandomBelow(100));
    EXPECT_EQ(got, (std::vector<std::uint32_t>{48, 27, 35, 2, 69}));
    EXPECT_EQ(random.State(), 2998748646u);

    random.SetState(1);
    got.clear();
    for (int i = 0; i < 3; ++i) got.push_back(random.RandomBelow(52));
    EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 44, 10}));
}

TEST(RandomSource, ReseedingReplaysAndBelowOneStillAdvances) {
    RandomSource random(FixedClock({7, 8, 9, 10}));
    random.SeedFromClock();
    const std::uint32_t first = random.RandomBelow(1000);
    EXPECT_EQ(random.RandomBelow(1), 0u);
    const std::uint32_t afterOne = random.State();
    random.SeedFromClock();
    EXPECT_EQ(random.RandomBelow(1000), first);
    random.RandomBelow(1);
    EXPECT_EQ(random.State(), afterOne);

    // From midnight the first step works on state 1.
    random.SetClock(FixedClock({0, 0, 0, 0}));
    random.SeedFromClock();
    random.RandomBelow(7);
    EXPECT_EQ(random.State(), 1u);
}

TEST(RandomSource, SystemClockGivesATimeOfDay) {
    const ClockReading r = SystemClockUtc();
    EXPECT_GE(r.hour, 0);
    EXPECT_LE(r.hour, 23);
    EXPECT_GE(r.minute, 0);
    EXPECT_LE(r.minute, 59);
    EXPECT_GE(r.second, 0);
    EXPECT_LE(r.second, 60);
    EXPECT_GE(r.millisecond, 0);
    EXPECT_LE(r.millisecond, 999);
}

}  // namespace
}  // namespace ballwise
