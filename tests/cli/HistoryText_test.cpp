/*
 * Tests how a column range typed by a user is read, and how a weighed history is written as a
 * table. The table test goes the whole way from the text of three draws through ReadDrawHistory
 * and WeighHistory to the lines.
 */
#include "HistoryText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ballwise::cli {
namespace {

TEST(HistoryText, ColumnRangesAsUsersWriteThem) {
    struct Row {
        const char* name;
        const char* text;
        std::optional<ColumnRange> range;
    };
    // Columns count from 1 to 1000 with both ends included, so a single column is a range whose
    // ends are equal.
    const Row rows[] = {
        {"a range", "2-7", ColumnRange{2, 7}},
        {"a single column", "5", ColumnRange{5, 5}},
        {"the widest range", "1-1000", ColumnRange{1, 1000}},
        {"leading zeros are decimal", "010-020", ColumnRange{10, 20}},
        {"column 0", "0-3", std::nullopt},
        {"backwards", "3-2", std::nullopt},
        {"past the last column", "1-1001", std::nullopt},
        {"empty", "", std::nullopt},
        {"no end", "2-", std::nullopt},
        {"no start", "-7", std::nullopt},
        {"two dashes", "2-7-9", std::nullopt},
        {"a space", "2 -7", std::nullopt},
        {"a sign", "+2-7", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<ColumnRange> got = ReadColumnRange(row.text);
        ASSERT_EQ(got.has_value(), row.range.has_value());
        if (got) {
            EXPECT_EQ(got->From, row.range->From);
            EXPECT_EQ(got->To, row.range->To);
        }
    }
}

TEST(HistoryText, TsvHasARowForEveryNumber) {
    // Number 2 fell in two draws against a highest count of three, so its hot weight is 67; one
    // draw has passed since, half the longest gap of 2, so its overdue weight is 50.
    const DrawHistory history = ReadDrawHistory("1 2 3\n2 3 4\n3 4 5\n", {.K = 3});
    const std::vector<std::string> lines = HistoryTsvLines(WeighHistory(history));
    // A header and 52 numbers; those above 5, the highest ball drawn, keep their row with weights
    // of 0.
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{
                  "number\tdrawn\tgap\thot\tcold\toverdue",
                  "1\t1\t2\t33\t100\t100",
                  "2\t2\t1\t67\t50\t50",
                  "3\t3\t0\t100\t1\t1",
                  "4\t2\t0\t67\t50\t1",
                  "5\t1\t0\t33\t100\t1",
                  "6\t0\t3\t0\t0\t0",
              }));
    EXPECT_EQ(lines.back(), "52\t0\t3\t0\t0\t0");
}

}  // namespace
}  // namespace ballwise::cli
