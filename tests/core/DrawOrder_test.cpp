// The order step on its own: where the direction comes from, and which lines a wrong date, a
// sort and a repeat name.
#include "DrawOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace ballwise {
namespace {

// Draws numbered by line 0, 1, 2, ..., dated on the given days of January 2024 (0: undated),
// each with one ball: its line's number plus one, so repeats need equal balls given.
std::vector<LineDraw> Draws(std::initializer_list<int> days) {
    std::vector<LineDraw> draws;
    std::uint32_t line = 0;
    for (const int day : days) {
        LineDraw draw{.Drawn = {}, .Line = line++};
        draw.Drawn.Balls = std::uint64_t{1} << line;
        if (day != 0) draw.Drawn.Date = {2024, 1, static_cast<std::int8_t>(day)};
        draws.push_back(draw);
    }
    return draws;
}

std::vector<std::uint32_t> Lines(const std::vector<LineDraw>& draws) {
    std::vector<std::uint32_t> lines;
    for (const LineDraw& draw : draws) lines.push_back(draw.Line);
    return lines;
}

TEST(PutInOrder, DirectionAndWhatItNames) {
    struct Row {
        const char* name;
        std::vector<LineDraw> draws;
        int counter;
        bool newestFirst;
        HistoryOrder order;
        std::vector<std::uint32_t> lines;  // oldest first
        std::vector<std::uint32_t> outOfLine, moved;
    };
    const Row rows[] = {
        {"more steps back than forth: newest first",
         Draws({9, 8, 7, 10}),
         0,
         false,
         HistoryOrder::Dates,
         {2, 1, 0, 3},
         {},
         {3}},
        {"the dates overrule a counter and the tick",
         Draws({1, 2, 3}),
         -1,
         true,
         HistoryOrder::Dates,
         {0, 1, 2},
         {},
         {}},
        {"one date: a falling counter",
         Draws({5, 5, 5}),
         -1,
         false,
         HistoryOrder::Counter,
         {2, 1, 0},
         {},
         {}},
        {"no dates, no counter: the tick",
         Draws({0, 0, 0}),
         0,
         true,
         HistoryOrder::File,
         {2, 1, 0},
         {},
         {}},
        {"undated draws keep their place",
         Draws({9, 0, 7, 0, 5}),
         0,
         false,
         HistoryOrder::Dates,
         {4, 3, 2, 1, 0},
         {},
         {}},
        {"a wrong date between ordered neighbours",
         Draws({1, 2, 28, 3, 4}),
         0,
         false,
         HistoryOrder::Dates,
         {0, 1, 2, 3, 4},
         {2},
         {}},
        {"a block out of order is sorted",
         Draws({1, 2, 7, 8, 3, 4, 9}),
         0,
         false,
         HistoryOrder::Dates,
         {0, 1, 4, 5, 2, 3, 6},
         {},
         {2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<LineDraw> draws = row.draws;
        const OrderFound found = PutInOrder(draws, row.counter, row.newestFirst);
        EXPECT_EQ(found.Order, row.order);
        EXPECT_EQ(Lines(draws), row.lines);
        EXPECT_EQ(found.OutOfLine, row.outOfLine);
        EXPECT_EQ(found.Moved, row.moved);
    }
}

TEST(LeaveOutRepeats, SameDateAndBallsOnly) {
    std::vector<LineDraw> draws = Draws({1, 1, 2, 0, 0, 3, 1});
    draws[1].Drawn.Balls = draws[0].Drawn.Balls;  // a repeat, next to its draw
    draws[4].Drawn.Balls = draws[3].Drawn.Balls;  // undated: never a repeat
    draws[6].Drawn.Balls = draws[0].Drawn.Balls;  // a repeat far from its draw
    EXPECT_EQ(LeaveOutRepeats(draws), (std::vector<std::uint32_t>{1, 6}));
    EXPECT_EQ(Lines(draws), (std::vector<std::uint32_t>{0, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace ballwise
