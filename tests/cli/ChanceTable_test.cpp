/*
 * Checks the chance rows in both written forms, tab-separated for scripts and aligned for people,
 * from weights small enough to work out by hand. ChanceRows may give no value, so each test
 * asserts that it did before reading the rows.
 */
#include "ChanceTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ballwise::cli {
namespace {

TEST(ChanceTable, RowsAsTsvAndAsTable) {
    // Numbers 1, 2 and 3 in use with weights 1, 2 and 3; number 9 is above N.
    const WeightArray weights{1, 2, 3, 0, 0, 0, 0, 0, 50};
    // With K 2, N 7 and C 10, number 1 comes first with 1/6, or second with 2/6 x 1/4 + 3/6 x 1/3,
    // together 41.67%, so 4.17 of 10.
    const auto rows = ChanceRows(weights, 2, 7, 10);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(ChanceTsvLines(*rows), (std::vector<std::string>{
                                         "number\tweight\tshare\tchance\texpected",
                                         "1\t1\t16.67\t41.67\t4.17",
                                         "2\t2\t33.33\t73.33\t7.33",
                                         "3\t3\t50.00\t85.00\t8.50",
                                     }));
    EXPECT_EQ(ChanceTableLines(*rows), (std::vector<std::string>{
                                           "number  weight   share  chance  expected",
                                           "     1       1  16.67%  41.67%      4.17",
                                           "     2       2  33.33%  73.33%      7.33",
                                           "     3       3  50.00%  85.00%      8.50",
                                       }));
}

TEST(ChanceTable, ColumnsWidenForTheLongestFigure) {
    WeightArray weights{};
    weights[7 - 1] = 100;
    weights[52 - 1] = 1;
    // Two numbers in use and K 2 make both certain, whatever their weights, and 100.00% needs a
    // column one character wider than 41.67% does.
    const auto rows = ChanceRows(weights, 2, 52, 200);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(ChanceTableLines(*rows), (std::vector<std::string>{
                                           "number  weight   share   chance  expected",
                                           "     7     100  99.01%  100.00%    200.00",
                                           "    52       1   0.99%  100.00%    200.00",
                                       }));
}

}  // namespace
}  // namespace ballwise::cli
