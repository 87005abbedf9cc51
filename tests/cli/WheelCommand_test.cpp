/*
 * Runs the wheel command inside the test process, from option strings to exit status, with string
 * streams in place of stdout and stderr. Each call builds its own parser and options, so nothing
 * carries over between cases. Refusals are compared word for word, while successful wheels are
 * checked by line count, by the form of the lines and by the summary.
 */
#include "WheelCommand.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../core/TempFolder.h"

namespace ballwise::cli {
namespace {

// Far below the default, and still enough for these small wheels.
constexpr const char* kEffort = "20000000";

struct Outcome {
    std::string out;
    std::string err;
    // No exit status is negative, so a run that never set this cannot pass for a finished one.
    int status = -1;
};

// The options as the command line gives them, through the same declarations.
Outcome Wheel(std::vector<std::string> args) {
    // CLI11 throws on options it cannot parse, and nothing here catches that. The refusals tested
    // below must therefore parse well and be turned down by RunWheel itself.
    CLI::App app;
    WheelOptions options;
    AddWheelOptions(app, options);
    args.insert(args.end(), {"--effort", kEffort});
    // CLI11's parse takes a vector with the arguments in reverse, because it consumes them from
    // the back. Passing args as they stand would read each value before its option.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = RunWheel(options, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Empty lines inside the text are kept, but the newline at the end adds none, so a size here is
// the number of lines written. Empty text gives an empty vector.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class WheelCommandTest : public TempFolderTest {};

TEST_F(WheelCommandTest, EachRefusalIsOneSentenceAndNoLines) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* err;
    };
    // Each row breaks one limit and keeps to the others where it can, so the sentence shows which
    // check spoke. In the "K numbers" row, 1-3,3-6 names 3 twice but counts it once, which leaves
    // six numbers, one short of the seven a wheel for lines of 6 needs.
    const Row rows[] = {
        {"K below 2",
         {"-k", "1", "--match", "2", "--numbers", "1-12"},
         "lines of 1 numbers cannot be wheeled: K must lie within 2..7"},
        {"K above 7",
         {"-k", "8", "--match", "3", "--numbers", "1-12"},
         "lines of 8 numbers cannot be wheeled: K must lie within 2..7"},
        {"T below 2",
         {"-k", "6", "--match", "1", "--numbers", "1-12"},
         "--match 1 must lie within 2..6"},
        {"T above K",
         {"-k", "6", "--match", "7", "--numbers", "1-12"},
         "--match 7 must lie within 2..6"},
        {"P below T",
         {"-k", "6", "--match", "4", "--if", "3", "--numbers", "1-12"},
         "--if 3 must be at least --match 4"},
        {"P above K",
         {"-k", "6", "--match", "3", "--if", "7", "--numbers", "1-12"},
         "--if 7 must be at most K, 6"},
        {"a number above 52",
         {"-k", "6", "--match", "3", "--numbers", "1-5,50-53"},
         "53 is not a number in 1..52"},
        {"number 0",
         {"-k", "6", "--match", "3", "--numbers", "0,1-12"},
         "0 is not a number in 1..52"},
        {"no list",
         {"-k", "6", "--match", "3", "--numbers", "1-5;9"},
         "'1-5;9' is no list of numbers such as 1-12 or 3,7,9-15,40-44"},
        {"K numbers",
         {"-k", "6", "--match", "3", "--numbers", "1-3,3-6"},
         "6 numbers are too few for lines of 6: a wheel takes 7 or more"},
        {"31 numbers",
         {"-k", "6", "--match", "3", "--numbers", "1-31"},
         "31 numbers are too many for a wheel: it takes 30 at most"},
        {"no numbers named",
         {"-k", "6", "--match", "3"},
         "a wheel needs its numbers: --numbers LIST or --weights FILE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome got = Wheel(row.args);
        EXPECT_EQ(got.status, kExitError);
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, "ballwise-cli: " + std::string(row.err) + "\n");
    }
}

TEST_F(WheelCommandTest, AWeightFileThatCannotBeReadIsRefused) {
    const Outcome got = Wheel({"-k", "6", "--match", "3", "--weights", Path("none")});
    EXPECT_EQ(got.status, kExitError);
    EXPECT_EQ(got.out, "");
    // Only the start is compared, up to the path, which leaves the system's reason after it free.
    EXPECT_TRUE(got.err.starts_with("ballwise-cli: Cannot open file " + Path("none"))) << got.err;
}

TEST_F(WheelCommandTest, TwelveNumbersInLinesOfSixHoldThreeIfThree) {
    const Outcome got = Wheel({"-k", "6", "--match", "3", "--numbers", "3,7,9-15,40-42"});
    ASSERT_EQ(got.status, kExitOk) << got.err;
    const std::vector<std::string> lines = LinesOf(got.out);
    EXPECT_EQ(lines.size(), 15u);
    // The pattern admits exactly the twelve numbers given: 3, 7 and 9, the six from 10 to 15, and
    // 40 to 42. Each must have two digits, six to a line, with one space between and none at the
    // end. The 220 cases in the summary are the ways to choose 3 of 12.
    const std::regex form("(03|07|09|1[0-5]|4[0-2])( (03|07|09|1[0-5]|4[0-2])){5}");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, form)) << line;
    EXPECT_EQ(got.err,
              "15 lines of 6 from 12 numbers: whenever 3 of the drawn balls are among them, a "
              "line holds 3 (checked over all 220 cases)\n");
}

TEST_F(WheelCommandTest, WeightsGiveTheNumbersInUseUpToN) {
    std::string weights;
    for (int n = 1; n <= 52; ++n) {
        if (n > 1) weights += ' ';
        // Numbers 11 to 20 get weight 0 and the rest 4. With -n 24 that leaves 1 to 10 and 21 to
        // 24, which is 14 numbers and 14 x 13 / 2 = 91 pairs to check; 25 to 52 have weight too
        // but lie above N.
        weights += n > 10 && n < 21 ? '0' : '4';
    }
    Write(Path("weights"), weights);
    const Outcome got =
        Wheel({"-k", "5", "--match", "2", "--weights", Path("weights"), "-n", "24", "--odds"});
    ASSERT_EQ(got.status, kExitOk) << got.err;
    const std::regex form("(0[1-9]|10|2[1-4])( (0[1-9]|10|2[1-4])){4}");
    for (const std::string& line : LinesOf(got.out))
        EXPECT_TRUE(std::regex_match(line, form)) << line;
    const std::vector<std::string> err = LinesOf(got.err);
    // One summary line, the odds title, the column heads, then a row each for 5, 4, 3 and "2 or
    // more" matches.
    ASSERT_EQ(err.size(), 1u + 1 + 1 + 4);
    EXPECT_TRUE(
        err[0].ends_with("of 5 from 14 numbers: whenever 2 of the drawn balls are among "
                         "them, a line holds 2 (checked over all 91 cases)"))
        << err[0];
    EXPECT_EQ(err[1], "Odds in one draw of 5 from 24:");
    EXPECT_TRUE(err[2].starts_with("a line holds  this wheel")) << err[2];
    EXPECT_TRUE(err[3].starts_with("5 ")) << err[3];
    EXPECT_TRUE(err[6].starts_with("2 or more ")) << err[6];
}

TEST_F(WheelCommandTest, IfDefaultsToMatch) {
    const Outcome plain = Wheel({"-k", "5", "--match", "3", "--numbers", "1-9"});
    const Outcome same = Wheel({"-k", "5", "--match", "3", "--if", "3", "--numbers", "1-9"});
    const Outcome more = Wheel({"-k", "5", "--match", "3", "--if", "5", "--numbers", "1-9"});
    EXPECT_EQ(plain.out, same.out);
    EXPECT_EQ(plain.err, same.err);
    // Asking for 3 matches only when 5 drawn balls are among the numbers demands less than asking
    // for them when 3 are, so fewer lines do. The cases checked are then the 126 ways to choose 5
    // of 9.
    EXPECT_LT(LinesOf(more.out).size(), LinesOf(plain.out).size());
    EXPECT_TRUE(more.err.find("whenever 5 of the drawn balls are among them, a line holds 3 "
                              "(checked over all 126 cases)") != std::string::npos)
        << more.err;
}

}  // namespace
}  // namespace ballwise::cli
