/*
 * Checks which known name is suggested for a mistyped word, and that none is suggested when the
 * word is too far from every name.
 */
#include "UsageErrors.h"

#include <gtest/gtest.h>

namespace ballwise::cli {
namespace {

TEST(UsageErrors, NearestNameWithinTwoLetters) {
    const std::vector<std::string> names{"draw",    "combos",   "weights", "chances",
                                         "history", "backtest", "check"};
    struct Row {
        const char* name;
        const char* word;
        std::optional<std::string> nearest;
    };
    // "chek" lacks one letter of "check" and gets it. "backdrop" shares its first four letters
    // with "backtest" but differs in the other four, so the result is empty.
    const Row rows[] = {
        {"two letters swapped count one", "histroy", "history"},
        {"a letter left out", "chek", "check"},
        {"two letters changed", "drew", "draw"},
        {"three letters off is too far", "backdrop", std::nullopt},
        {"the first of two as near", "checks", "check"},
        {"nothing alike", "bogus", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NearestName(row.word, names), row.nearest);
    }
}

}  // namespace
}  // namespace ballwise::cli
