// The weight file: token rules, the reader's line rules, the writer, and the faults a load
// must survive, on every system. Every file lives in a fresh temporary folder.
#include "WeightFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "WeightFileFixture.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each row gives a token and the weight it must yield. A decimal may carry one sign, while a
// number after a dollar is hexadecimal and takes none. The value is first held to its range, then
// cut to its low 8 bits, and only a result of 0 to 100 counts: 300 is 256 + 44 and gives 44, -156
// + 256 gives 100, but 101 and -1 (255) are refused. 2147483648 is refused for its range, although
// its low 8 bits are 0.
TEST(ReadToken, Table) {
    struct Row {
        const char* name;
        std::string token;
        // No value means that the token must be refused, which differs from a weight of 0.
        std::optional<int> weight;
    };
    // The s suffix keeps a NUL and what follows it in the string, where a plain literal would end
    // at the NUL. Splitting a literal before the 7 stops the digit from becoming part of the
    // escape in front of it.
    const Row rows[] = {
        {"plain decimal", "5", 5},
        {"hexadecimal", "$64", 100},
        {"letter", "x", std::nullopt},
        {"empty", "", std::nullopt},
        {"plus sign", "+7", 7},
        {"low 8 bits of 300", "300", 44},
        {"leading zeros", "007", 7},
        {"many leading zeros", "000000000000000000042", 42},
        {"minus zero", "-0", 0},
        {"zero", "0", 0},
        {"hundred", "100", 100},
        {"256 wraps to 0", "256", 0},
        {"negative whose low bits fit", "-156", 100},
        {"lowest decimal", "-2147483647", 1},
        {"below lowest decimal", "-2147483648", std::nullopt},
        {"above highest decimal", "2147483648", std::nullopt},
        {"highest decimal has low bits 255", "2147483647", std::nullopt},
        {"far too many digits", "99999999999999999999", std::nullopt},
        {"101 exceeds the weights", "101", std::nullopt},
        {"255 exceeds the weights", "255", std::nullopt},
        {"-1 is 255", "-1", std::nullopt},
        {"hex with high bit set", "$FFFFFF64", 100},
        {"hex whose low bits exceed", "$FFFFFF9C", std::nullopt},
        {"hex lower case", "$1e", 30},
        {"hex leading zeros beyond eight digits", "$0000000064", 100},
        {"hex of nine digits", "$1FFFFFFFF", std::nullopt},
        {"lone dollar", "$", std::nullopt},
        {"lone plus", "+", std::nullopt},
        {"lone minus", "-", std::nullopt},
        {"sign before dollar", "-$10", std::nullopt},
        {"plus before dollar", "+$10", std::nullopt},
        {"sign after dollar", "$-10", std::nullopt},
        {"two signs", "++5", std::nullopt},
        {"trailing sign", "5-", std::nullopt},
        {"hex letter in decimal", "1e", std::nullopt},
        {"not a hex digit", "$1G", std::nullopt},
        {"C hex prefix", "0x10", std::nullopt},
        {"decimal point", "1.5", std::nullopt},
        {"tab inside", "1\t2", std::nullopt},
        {"line feed at end", "7\n", std::nullopt},
        {"leading space", " 7", std::nullopt},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "7",
         std::nullopt},
        {"NUL ends the text", "7\0x"s, 7},
        {"NUL first",
         "\0"
         "7"s,
         std::nullopt},
        {"NUL after sign",
         "-\0"
         "7"s,
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto got = ReadToken(row.token);
        if (row.weight) {
            // Stops the test here on a refused token, because the next line dereferences the
            // result.
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, *row.weight);
        } else {
            // The streamed part runs only when the check fails, so the result is dereferenced only
            // when it holds a value. The conversion to int prints a number, not a character.
            EXPECT_FALSE(got.has_value()) << int{*got};
        }
    }
}

// A token's place in the line picks the number it sets, and a refused token still uses up its
// place. In the worked example x is token 3 and the gap between two spaces is an empty token 4, so
// numbers 3 and 4 stay at 1 while +7 goes to number 5 and 300 to number 6 as 44.
TEST_F(WeightFileTest, LoadAppliesTheLineRules) {
    const std::string line1 = Values(10, 26);
    const std::string line2 = Values(40, 26);
    struct Row {
        const char* name;
        std::string content;
        // The whole table is compared, so a number that no token sets must still hold the 1 of a
        // fresh table.
        WeightArray expected;
    };
    // In the row where LF joins two lines, the last value of the first (35) and the first of the
    // second (40) form one unreadable token at place 26. The next value, 41, therefore goes to
    // number 27, and 65 ends at number 51, leaving numbers 26 and 52 at 1.
    const Row rows[] = {
        {"worked example", "5 $64 x  +7 300",
         Expected().Set(1, 5).Set(2, 100).Set(5, 7).Set(6, 44).weights},
        {"empty file", "", Expected().weights},
        {"only blanks and control codes", " \t\n\x01  \x1f ", Expected().weights},
        {"fewer than 52 numbers", "7 8 9", Expected().Run(1, 3, 7).weights},
        {"more than 52 numbers", Values(40, 60), Expected().Run(1, 52, 40).weights},
        {"CR LF: second line ignored", "7 8\r\n9 10 11\r\n", Expected().Run(1, 2, 7).weights},
        {"a lone CR ends the line", "7 8\r9 10 11", Expected().Run(1, 2, 7).weights},
        {"LF joins two lines", line1 + "\n" + line2,
         Expected().Run(1, 25, 10).Run(27, 51, 41).weights},
        {"blanks around the numbers", " \t\n 7 8 \t\n\r\n", Expected().Run(1, 2, 7).weights},
        {"two spaces shift later values", "7  8 9", Expected().Set(1, 7).Run(3, 4, 8).weights},
        {"tab joins two numbers", "7\t8 9", Expected().Set(2, 9).weights},
        {"byte-order mark spoils the first",
         "\xEF\xBB\xBF"
         "7 8 9",
         Expected().Run(2, 3, 8).weights},
        {"first line empty", "\r7 8 9", Expected().weights},
        {"NUL ends a token's text",
         "7\0x 8 \0"
         "5 9"s,
         Expected().Run(1, 2, 7).Set(4, 9).weights},
        {"values beyond the weights skipped", "101 -1 255 $FFFFFF9C 300 -156",
         Expected().Set(5, 44).Set(6, 100).weights},
        {"file as saved", WeightFileText(Pattern()), Pattern()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new table for each row, not the fixture's, so that weights loaded by an earlier row
        // cannot pass for skipped numbers.
        WeightTable table;
        int notifications = 0;
        table.SetListener([&] { ++notifications; });
        const std::string path = Path("in.sa");
        Write(path, row.content);
        LoadFromFile(path, table);
        EXPECT_EQ(table.Weights(), row.expected);
        // A load notifies once however many weights it sets, even for an empty file that sets
        // none.
        EXPECT_EQ(notifications, 1);
    }
}

// The sizes follow from 52 values and the 51 spaces between them: 52 + 51 = 103 bytes for
// one-digit weights, 156 + 51 = 207 for 100. An exact size leaves no room for a line end or a
// closing space.
TEST_F(WeightFileTest, SaveWritesOneLineOfDecimals) {
    struct Row {
        const char* name;
        WeightArray weights;
        std::size_t size;
    };
    const Row rows[] = {
        {"all 1", Filled(1), 103},
        {"all 0", Filled(0), 103},
        {"all 100", Filled(100), 207},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path("out.sa");
        // An older, longer file must not leave a tail behind.
        Write(path, std::string(500, '9'));
        SaveToFile(path, row.weights);
        const std::string bytes = Read(path);
        EXPECT_EQ(bytes.size(), row.size);
        std::istringstream tokens(bytes);
        std::string token;
        int count = 0;
        // Splitting at single spaces makes a doubled space show up as an empty token. A space at
        // the very end would give no further token, so the size check above has to catch that.
        while (std::getline(tokens, token, ' ')) {
            // Every weight in a row is the same, so the first one serves for all the tokens.
            EXPECT_EQ(token, std::to_string(row.weights[0])) << count;
            ++count;
        }
        EXPECT_EQ(count, 52);
    }
    // Equal weights cannot show the order of the values. The rising preset can: number 1 must come
    // first and number 52, with 100, last.
    WeightTable steps;
    steps.StepUpWeights();
    const std::string text = WeightFileText(steps.Weights());
    EXPECT_EQ(text.substr(0, 8), "1 3 5 7 ");
    EXPECT_EQ(text.substr(text.size() - 7), " 98 100");
}

TEST_F(WeightFileTest, RoundTripRestoresTheSavedWeights) {
    for (int n = 1; n <= kNumbers; ++n) table_.SetWeight(n, Pattern()[n - 1]);
    const std::string path = Path("round.sa");
    SaveToFile(path, table_.Weights());
    // Neither setting single weights nor saving them notifies the listener.
    EXPECT_EQ(notifications_, 0);

    // Memory gets 50s and the table 0s before the load, so the saved pattern can come back only
    // from the file, and a load that touched memory would show.
    table_.SetAllWeights(50);
    table_.CopyToMemory();
    table_.SetAllWeights(0);
    // The two calls of SetAllWeights have notified, so the count restarts to measure the load
    // alone.
    notifications_ = 0;
    LoadFromFile(path, table_);
    EXPECT_EQ(table_.Weights(), Pattern());
    EXPECT_EQ(table_.MemoryWeights(), Filled(50));
    EXPECT_EQ(notifications_, 1);
    // The saved file is the only entry, so the save left no temporary file beside it.
    EXPECT_EQ(Listing(), std::vector<std::string>{"round.sa"});
}

// The rows share the fixture's table without a reset, since each failed load must leave it all 1s
// and the count at 0.
TEST_F(WeightFileTest, LoadErrorsChangeNothing) {
    const std::string missing = Path("missing.sa");
    const std::string folder = Path("sub");
    fs::create_directory(folder);
    struct Row {
        const char* name;
        std::string path;
        std::string error;
    };
    const Row rows[] = {
        {"missing file", missing, "Cannot open file " + missing + ": No such file or directory"},
        {"folder", folder, "Cannot open file " + folder + ": Is a directory"},
        {"empty path", "", "Cannot open file : No such file or directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ErrorLineOf([&] { LoadFromFile(row.path, table_); }), row.error);
        EXPECT_EQ(table_.Weights(), Filled(1));
        EXPECT_EQ(notifications_, 0);
    }
}

// The limit applies to the first line, up to its CR or the end of the file. A line of exactly
// kMaxWeightFileLine bytes loads, and one byte more is refused, even when that byte is a blank.
TEST_F(WeightFileTest, LoadReadsABoundedAmount) {
    // One 7 padded with spaces to the exact limit, so a load that accepts it gives number 1 the
    // weight 7.
    std::string atLimit(kMaxWeightFileLine, ' ');
    atLimit.front() = '7';
    const std::string pastLimit(kMaxWeightFileLine + 1, '8');
    // The part after the CR is by itself longer than the limit, so this loads only if the line's
    // length counts and not the file's.
    std::string tailAfterCr = "7\r";
    tailAfterCr += pastLimit;
    struct Row {
        const char* name;
        std::string content;
        std::optional<int> first;  // weight of number 1 after loading, or refused
    };
    const Row rows[] = {
        {"first line at the limit", atLimit, 7},
        {"first line one past the limit", atLimit + " ", std::nullopt},
        {"no CR at all, past the limit", pastLimit, std::nullopt},
        {"at the limit, then CR", atLimit + "\r" + std::string(100000, '8'), 7},
        // Nothing after the CR is read, so a tail of any size is no reason to refuse.
        {"tail past the limit after CR", tailAfterCr, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path("big.sa");
        Write(path, row.content);
        // Accepted rows change the weights, so each row needs its own table for the refused ones
        // to be checked against all 1s.
        WeightTable table;
        int notifications = 0;
        table.SetListener([&] { ++notifications; });
        // ErrorOf returns "no error" when nothing is thrown, so accepted and refused rows go
        // through the same call.
        const std::string error = ErrorOf([&] { LoadFromFile(path, table); });
        if (row.first) {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(table.Weight(1), *row.first);
            EXPECT_EQ(notifications, 1);
        } else {
            EXPECT_EQ(error, "File too large for a weight file: " + path);
            EXPECT_EQ(table.Weights(), Filled(1));
            EXPECT_EQ(notifications, 0);
        }
    }
}

}  // namespace
}  // namespace ballwise
