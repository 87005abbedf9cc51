/*
 * Checks how numbers become text: padded to a width, joined into a list, read off the bits of a
 * ball mask, or rounded to fixed decimals. The expected strings are exact, so a missing zero or a
 * trailing separator fails. Lists pad to two digits, and a wider number such as 100 stays whole.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ballwise {
namespace {

// The width is the digit count of the reference, not its value: 7 against 100 becomes 007, while
// 10 against 7 stays 10.
TEST(NumberText, PadNumberWidensToTheReference) {
    struct Row {
        const char* name;
        int number;
        int reference;
        const char* text;
    };
    const Row rows[] = {
        {"one digit against 52", 5, 52, "05"},
        {"two digits against 52", 12, 52, "12"},
        {"zero counts one digit", 0, 52, "00"},
        {"against N 45", 3, 45, "03"},
        {"one-digit reference adds no zero", 5, 9, "5"},
        {"three-digit reference", 7, 100, "007"},
        {"wider than the reference is not cut", 123, 52, "123"},
        {"the greatest byte", 255, 9, "255"},
        {"ten against a one-digit reference", 10, 7, "10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PadNumber(row.number, row.reference), row.text);
    }
}

// The count decides how many entries are written, not the size of the vector, and zero or less
// gives an empty text.
TEST(NumberText, NumbersToTextJoinsTheFirstCount) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> numbers;
        int count;
        const char* separator;
        const char* text;
    };
    const Row rows[] = {
        {"three numbers", {3, 14, 7}, 3, " ", "03 14 07"},
        {"entries after count are not written", {3, 14, 7, 0}, 3, " ", "03 14 07"},
        {"count one has no separator", {9, 52}, 1, " ", "09"},
        {"count zero", {9, 52}, 0, " ", ""},
        {"negative count", {9, 52}, -1, " ", ""},
        {"longer separator between only", {1, 52, 100}, 3, ", ", "01, 52, 100"},
        {"empty separator", {1, 2}, 2, "", "0102"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumbersToText(row.numbers, row.count, row.separator), row.text);
    }
}

TEST(NumberText, BallsTextListsTheSetBitsPadded) {
    EXPECT_EQ(BallsText(0), "");
    // Bit n stands for number n, so bits 3, 15 and 52 read 03 15 52. The 64-bit one is needed
    // because shifting a plain int by 52 is undefined.
    EXPECT_EQ(BallsText(std::uint64_t{1} << 3 | std::uint64_t{1} << 15 | std::uint64_t{1} << 52),
              "03 15 52");
    // Bit 0 and bits above 52 are no numbers.
    EXPECT_EQ(BallsText(1 | std::uint64_t{1} << 7 | std::uint64_t{1} << 53), "07");
}

TEST(NumberText, FixedAndPercentTextRoundToTheDecimals) {
    struct Row {
        const char* name;
        double value;
        int decimals;
        const char* fixed;
    };
    // No value lies exactly halfway between two results, so the rows do not fix how a tie rounds:
    // 700 / 52 is about 13.46 and gives 13.5.
    const Row rows[] = {
        {"rounds to the nearest", 100.0 / 6, 2, "16.67"},
        {"fills up with zeros", 50, 2, "50.00"},
        {"one decimal", 700.0 / 52, 1, "13.5"},
        {"less than half the last place", 0.004, 2, "0.00"},
        {"zero", 0, 1, "0.0"},
        {"a whole hundred", 100, 2, "100.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FixedText(row.value, row.decimals), row.fixed);
        // The value is already in percent: only the sign is added, with no scaling by 100, so 50
        // gives 50.00%.
        EXPECT_EQ(PercentText(row.value, row.decimals), std::string(row.fixed) + "%");
    }
}

}  // namespace
}  // namespace ballwise
