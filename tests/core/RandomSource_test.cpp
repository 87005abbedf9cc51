#include "RandomSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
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

// ctest runs this test at TZ=XXX-05:30, where local time is five and a half hours ahead of
// UTC, so a reading of local time would be off in the hour and the minute. UTC is read through
// gmtime just before and just after the reading, which may fall on either side of a second,
// minute or midnight boundary between the two.
TEST(RandomSource, SystemClockGivesATimeOfDay) {
    using std::chrono::system_clock;
    const std::time_t before = system_clock::to_time_t(system_clock::now());
    const ClockReading r = SystemClockUtc();
    const std::time_t after = system_clock::to_time_t(system_clock::now());

    std::tm utcBefore{};
    std::tm utcAfter{};
    std::tm localBefore{};
    ASSERT_NE(gmtime_r(&before, &utcBefore), nullptr);
    ASSERT_NE(gmtime_r(&after, &utcAfter), nullptr);
    ASSERT_NE(localtime_r(&before, &localBefore), nullptr);
    ASSERT_NE(localBefore.tm_min, utcBefore.tm_min)
        << "local time must be off UTC by a part of an hour; ctest sets TZ=XXX-05:30";

    const auto secondOfDay = [](int hour, int minute, int second) {
        return (hour * 60 + minute) * 60 + second;
    };
    const int got = secondOfDay(r.hour, r.minute, r.second);
    const int from = secondOfDay(utcBefore.tm_hour, utcBefore.tm_min, utcBefore.tm_sec);
    const int to = secondOfDay(utcAfter.tm_hour, utcAfter.tm_min, utcAfter.tm_sec);
    const bool between = from <= to ? from <= got && got <= to : got >= from || got <= to;
    EXPECT_TRUE(between) << r.hour << ":" << r.minute << ":" << r.second << " is not within UTC "
                         << utcBefore.tm_hour << ":" << utcBefore.tm_min << ":" << utcBefore.tm_sec
                         << " .. " << utcAfter.tm_hour << ":" << utcAfter.tm_min << ":"
                         << utcAfter.tm_sec;
    EXPECT_GE(r.millisecond, 0);
    EXPECT_LE(r.millisecond, 999);
}

}  // namespace
}  // namespace ballwise
