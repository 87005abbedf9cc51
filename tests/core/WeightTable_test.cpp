/*
 * Checks the table of 52 weights and its one memory slot through presets, inversion, copies to and
 * from memory, and random filling. Most tests attach a Recorder, which copies the table at each
 * notification, so they can check both how often the listener is called and what it could read at
 * that moment. A Recorder sees only what happens after it is attached, so where a test creates it
 * decides which calls are counted.
 */
#include "WeightTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "RandomSource.h"

namespace ballwise {
namespace {

// Records every notification together with the table as the listener saw it.
struct Recorder {
    // The listener keeps a pointer to this object, so a Recorder must stay where it is and outlive
    // the last notification. The parameter hides the member of the same name, hence this->table in
    // the lambda.
    explicit Recorder(WeightTable& table) : table(table) {
        table.SetListener([this] { seen.push_back(this->table.Weights()); });
    }
    WeightTable& table;
    std::vector<WeightArray> seen;
};

WeightArray Filled(std::uint8_t v) {
    WeightArray a;
    a.fill(v);
    return a;
}

TEST(WeightTable, FreshTable) {
    WeightTable table;
    EXPECT_EQ(table.Weights(), Filled(1));
    EXPECT_EQ(table.MemoryWeights(), Filled(0));
}

// From 1 at number 1, the 51 rises are 48 of 2 and 3 of 1, 99 in all, which ends at 100 for number
// 52.
TEST(WeightTable, StepUpAndStepDownValues) {
    WeightTable table;
    Recorder rec(table);
    table.StepUpWeights();
    ASSERT_EQ(rec.seen.size(), 1u);
    const struct {
        int n;
        int w;
    } up[] = {{1, 1},   {2, 3},   {13, 25}, {14, 26}, {26, 50},
              {27, 51}, {39, 75}, {40, 76}, {51, 98}, {52, 100}};
    for (const auto& row : up) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(table.Weight(row.n), row.w);
    }
    // Rises by 2, but by 1 at numbers 14, 27 and 40.
    for (int n = 2; n <= 52; ++n) {
        SCOPED_TRACE(n);
        const int rise = table.Weight(n) - table.Weight(n - 1);
        EXPECT_EQ(rise, (n == 14 || n == 27 || n == 40) ? 1 : 2);
    }
    const WeightArray stepUp = table.Weights();

    table.StepDownWeights();
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(table.Weight(1), 100);
    EXPECT_EQ(table.Weight(2), 98);
    EXPECT_EQ(table.Weight(51), 3);
    EXPECT_EQ(table.Weight(52), 1);
    // Stepping down mirrors stepping up: number n takes the weight of number 53 - n, found at
    // index 52 - n. Number 2 gets the 98 of number 51.
    for (int n = 1; n <= 52; ++n) EXPECT_EQ(table.Weight(n), stepUp[52 - n]) << n;
}

// Inversion turns a weight w into 100 - w, so doing it twice restores the table and 50 stays 50.
// The three notifications are one for the preset and one for each inversion.
TEST(WeightTable, SetAllAndInversion) {
    struct Row {
        const char* name;
        std::uint8_t all;
        std::uint8_t inverted;
    };
    const Row rows[] = {{"zero", 0, 100}, {"one", 1, 99}, {"hundred", 100, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WeightTable table;
        Recorder rec(table);
        table.SetAllWeights(row.all);
        EXPECT_EQ(table.Weights(), Filled(row.all));
        table.InvertWeights();
        EXPECT_EQ(table.Weights(), Filled(row.inverted));
        table.InvertWeights();
        EXPECT_EQ(table.Weights(), Filled(row.all));
        EXPECT_EQ(rec.seen.size(), 3u);
    }
    WeightTable table;
    table.SetWeight(5, 50);
    table.InvertWeights();
    EXPECT_EQ(table.Weight(5), 50);
}

TEST(WeightTable, NotifiesOnceEvenWithoutChangeAndOnlyWhole) {
    WeightTable table;
    Recorder rec(table);
    table.SetAllWeights(1);  // a fresh table already holds 1s
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0], Filled(1));

    table.SetAllWeights(0);
    // The listener saw the whole new table, not a partly written one.
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[1], Filled(0));

    table.SetWeight(3, 40);
    table.CopyToMemory();
    EXPECT_EQ(rec.seen.size(), 2u) << "SetWeight and CopyToMemory raise nothing";

    // Differs from the uniform table before it, and gives number 3 the weight 100 while memory
    // holds 40 for it, so a set that also wrote to memory would show below.
    WeightArray set{};
    for (int n = 1; n <= kNumbers; ++n)
        set[n - 1] = static_cast<std::uint8_t>(n % 3 == 0 ? 100 : n);
    table.SetWeights(set);
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(rec.seen[2], set);
    EXPECT_EQ(table.MemoryWeights()[2], 40) << "a whole set leaves the memory slot alone";
}

TEST(WeightTable, MemoryRestoresRepeatedly) {
    WeightTable table;
    table.StepUpWeights();
    // Breaks the preset's regular steps, so the saved table cannot be mistaken for a preset.
    table.SetWeight(7, 0);
    const WeightArray saved = table.Weights();
    table.CopyToMemory();
    EXPECT_EQ(table.Weights(), saved);
    table.SetAllWeights(0);
    // Attached after the table is cleared, so the three notifications counted are the two restores
    // and the SetAllWeights between them.
    Recorder rec(table);
    table.CopyFromMemory();
    EXPECT_EQ(table.Weights(), saved);
    table.SetAllWeights(100);
    table.CopyFromMemory();
    EXPECT_EQ(table.Weights(), saved);
    EXPECT_EQ(table.MemoryWeights(), saved);
    EXPECT_EQ(rec.seen.size(), 3u);
}

// Memory starts as all 0s and nothing marks it as unused, so restoring from it replaces the fresh
// 1s with 0s.
TEST(WeightTable, FromMemoryBeforeToMemoryClearsEverything) {
    WeightTable table;
    table.CopyFromMemory();
    EXPECT_EQ(table.Weights(), Filled(0));
}

TEST(WeightTable, RandomWeightsReplayAFixedReading) {
    // The clock is a function that returns the same reading each time, which makes the random
    // sequence repeatable.
    RandomSource random([] { return ClockReading{12, 34, 56, 789}; });
    WeightTable table;
    Recorder rec(table);
    table.RandomWeights(random);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0], table.Weights()) << "one notification, after the last weight";

    // The reading's first 52 values below 101, in number order, worked out once from the
    // generator's definition apart from this code; number 37 shows that 0 comes out too.
    const WeightArray expected{49, 27, 35, 2,  70, 46, 10, 50, 81, 8,  16, 97, 93,
                               99, 93, 27, 15, 63, 18, 62, 89, 55, 21, 70, 64, 38,
                               27, 45, 5,  89, 76, 26, 14, 13, 62, 70, 0,  91, 3,
                               96, 41, 68, 22, 70, 11, 4,  99, 1,  79, 29, 42, 53};
    EXPECT_EQ(table.Weights(), expected);
    // The weights alone would not reveal an extra draw after the last one, but the generator's
    // state does.
    EXPECT_EQ(random.State(), 2292234097u) << "exactly 52 draws after one seeding";
}

}  // namespace
}  // namespace ballwise
