// What a dialog knows of a history, without any widget.
#include "HistoryState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ballwise {
namespace {

// Six draws of three balls; the draws of two balls are the first two fields.
const std::string kText = "1 2 3\n4 5 6\n1 2 4\n2 3 5\n1 5 6\n3 4 6\n";

HistoryState Taken(const std::string& text, HistoryOptions options, std::optional<int> last = {}) {
    HistoryState state;
    HistoryState::SharedCells cells = HistoryState::ReadCells(text);
    DrawHistory history = HistoryState::Read(*cells, options);
    state.Take(std::move(cells), options, std::move(history), last);
    return state;
}

std::vector<std::uint64_t> BallsOf(const std::vector<Draw>& draws) {
    std::vector<std::uint64_t> balls;
    for (const Draw& draw : draws) balls.push_back(draw.Balls);
    return balls;
}

TEST(HistoryState, AGameBelowSevenIsReadAsOneToSeven) {
    struct Row {
        const char* name;
        std::string text;
        std::optional<int> N;
        int highest;
    };
    const Row rows[] = {
        {"balls up to 6", kText, std::nullopt, 7},
        {"a game named is kept", kText, 9, 9},
        {"a game of its own above 7", kText + "7 8 9\n", std::nullopt, 9},
        {"no draws, no game", "no draws here\n", std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawHistory history =
            HistoryState::Read(*HistoryState::ReadCells(row.text), {.K = 3, .N = row.N});
        EXPECT_EQ(history.Highest, row.highest);
        const HistoryState state = Taken(row.text, {.K = 3, .N = row.N});
        EXPECT_EQ(state.History().Highest, row.highest);
        // The weights cover the game's numbers, and only those.
        if (row.highest > 0) {
            EXPECT_GE(state.Counts().Hot[static_cast<std::size_t>(row.highest - 1)], 1);
            EXPECT_EQ(state.Counts().Hot[static_cast<std::size_t>(row.highest)], 0);
        }
    }
}

TEST(HistoryState, OtherOptionsReadTheKeptCellsAgain) {
    HistoryState state = Taken(kText, {.K = 3}, 4);
    ASSERT_TRUE(state.HasText());
    EXPECT_EQ(state.History().Draws.size(), 6u);
    EXPECT_EQ(state.Counts().Used, 4);
    const HistoryState::SharedDraws before = state.Draws();

    state.ReadAgain({.K = 2, .Columns = ColumnRange{1, 2}});
    EXPECT_EQ(state.Text(), kText);
    EXPECT_EQ(state.Options().K, 2);
    EXPECT_EQ(state.History().K, 2);
    EXPECT_EQ(state.History().Draws.size(), 6u);
    EXPECT_EQ(state.Counts().Used, 4);
    // A worker that took the draws before keeps them as they were.
    EXPECT_EQ(before->front().Balls,
              HistoryState::Read(*HistoryState::ReadCells(kText), {.K = 3}).Draws.front().Balls);
    EXPECT_NE(before->front().Balls, state.Draws()->front().Balls);
    EXPECT_EQ(state.Draws()->size(), state.History().Draws.size());

    state.Weigh(std::nullopt);
    EXPECT_EQ(state.Counts().Used, 6);
    EXPECT_EQ(state.Last(), std::nullopt);
}

TEST(HistoryState, AChangeOfTheGameNeitherDecodesNorSplitsTheTextAgain) {
    // The kept text is doctored so that only its cells still hold the draws: every ball in
    // it reads 9, which gives no draw of different balls. A reading that went back to the
    // text would find none.
    HistoryCells doctored = ReadHistoryCells(kText);
    std::replace_if(
        doctored.Text.begin(), doctored.Text.end(), [](char c) { return c >= '0' && c <= '9'; },
        '9');
    ASSERT_TRUE(ReadDrawHistory(doctored.Text, {.K = 3}).Draws.empty());
    const auto cells = std::make_shared<const HistoryCells>(std::move(doctored));
    HistoryState state;
    state.Take(cells, {.K = 3}, HistoryState::Read(*cells, {.K = 3}), std::nullopt);

    const HistoryOptions options[] = {
        {.K = 2, .Columns = ColumnRange{1, 2}},
        {.K = 3, .N = 9, .NewestFirst = true},
        {.K = 3},
    };
    for (const HistoryOptions& option : options) {
        SCOPED_TRACE(option.K);
        state.ReadAgain(option);
        EXPECT_EQ(state.Cells(), cells) << "the same cells, not a copy";
        // What a fresh reading of the bytes gives for the same options.
        const DrawHistory fresh = ReadDrawHistory(kText, option);
        ASSERT_FALSE(fresh.Draws.empty());
        EXPECT_EQ(BallsOf(state.History().Draws), BallsOf(fresh.Draws));
        EXPECT_EQ(state.History().Highest, std::max(fresh.Highest, kNLimit.min));
    }
}

TEST(HistoryState, NothingIsReadBeforeATextIsTaken) {
    HistoryState state;
    state.ReadAgain({.K = 3});
    EXPECT_FALSE(state.HasText());
    EXPECT_EQ(state.Cells(), nullptr);
    EXPECT_EQ(state.Text(), "");
    EXPECT_TRUE(state.History().Draws.empty());
    EXPECT_TRUE(state.Draws()->empty());
    EXPECT_EQ(state.Options().K, 3);
}

}  // namespace
}  // namespace ballwise
