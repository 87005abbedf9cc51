// Runs the built ballwise-cli through the shell and checks stdout, stderr and the exit
// status apart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../ManPage.h"

namespace {

namespace fs = std::filesystem;
using ballwise::test::ReadText;

struct Outcome {
    std::string out;
    std::string err;
    // Stays -1 unless a run sets it. Exit statuses lie within 0..255, so -1 can match none of the
    // values the tests expect.
    int status = -1;
};

// Wraps the text in single quotes, inside which a POSIX shell takes each character as it stands. A
// single quote has to close the quotes, appear escaped and open them again: it's becomes
// 'it'\''s'. Empty text becomes '', which still counts as an argument. The result may itself be
// quoted again, as the tests with nested shells do.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'') {
            quoted.append("'\\''");
        } else {
            quoted.push_back(c);
        }
    }
    quoted.push_back('\'');
    return quoted;
}

void WriteAll(const fs::path& path, const std::string& text) {
    // Binary mode keeps line ends such as \r\n as the test wrote them. The stream is a temporary
    // that closes at the end of this statement, so the text is in the file before a program is
    // started on it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// A newline at the end of the text adds no entry, but an empty line does. Output that closes with
// a blank line therefore counts one more than its visible lines, which several sizes below rely
// on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The 52 weights as a weight file: the given numbers at weight, every other 0.
std::string WeightFile(std::initializer_list<int> numbers, int weight = 1) {
    std::vector<int> weights(52, 0);
    // Number n sits at index n - 1, and the index is not checked, so the numbers must lie within
    // 1..52. An empty list gives 52 zeros, a file with no number in use.
    for (int n : numbers) weights[n - 1] = weight;
    std::string text;
    for (int w : weights) {
        // Spaces go between the weights and no newline follows the last one. The weights command
        // prints the same text with a newline added.
        if (!text.empty()) text.push_back(' ');
        text.append(std::to_string(w));
    }
    return text;
}

// Gives each test a folder of its own and runs the built program there through the shell. Run
// keeps what the program wrote in files named stdout and stderr in that folder, so a test should
// not use those two names for its own data.
class BallwiseCli : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process number and the test's name together keep tests apart when several test
        // processes run at once and share the temporary folder.
        dir_ = fs::temp_directory_path() /
               ("ballwise-cli-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File(const std::string& name) const { return dir_ / name; }

    // stdoutTo names a file for stdout instead of the one read back, e.g. /dev/full.
    Outcome Run(const std::vector<std::string>& args, const std::string& stdoutTo = "") const {
        // Builds one shell line: the program, the quoted arguments, then the redirections. Stdin
        // comes from /dev/null, so a command that reads it meets the end at once instead of
        // waiting at a terminal. std::system returns when the shell has ended, so both files are
        // complete when they are read back. The next call overwrites them, which is why the text
        // is copied into the Outcome.
        std::string command = Quoted(BALLWISE_CLI);
        for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
        const fs::path out = dir_ / "stdout";
        const fs::path err = dir_ / "stderr";
        command.append(" >").append(Quoted(stdoutTo.empty() ? out.string() : stdoutTo));
        command.append(" 2>").append(Quoted(err.string())).append(" </dev/null");
        const int raw = std::system(command.c_str());
        Outcome outcome;
        // std::system gives a wait status, not an exit status. Only after a normal exit does
        // WEXITSTATUS mean anything, and other endings become -1.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // With stdoutTo given, the output went elsewhere and the file named stdout may still hold
        // an earlier run's text, so out is left empty.
        outcome.out = stdoutTo.empty() ? ReadText(out) : "";
        outcome.err = ReadText(err);
        return outcome;
    }

    // Set in SetUp and removed with all it holds in TearDown. File names paths inside it without
    // creating them.
    fs::path dir_;
};

TEST_F(BallwiseCli, VersionNamesTheProgramAndTheProjectsVersion) {
    const Outcome got = Run({"--version"});
    // BALLWISE_VERSION is a string literal set by the build and joined to its neighbours by the
    // compiler, so the test follows the project's version without an edit.
    EXPECT_EQ(got.out, "ballwise-cli " BALLWISE_VERSION "\n");
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
}

// The page has a section for each command the help lists, and each section
// names what that command's --help names: an option added without its words on the page
// fails here. --help itself is the page's one section of options for them all.
TEST_F(BallwiseCli, TheManualPageHasASectionForEachCommand) {
    const std::string page = ReadText(BALLWISE_MAN_PAGE);
    const Outcome help = Run({"--help"});
    ASSERT_EQ(help.status, 0);
    std::vector<std::string> commands;
    std::set<std::string> options;
    // The program's help lists commands and options alike. A leading dash tells them apart, and
    // each group is compared with its own part of the page.
    for (const std::string& name : ballwise::test::HelpNames(help.out)) {
        if (name.starts_with("-")) {
            options.insert(name);
        } else {
            commands.push_back(name);
        }
    }
    const std::set<std::string> listed(commands.begin(), commands.end());
    const std::vector<std::string> sections = ballwise::test::ManPageSubsections(page, "COMMANDS");
    // Compared as sets, so the page may order its sections differently from the help, but a name
    // missing on either side fails.
    EXPECT_EQ(std::set<std::string>(sections.begin(), sections.end()), listed);
    EXPECT_GE(listed.size(), 9u) << "so that an empty reading cannot pass";
    EXPECT_EQ(ballwise::test::ManPageNames(ballwise::test::ManPageSection(page, ".SH OPTIONS")),
              options);
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const Outcome own = Run({command, "--help"});
        ASSERT_EQ(own.status, 0);
        std::set<std::string> names = ballwise::test::HelpNames(own.out);
        // erase on a set returns how many elements it removed, 1 or 0 for each name. A sum of 2
        // proves that the command's help lists both spellings, and takes them out before the
        // comparison below, since the page describes them under OPTIONS and not in each command's
        // section.
        EXPECT_EQ(names.erase("--help") + names.erase("-h"), 2u);
        EXPECT_FALSE(names.empty());
        EXPECT_EQ(
            ballwise::test::ManPageNames(ballwise::test::ManPageSection(page, ".SS " + command)),
            names);
    }
}

// Each example runs in a folder of its own holding the files the examples name, as a user's
// folder would; the lines of one example run in order, so a file one line writes is there for
// the next. Only the status is checked: an example that names a wrong option or a file the
// page's reader could not have fails.
TEST_F(BallwiseCli, EveryExampleOfTheManualPageRuns) {
    const std::string page = ReadText(BALLWISE_MAN_PAGE);
    EXPECT_EQ(ballwise::test::ManPageRunOns(page), std::vector<std::string>{})
        << "text that runs on from an example, with no paragraph break before it";
    const std::vector<std::vector<std::string>> examples = ballwise::test::ManPageExamples(page);
    ASSERT_FALSE(examples.empty());
    // The folder of the built program comes first in PATH, so the plain name ballwise-cli in an
    // example means this build and not an installed one. The rest of PATH stays behind it for the
    // other tools an example may use. getenv returns null when PATH is unset, and a string cannot
    // be made from that.
    const std::string path = fs::path(BALLWISE_CLI).parent_path().string() + ":" +
                             (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const fs::path folder = File("example" + std::to_string(i + 1));
        // The copy creates the folder and fills it afresh for each example, so a file written by
        // one example cannot help a later one to pass.
        fs::copy(BALLWISE_EXAMPLE_FILES, folder, fs::copy_options::recursive);
        ASSERT_FALSE(examples[i].empty()) << "example " << i + 1 << " holds no command";
        for (const std::string& command : examples[i]) {
            SCOPED_TRACE(command);
            EXPECT_TRUE(command.starts_with("ballwise-cli ")) << "an example of another program";
            // pipefail makes a pipeline fail when any of its programs fails. Without it, an
            // example such as a failing ballwise-cli piped into another tool would report the last
            // tool's status alone. The example is quoted as one argument, so the inner bash sees
            // it as the page shows it, while the redirections outside cover all it runs.
            const std::string script = "cd " + Quoted(folder.string()) +
                                       " && PATH=" + Quoted(path) + " bash -o pipefail -c " +
                                       Quoted(command) + " >/dev/null 2>" +
                                       Quoted(File("stderr").string()) + " </dev/null";
            const int raw = std::system(script.c_str());
            const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            EXPECT_EQ(status, 0) << ReadText(File("stderr"));
        }
    }
}

// The files the package ships to try the commands on are what the page says they are.
TEST_F(BallwiseCli, ThePackagedExamplesAreReadAsThePageSays) {
    const std::string examples = BALLWISE_PACKAGED_EXAMPLES;
    const Outcome draws = Run({"history", examples + "/results.csv", "--draws"});
    EXPECT_EQ(draws.status, 0);
    const std::vector<std::string> lines = Lines(draws.out);
    EXPECT_EQ(lines.size(), 40u);
    EXPECT_NE(draws.err.find("40 draws from "), std::string::npos) << draws.err;
    EXPECT_NE(draws.err.find("6 balls a draw from fields 2 to 7, numbers 1..49"), std::string::npos)
        << draws.err;
    // Each line starts with its date as YYYY-MM-DD, so the order of the text is also the order of
    // time.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << "oldest first, by date";

    const Outcome hill = Run({"weights", "--weights", examples + "/hill.sa"});
    EXPECT_EQ(hill.status, 0);
    // The command prints the 52 weights in its own form plus a newline. Equality therefore asks
    // that the shipped file is already in that form, with single spaces and no newline at its end.
    EXPECT_EQ(hill.out, ReadText(examples + "/hill.sa") + "\n");
}

TEST_F(BallwiseCli, DrawReplaysAWeightFileAtAClockReading) {
    WriteAll(File("ten.sa"), WeightFile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const Outcome got = Run({"draw", "--weights", File("ten.sa").string(), "-k", "6", "-n", "45",
                             "--as-line", "--at", "12:34:56.789"});
    // The first line is the drawn order. The groups take six at a time from it and are sorted for
    // print: 08 01 05 03 07 02 gives the first. Four numbers remain, 10 04 09 06, and the second
    // group is filled up from the start of the order with 08 and 01. The fixed clock reading makes
    // the draw repeatable, and the count of numbers in use goes to stderr.
    EXPECT_EQ(got.out,
              "08 01 05 03 07 02 10 04 09 06\n\n01 02 03 05 07 08 \n01 04 06 08 09 10 \n\n");
    EXPECT_EQ(got.err, "Numbers in use: 10\n");
    EXPECT_EQ(got.status, 0);
}

TEST_F(BallwiseCli, CombosReplayWithAndWithoutSorting) {
    struct Row {
        const char* name;
        std::vector<std::string> flags;
        const char* out;
    };
    // Both rows draw the same four pairs, as the clock reading is the same. Sorting changes the
    // order of the lines alone: the numbers within a line ascend in both, and the order line on
    // top stays as drawn.
    const Row rows[] = {
        {"sorted by default", {}, "05 07 03 01 06 04 02\n\n02 03\n02 05\n02 06\n03 05\n\n"},
        {"in the order drawn",
         {"--no-sort"},
         "05 07 03 01 06 04 02\n\n02 05\n03 05\n02 03\n02 06\n\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"combos", "-k", "2",         "-n",   "7",
                                      "-c",     "4",  "--as-line", "--at", "12:34:56.789"};
        args.insert(args.end(), row.flags.begin(), row.flags.end());
        const Outcome got = Run(args);
        EXPECT_EQ(got.out, row.out);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.status, 0);
    }
}

TEST_F(BallwiseCli, DefaultsAreTheWindowsStartUpValues) {
    const Outcome draw = Run({"draw", "--at", "08:00:00.001"});
    EXPECT_EQ(draw.out, Run({"draw", "-k", "6", "-n", "45", "--at", "08:00:00.001"}).out);
    // 45 numbers in groups of six need eight groups, the last one filled up by three numbers from
    // the start of the order. The blank line that closes the output is the ninth.
    EXPECT_EQ(Lines(draw.out).size(), 9u) << "eight groups of six and the closing line";
    EXPECT_EQ(draw.err, "Numbers in use: 45\n");
    EXPECT_EQ(draw.status, 0);

    const Outcome combos = Run({"combos", "--at", "08:00:00.001"});
    EXPECT_EQ(combos.out,
              Run({"combos", "-k", "6", "-n", "45", "-c", "10", "--at", "08:00:00.001"}).out);
    const std::vector<std::string> lines = Lines(combos.out);
    // Ten combinations and the closing blank line.
    ASSERT_EQ(lines.size(), 11u);
    // Six numbers of two digits and five spaces make 17 characters, with no space at the end,
    // unlike the groups that draw writes.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i].size(), 17u) << lines[i];
    // The last line is left out because it is empty, and empty text sorts before any other.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end() - 1));
    EXPECT_EQ(combos.status, 0);

    // A leading zero is still decimal: 010 is ten, not octal eight.
    EXPECT_EQ(Run({"draw", "-n", "010", "--at", "08:00:00.001"}).out,
              Run({"draw", "-n", "10", "--at", "08:00:00.001"}).out);
    // Shows that 8 and 10 differ at this clock reading. Without that, the equality above could
    // hold even if 010 were read as octal.
    EXPECT_NE(Run({"draw", "-n", "8", "--at", "08:00:00.001"}).out,
              Run({"draw", "-n", "10", "--at", "08:00:00.001"}).out);
}

TEST_F(BallwiseCli, TooFewNumbersExitOne) {
    // Three numbers have weight and each row asks for K 4, so both commands must refuse. The
    // status is 1, which the tests keep apart from the 2 of usage and file errors.
    WriteAll(File("three.sa"), WeightFile({4, 9, 17}, 100));
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* out;
        const char* err;
    };
    const Row rows[] = {
        {"draw with fewer than K",
         {"draw", "-k", "4", "--as-line", "--at", "01:02:03.004"},
         nullptr,
         "Error: not enough numbers with probability more then zero!\n"},
        {"combos with fewer than K, so that lines > file keeps the error out",
         {"combos", "-k", "4"},
         "",
         "Error - not enough numbers\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--weights", File("three.sa").string()});
        const Outcome got = Run(args);
        if (row.out) {
            EXPECT_EQ(got.out, row.out);
        }
        EXPECT_EQ(got.err, row.err);
        EXPECT_EQ(got.status, 1);
    }
    // The draw still writes its order line, its empty line and the closing one.
    const Outcome draw = Run({"draw", "-k", "4", "--as-line", "--weights",
                              File("three.sa").string(), "--at", "01:02:03.004"});
    const std::vector<std::string> lines = Lines(draw.out);
    ASSERT_EQ(lines.size(), 3u);
    // The three numbers in use, two digits each with two spaces between, make 8 characters
    // whatever order they are drawn in.
    EXPECT_EQ(lines[0].size(), 8u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
}

// Each class of usage error, in each command where it shows: one sentence of ours after the
// program's name, then the pointer to the help of the command being read; never the usage.
TEST_F(BallwiseCli, UsageErrorsAreOneLineInOurWords) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* sentence;
        const char* help;  // the command whose help the error points at, "" for the program's
    };
    // The test writes none of the files named here, such as h.csv. The rows expect the usage
    // sentence and not a file error, so a bad command line has to be refused before any file is
    // opened. Where a name is close enough to a known one the sentence adds a suggestion, as for
    // --nosort, and otherwise it ends without one, as for --colour.
    const Row rows[] = {
        {"K out of range",
         {"draw", "-k", "8"},
         "-k takes a whole number from 2 to 7, not '8'",
         "draw"},
        {"K not a whole number",
         {"combos", "-k", "6.5"},
         "-k takes a whole number from 2 to 7, not '6.5'",
         "combos"},
        {"N in hexadecimal",
         {"draw", "-n", "0x10"},
         "-n takes a whole number from 7 to 52, not '0x10'",
         "draw"},
        {"C beyond the list",
         {"combos", "-c", "201"},
         "-c takes a whole number from 1 to 200, not '201'",
         "combos"},
        {"a history game beyond 52",
         {"history", "h.csv", "-n", "53"},
         "-n takes a whole number from 7 to 52, not '53'",
         "history"},
        {"no last draws",
         {"check", "l.txt", "h.csv", "--last", "0"},
         "--last takes a whole number from 1 to 100000, not '0'",
         "check"},
        {"no tests",
         {"backtest", "h.csv", "--tests", "0"},
         "--tests takes a whole number from 1 to 999999999, not '0'",
         "backtest"},
        {"malformed clock reading",
         {"draw", "--at", "12:34:56.78"},
         "--at takes a UTC clock reading HH:MM:SS.mmm, not '12:34:56.78'",
         "draw"},
        {"unknown preset",
         {"weights", "sideways"},
         "PRESET takes zero, one, hundred, invert, step-up, step-down or random, not 'sideways'",
         "weights"},
        {"a mode that is none",
         {"history", "h.csv", "--mode", "warm"},
         "--mode takes hot, cold or overdue, not 'warm'",
         "history"},
        {"a column range backwards",
         {"history", "h.csv", "--columns", "3-2"},
         "--columns takes fields A-B within 1..1000, not '3-2'",
         "history"},
        {"an option of another command", {"draw", "-c", "5"}, "draw has no option '-c'", "draw"},
        {"a clock reading for the chances, which draw nothing",
         {"chances", "--at", "12:34:56.789"},
         "chances has no option '--at'",
         "chances"},
        {"a misspelt option",
         {"combos", "--nosort"},
         "combos has no option '--nosort'; did you mean '--no-sort'?",
         "combos"},
        {"an option before the command", {"--colour"}, "unknown option '--colour'", ""},
        {"a value missing", {"draw", "-k"}, "-k needs a value, K", "draw"},
        {"a file name missing", {"history", "--out"}, "--out needs a value, FILE", "history"},
        {"an argument too many",
         {"draw", "extra"},
         "draw takes no more arguments: 'extra'",
         "draw"},
        {"a history without its file", {"history"}, "history needs FILE", "history"},
        {"check without its draws", {"check", "l.txt"}, "check needs FILE", "check"},
        {"a table and a file at once",
         {"history", "h.csv", "--tsv", "--out", "w.sa"},
         "--tsv and --out cannot be given together",
         "history"},
        {"a mode and a weight file",
         {"backtest", "h.csv", "--mode", "cold", "--weights", "w.sa"},
         "--mode and --weights cannot be given together",
         "backtest"},
        {"a shell without completions",
         {"completions", "tcsh"},
         "SHELL takes bash, zsh or fish, not 'tcsh'",
         "completions"},
        {"completions for no shell", {"completions"}, "completions needs SHELL", "completions"},
        {"no command", {}, "no command given", ""},
        {"a command misspelt",
         {"histroy", "h.csv"},
         "'histroy' is not a command; did you mean 'history'?",
         ""},
        {"a command two letters off",
         {"drew", "-k", "6"},
         "'drew' is not a command; did you mean 'draw'?",
         ""},
        {"a word that names no command", {"bogus", "-k", "6"}, "'bogus' is not a command", ""},
        {"help on no command",
         {"help", "chanses"},
         "'chanses' is not a command; did you mean 'chances'?",
         "help"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome got = Run(row.args);
        // The space belongs to the command, so that an empty help gives 'ballwise-cli --help' with
        // a single space, and "draw" gives 'ballwise-cli draw --help'.
        const std::string help = *row.help ? std::string(" ") + row.help : "";
        // The whole of stderr is compared, so one more line, such as a printed usage, fails the
        // row.
        EXPECT_EQ(got.err, std::string("ballwise-cli: ") + row.sentence + "\nTry 'ballwise-cli" +
                               help + " --help'.\n");
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.status, 2);
    }
}

// Each command's help is its own: its usage, a sentence, its options with its own defaults.
TEST_F(BallwiseCli, EachCommandHasItsOwnHelp) {
    struct Row {
        const char* command;
        const char* usage;  // the usage's first line
        std::vector<std::string> holds;
        std::vector<std::string> lacks;
    };
    // The lacks lists matter as much as holds: they catch an option or a default that one
    // command's help takes over from another. history, backtest and check must not speak of
    // "default 45", because their N comes from the highest ball read.
    const Row rows[] = {
        {"draw",
         "usage: ballwise-cli draw [--weights FILE] [--at HH:MM:SS.mmm] [-k K] [-n N]",
         {"Every number in use once", "  -n N ", "7..52, default 45", "--as-line"},
         {"--no-sort", "--tsv", "-c C", "highest ball read"}},
        {"combos",
         "usage: ballwise-cli combos [--weights FILE] [--at HH:MM:SS.mmm] [-k K] [-n N]",
         {"  --no-sort ", "1..200, default 10"},
         {"FILE  a file of past draws"}},
        {"weights",
         "usage: ballwise-cli weights [--weights FILE] [--at HH:MM:SS.mmm] [--out FILE]",
         {"  PRESET ...", "step-down"},
         {"-k K"}},
        {"chances",
         "usage: ballwise-cli chances [--weights FILE] [-k K] [-n N] [-c C] [--tsv]",
         {"exact chance"},
         {"--at"}},
        {"history",
         "usage: ballwise-cli history FILE [-k K] [-n N] [--mode hot|cold|overdue]",
         {"[--tsv | --out FILE | --draws]", "7..52, default the highest ball read",
          "  --columns A-B "},
         {"default 45", "--no-sort", "--tests"}},
        {"backtest",
         "usage: ballwise-cli backtest FILE [-k K] [-n N]",
         {"[--mode hot|cold|overdue | --weights FILE]", "  --tests T ", "default 100"},
         {"default 45", "--draws"}},
        {"check",
         "usage: ballwise-cli check LINES FILE [-k K] [-n N] [--last M] [--newest-first]",
         {"  LINES ", "7..52, default the highest ball read"},
         {"default 45", "--mode"}},
        {"help", "usage: ballwise-cli help [COMMAND]", {"  COMMAND "}, {"-k K"}},
        {"completions", "usage: ballwise-cli completions SHELL", {"bash, zsh or fish"}, {"-k K"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const Outcome got = Run({row.command, "--help"});
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.err, "");
        // at throws when there is no line at all, which fails the test with a message instead of
        // reading past the end of an empty vector.
        EXPECT_EQ(Lines(got.out).at(0), row.usage);
        EXPECT_NE(got.out.find("\n  -h, --help "), std::string::npos);
        // A description that goes on below is one text.
        const std::string help = std::regex_replace(got.out, std::regex("\n {3,}"), " ");
        for (const std::string& text : row.holds)
            EXPECT_NE(help.find(text), std::string::npos) << text;
        for (const std::string& text : row.lacks)
            EXPECT_EQ(help.find(text), std::string::npos) << text;
        EXPECT_EQ(Run({"help", row.command}).out, got.out) << "help COMMAND is COMMAND --help";
    }
    // The program's help must be the same kind of page by either way of asking: it lists the
    // commands and leaves their options to their own help.
    for (const Outcome& got : {Run({"--help"}), Run({"help"})}) {
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(Lines(got.out).at(0), "usage: ballwise-cli COMMAND [OPTION ...]");
        for (const char* command : {"\n  draw ", "\n  check ", "\n  help ", "\n  --version "})
            EXPECT_NE(got.out.find(command), std::string::npos) << command;
        EXPECT_EQ(got.out.find("--weights"), std::string::npos) << "a command's option";
    }
}

TEST_F(BallwiseCli, FileErrorsShowTheWindowsText) {
    const std::string missing = File("missing.sa").string();
    const std::string unwritable = File("no-such-dir/out.sa").string();
    const std::string example = File("example.txt").string();
    WriteAll(example, "1 2 3 4 5 6\n");
    // A header and draw numbers of three digits: lines, but no balls.
    const std::string noDraws = File("no-draws.csv").string();
    WriteAll(noDraws, "Draw,Ball 1,Ball 2\n101\n102\n");
    // A game beyond the numbers weighed, 5 from 1..69.
    const std::string bigGame = File("big-game.csv").string();
    WriteAll(bigGame, "Date,Numbers\n2024-01-05,4 19 33 47 49\n2024-01-02,1 2 3 4 69\n");
    // One byte more than a history may hold; sparse, so it costs no disk.
    const std::string tooLarge = File("too-large.txt").string();
    WriteAll(tooLarge, "1 2 3\n");
    // The limit is 16 MiB, 16,777,216 bytes, and the file gets 16,777,217. It begins with a valid
    // line of numbers, so its size has to be what is refused.
    fs::resize_file(tooLarge, (std::uintmax_t{16} << 20) + 1);
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    // Each message names the path and then the reason. The row for /dev/full differs because that
    // device opens without trouble and fails at the write, so the message speaks of the stream and
    // gives no path. The two rows on the big game read the same file: without -n the limit is the
    // 52 numbers weighed, and with -n 45 the message names that option instead.
    const Row rows[] = {
        {"draw from a missing file",
         {"draw", "--weights", missing},
         "Cannot open file " + missing + ": No such file or directory"},
        {"weights from a missing file",
         {"weights", "--weights", missing},
         "Cannot open file " + missing + ": No such file or directory"},
        {"saving into a missing folder",
         {"weights", "--out", unwritable},
         "Cannot create file " + unwritable + ": No such file or directory"},
        {"chances from a missing file",
         {"chances", "--weights", missing},
         "Cannot open file " + missing + ": No such file or directory"},
        {"saving over a read-only file",
         {"weights", "--out", File("locked.sa").string()},
         "Cannot create file " + File("locked.sa").string() + ": The file is read-only"},
        {"saving onto a folder",
         {"weights", "--out", dir_.string()},
         "Cannot create file " + dir_.string() + ": Not a regular file"},
        {"saving into a full device",
         {"weights", "--out", "/dev/full"},
         "Stream write error: No space left on device"},
        {"a history from a missing file",
         {"history", missing},
         "Cannot open file " + missing + ": No such file or directory"},
        {"a history without draws", {"history", noDraws}, "No draws of 6 balls in " + noDraws},
        {"a history beyond the numbers weighed",
         {"history", bigGame, "-k", "5"},
         bigGame + " holds balls up to 69; Ballwise weighs the numbers 1 to 52"},
        {"a history beyond the game named",
         {"history", bigGame, "-k", "5", "-n", "45"},
         bigGame + " holds balls up to 69, above -n 45"},
        {"a history that is too large",
         {"history", tooLarge},
         "File too large for a draw history: " + tooLarge},
        {"a history's weights saved into a missing folder",
         {"history", example, "--out", unwritable},
         "Cannot create file " + unwritable + ": No such file or directory"},
    };
    // The rows hold only the path of this file, so it may be written after them, but it must exist
    // before they run. The permissions come last, since without the owner's write bit an ordinary
    // user could not fill the file.
    WriteAll(File("locked.sa"), "7 7 7");
    fs::permissions(File("locked.sa"), fs::perms::owner_read | fs::perms::group_read);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome got = Run(row.args);
        // The comparison is exact, so the failed saves of history must not print their summary of
        // the draws either. The error is the one line on stderr.
        EXPECT_EQ(got.err, "ballwise-cli: " + row.err + "\n");
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.status, 2);
    }
}

TEST_F(BallwiseCli, WeightsApplyPresetsInOrderAndSave) {
    // The reader's own worked file: skipped tokens keep the weights they had.
    WriteAll(File("tokens.sa"), "5 $64 x  +7 300");
    const Outcome loaded = Run({"weights", "--weights", File("tokens.sa").string()});
    std::string expected = "5 100 1 1 7 44";
    // The file has six places, the empty one included, so the numbers from 7 on keep their start
    // weight.
    for (int n = 7; n <= 52; ++n) expected += " 1";
    EXPECT_EQ(loaded.out, expected + "\n");
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(loaded.status, 0);

    // zero then invert is every weight 100; the order of presets matters.
    EXPECT_EQ(Run({"weights", "zero", "invert"}).out, Run({"weights", "hundred"}).out);
    // The other way round, zero comes last and wipes out what invert made, so the result cannot be
    // all 100.
    EXPECT_NE(Run({"weights", "invert", "zero"}).out, Run({"weights", "hundred"}).out);

    const Outcome saved = Run({"weights", "step-up", "--out", File("up.sa").string()});
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(saved.status, 0);
    const std::string printed = Run({"weights", "step-up"}).out;
    // The saved file has no newline at its end and the printed line has one. This equality fixes
    // that difference, which other tests make up for by adding or cutting one character.
    EXPECT_EQ(ReadText(File("up.sa")) + "\n", printed);
    EXPECT_EQ(Run({"weights", "--weights", File("up.sa").string()}).out, printed);

    const Outcome random = Run({"weights", "random", "--at", "12:34:56.789"});
    // The start weights are all 1 already, so the preset one before random changes nothing. The
    // line below moves the clock by a millisecond and expects other weights, which shows that --at
    // reaches the random preset.
    EXPECT_EQ(random.out, Run({"weights", "one", "random", "--at", "12:34:56.789"}).out);
    EXPECT_NE(random.out, Run({"weights", "random", "--at", "12:34:56.790"}).out);
}

TEST_F(BallwiseCli, ChancesOfEachNumberInUse) {
    // Weights 1, 2 and 3, two of them: a number is left out when it comes last, which
    // summing the orders gives as 7/12, 4/15 and 3/20. Number 9 stands above N.
    std::string mixed = "1 2 3";
    for (int n = 4; n <= 52; ++n) mixed += n == 9 ? " 50" : " 0";
    WriteAll(File("mixed.sa"), mixed);
    // N is 7, so number 9 and its weight of 50 must stay out of the sum. The shares are then parts
    // of 6: 1/6, 2/6 and 3/6.
    const std::vector<std::string> mixedArgs{
        "chances", "--weights", File("mixed.sa").string(), "-k", "2", "-n", "7", "-c", "10"};
    std::string startUp = "number\tweight\tshare\tchance\texpected\n";
    // With equal weights the share is 1/45, 2.22%, and the chance to be among six numbers is 6/45,
    // 13.33%. Over the default ten combinations that makes 1.33 expected appearances.
    for (int n = 1; n <= 45; ++n) startUp += std::to_string(n) + "\t1\t2.22\t13.33\t1.33\n";

    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // For number 3 the orders that leave it last are 1, 2, 3 with 1/6 x 2/5 and 2, 1, 3 with 2/6 x
    // 1/4. They add to 3/20, so its chance is 85.00%, and ten combinations hold it 8.50 times on
    // average. The tab-separated form carries the same figures without the percent signs.
    const Row rows[] = {
        {"tab-separated",
         {"--tsv"},
         "number\tweight\tshare\tchance\texpected\n"
         "1\t1\t16.67\t41.67\t4.17\n"
         "2\t2\t33.33\t73.33\t7.33\n"
         "3\t3\t50.00\t85.00\t8.50\n"},
        {"aligned for people",
         {},
         "number  weight   share  chance  expected\n"
         "     1       1  16.67%  41.67%      4.17\n"
         "     2       2  33.33%  73.33%      7.33\n"
         "     3       3  50.00%  85.00%      8.50\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = mixedArgs;
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        EXPECT_EQ(got.out, row.out);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.status, 0);
    }

    // The start-up table at the window's start-up K, N and C: 6 of 45 equal weights.
    const Outcome defaults = Run({"chances", "--tsv"});
    EXPECT_EQ(defaults.out, startUp);
    EXPECT_EQ(defaults.status, 0);
}

TEST_F(BallwiseCli, ChancesNeedKNumbersInUse) {
    WriteAll(File("three.sa"), WeightFile({4, 9, 17}, 100));
    WriteAll(File("none.sa"), WeightFile({}));
    struct Row {
        const char* name;
        std::vector<std::string> args;
    };
    const Row rows[] = {
        {"three in use, K 4", {"-k", "4", "--weights", File("three.sa").string()}},
        {"three in use, K 4, tab-separated",
         {"-k", "4", "--tsv", "--weights", File("three.sa").string()}},
        {"none in use", {"-k", "2", "--weights", File("none.sa").string()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"chances"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        // Nothing may reach stdout before the refusal, not even the heads of the table, so a
        // script that stores the output ends up with an empty file.
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, "Error - not enough numbers\n");
        EXPECT_EQ(got.status, 1);
    }
    // Three numbers for K 3 is the least that works. Each of them is then certain to be in every
    // combination: a chance of 100.00 and ten appearances in ten.
    const Outcome enough =
        Run({"chances", "-k", "3", "--tsv", "--weights", File("three.sa").string()});
    EXPECT_EQ(enough.out,
              "number\tweight\tshare\tchance\texpected\n"
              "4\t100\t33.33\t100.00\t10.00\n"
              "9\t100\t33.33\t100.00\t10.00\n"
              "17\t100\t33.33\t100.00\t10.00\n");
    EXPECT_EQ(enough.status, 0);
}

TEST_F(BallwiseCli, HistoryWeighsTheLastDrawsOfAFile) {
    // The worked example, oldest first, as a user keeps it.
    WriteAll(File("plain.txt"), "1 2 3\n2 3 4\n3 4 5\n");
    // The same draws as a lottery publishes them: newest first by date, with a bonus ball
    // (9) in the last column and a header.
    WriteAll(File("dated.csv"),
             "Draw Date,Ball 1,Ball 2,Ball 3,Bonus\r\n"
             "2024-01-12,3,4,5,9\r\n"
             "2024-01-08,2,3,4,9\r\n"
             "2024-01-05,1,2,3,9\r\n");
    // Takes the weights of the first numbers and pads with zeros to 52, which is what numbers
    // above N must weigh. The parameter is a copy, so the padding does not touch the row's own
    // list.
    const auto weights = [](std::vector<int> firsts) {
        firsts.resize(52, 0);
        std::string text;
        for (const int w : firsts) {
            if (!text.empty()) text.push_back(' ');
            text.append(std::to_string(w));
        }
        return text + "\n";
    };
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const std::string plain = File("plain.txt").string();
    const std::string dated = File("dated.csv").string();
    // The balls 1 to 5 were drawn 1, 2, 3, 2 and 1 times. Hot scales these to the highest count,
    // 33 67 100 67 33. Cold turns them round between the highest and the lowest count, 100 50 1 50
    // 100. Overdue goes by the draws since a number last came: 2, 1, 0, 0 and 0 give 100 50 1 1 1.
    // A number within 1..N weighs at least 1, so it stays in use.
    const Row rows[] = {
        {"hot by default",
         {plain, "-k", "3"},
         weights({33, 67, 100, 67, 33}),
         "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..5, all used\n"},
        {"cold", {plain, "-k", "3", "--mode", "cold"}, weights({100, 50, 1, 50, 100}), ""},
        {"overdue", {plain, "-k", "3", "--mode", "overdue"}, weights({100, 50, 1, 1, 1}), ""},
        {"the last two draws",
         {plain, "-k", "3", "--last", "2"},
         weights({1, 50, 100, 100, 50}),
         "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..5, last 2 used\n"},
        {"more last draws than the file has",
         {plain, "-k", "3", "--last", "100000"},
         weights({33, 67, 100, 67, 33}),
         "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..5, all used\n"},
        {"the game named: numbers never drawn weigh too",
         {plain, "-k", "3", "-n", "7"},
         weights({33, 67, 100, 67, 33, 1, 1}),
         "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..7, all used\n"},
        {"the file's first draw as its newest",
         {plain, "-k", "3", "--newest-first", "--mode", "overdue"},
         weights({1, 1, 1, 50, 100}),
         ""},
        {"dated newest first, the bonus left out as the ball after the balls",
         {dated, "-k", "3", "--mode", "overdue"},
         weights({100, 50, 1, 1, 1}),
         "3 draws from 2024-01-05 to 2024-01-12, dates as YYYY-MM-DD, 3 balls a draw from fields 2 "
         "to 4, numbers 1..5, all used, skipped 1 line "
         "without 3 balls (line 1); lines hold 4 balls a draw (fields 2 to 5); read 3 of them: "
         "try 4 balls a draw\n"},
        {"the dates give the order whatever the user says",
         {dated, "-k", "3", "--columns", "2-4", "--mode", "overdue", "--newest-first"},
         weights({100, 50, 1, 1, 1}),
         ""},
        {"columns that leave out the first ball",
         {dated, "-k", "3", "--columns", "3-5", "--last", "1"},
         weights({1, 1, 1, 100, 100, 1, 1, 1, 100}),
         "3 draws from 2024-01-05 to 2024-01-12, dates as YYYY-MM-DD, 3 balls a draw from fields 3 "
         "to 5, numbers 1..9, last 1 used, skipped 1 line "
         "without 3 balls (line 1)\n"},
        {"a table of every number",
         {plain, "-k", "3", "--tsv", "--last", "2"},
         [] {
             // Built in place by a lambda that is called at once, because the 47 rows from 6 to 52
             // are alike. Over the last two draws number 1 was not drawn, so its gap is 2, the
             // number of draws used. Numbers above N show the same gap but weigh 0 in all three
             // modes.
             std::string table =
                 "number\tdrawn\tgap\thot\tcold\toverdue\n"
                 "1\t0\t2\t1\t100\t100\n"
                 "2\t1\t1\t50\t50\t50\n"
                 "3\t2\t0\t100\t1\t1\n"
                 "4\t2\t0\t100\t1\t1\n"
                 "5\t1\t0\t50\t50\t1\n";
             for (int n = 6; n <= 52; ++n) table += std::to_string(n) + "\t0\t2\t0\t0\t0\n";
             return table;
         }(),
         "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..5, last 2 used\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"history"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        EXPECT_EQ(got.out, row.out);
        // An empty err in a row means that stderr is not compared there, not that it must be
        // empty: these runs print a summary of the file as well.
        if (!row.err.empty()) {
            EXPECT_EQ(got.err, row.err);
        }
        EXPECT_EQ(got.status, 0);
    }
}

// The draws as read, so that a new file can be checked: the order comes from the dates,
// whatever the file's order, and a draw without a date has an empty first field.
TEST_F(BallwiseCli, HistoryDrawsShowWhatWasRead) {
    WriteAll(File("dated.csv"),
             "Date;Ball 1;Ball 2;Ball 3\n"
             "2024-01-12;5;3;4\n"
             "2024-01-08;4;2;3\n"
             "2024-01-05;3;2;1\n");
    WriteAll(File("plain.txt"), "7 1 2\n3 4 5\n");
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // The balls of a draw are printed in ascending order whatever the file's order: 7 1 2 becomes
    // 1 2 7. --last counts from the newest date, so in the dated file it drops the last line,
    // which holds the oldest draw.
    const Row rows[] = {
        {"newest first by date, read oldest first",
         {File("dated.csv").string(), "-k", "3"},
         "2024-01-05\t1\t2\t3\n2024-01-08\t2\t3\t4\n2024-01-12\t3\t4\t5\n"},
        {"the last two",
         {File("dated.csv").string(), "-k", "3", "--last", "2"},
         "2024-01-08\t2\t3\t4\n2024-01-12\t3\t4\t5\n"},
        {"without dates", {File("plain.txt").string(), "-k", "3"}, "\t1\t2\t7\n\t3\t4\t5\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"history", "--draws"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        EXPECT_EQ(got.out, row.out);
        EXPECT_EQ(got.status, 0);
    }
}

TEST_F(BallwiseCli, HistorySavesWhatItPrintsForTheOtherCommands) {
    WriteAll(File("results.csv"), "1,2,3\n2,3,4\n3,4,5\n");
    const std::string results = File("results.csv").string();
    // The printed weights are the yardstick for the rest of the test: the saved file, and what the
    // weights command reads back from it, must give the same text.
    const std::string printed = Run({"history", results, "-k", "3", "--mode", "cold"}).out;

    const Outcome saved =
        Run({"history", results, "-k", "3", "--mode", "cold", "--out", File("cold.sa").string()});
    EXPECT_EQ(saved.out, "");
    // With --out the weights leave stdout empty, but the summary still goes to stderr, so a person
    // who saves a file sees how it was read.
    EXPECT_EQ(saved.err,
              "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..5, all used\n");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(ballwise::test::ReadText(File("cold.sa")) + "\n", printed);
    // The pipeline of the README: the saved weights drive the draws.
    EXPECT_EQ(Run({"weights", "--weights", File("cold.sa").string()}).out, printed);
    const Outcome combos = Run({"combos", "--weights", File("cold.sa").string(), "-k", "2", "-n",
                                "7", "-c", "3", "--at", "12:34:56.789"});
    EXPECT_EQ(combos.status, 0);
    // Three combinations and the closing blank line.
    EXPECT_EQ(Lines(combos.out).size(), 4u);

    // A script may save to a stream as well as to a file.
    const Outcome toStream = Run({"history", results, "-k", "3", "--out", "/dev/null"});
    EXPECT_EQ(toStream.err,
              "3 draws, no dates, 3 balls a draw from fields 1 to 3, numbers 1..5, all used\n");
    EXPECT_EQ(toStream.status, 0);
}

// Four draws of two from 1..4, small enough to work out by hand: before draw 4 the numbers
// were drawn 3, 1, 1 and 1 times, so hot weights are 100, 33, 33, 33, and so on.
TEST_F(BallwiseCli, BacktestWeighsEachDrawByTheDrawsBeforeIt) {
    WriteAll(File("four.txt"), "1 2\n1 3\n1 4\n2 3\n");
    // The two balls of a day are taken modulo 7 with an offset of 3, so they always differ and lie
    // within 1..7. Day 1 gives 4 and 7. The dates rise with the days, so the draw numbers 11 and
    // 12 in the output belong to the 11th and the 12th.
    WriteAll(File("twelve.csv"), [] {
        std::string text = "Date,Ball 1,Ball 2\n";
        for (int day = 1; day <= 12; ++day)
            text += "2024-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "," +
                    std::to_string(day * 3 % 7 + 1) + "," + std::to_string((day * 3 + 3) % 7 + 1) +
                    "\n";
        return text;
    }());
    // Seven equal weights of 40 have the same effect as uniform picks, so the expected difference
    // is exactly zero and its interval has no width.
    WriteAll(File("even.sa"), WeightFile({1, 2, 3, 4, 5, 6, 7}, 40));
    const std::string four = File("four.txt").string();
    const std::string twelve = File("twelve.csv").string();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    // The first draw has none before it, so four draws give at most three tests, even when
    // 999999999 are asked for. For draw 3, {1,4}, the weights are 100, 50, 50 and 1. Number 1 is
    // then in a pair with a chance of about 0.829 and number 4 with about 0.013, together 0.8427.
    // Uniform picks of 2 from 4 match 2 x 2 / 4 = 1 on average.
    const Row rows[] = {
        {"hot weights, too few draws to judge",
         {four, "-k", "2", "--tests", "999999999"},
         "Tested on the last 3 of 4 draws, 2 from 4: hot weights from all draws before each\n"
         "Matched per combination: 0.880 with these weights, 1.000 with uniform picks\n"
         "Difference: -0.120: too few tested draws to judge\n",
         ""},
        // The pair chances by hand: with weights 100, 100, 1, 1, numbers 1 and 3 make
        // 0.98...+0.0098... of draw 2.
        {"each tested draw for scripts",
         {four, "-k", "2", "--tsv"},
         "draw\tdate\tmatched\tuniform\n"
         "2\t\t1.0000\t1.0000\n"
         "3\t\t0.8427\t1.0000\n"
         "4\t\t0.7985\t1.0000\n",
         "Tested on the last 3 of 4 draws, 2 from 4: hot weights from all draws before each\n"
         "Matched per combination: 0.880 with these weights, 1.000 with uniform picks\n"
         "Difference: -0.120: too few tested draws to judge\n"},
        // Even weights are uniform picks: 2 x 2 / 7 each, whatever the draws.
        {"a weight file of even weights",
         {twelve, "-k", "2", "-n", "7", "--weights", File("even.sa").string()},
         "Tested on the last 11 of 12 draws, 2 from 7: the weights of " + File("even.sa").string() +
             "\n"
             "Matched per combination: 0.571 with these weights, 0.571 with uniform picks\n"
             "Difference: +0.000 (95% interval +0.000 to +0.000): no better than uniform picks\n",
         ""},
        {"dated draws for scripts",
         {twelve, "-k", "2", "-n", "7", "--weights", File("even.sa").string(), "--tests", "2",
          "--tsv"},
         "draw\tdate\tmatched\tuniform\n"
         "11\t2024-03-11\t0.5714\t0.5714\n"
         "12\t2024-03-12\t0.5714\t0.5714\n",
         "Tested on the last 2 of 12 draws, 2 from 7: the weights of " + File("even.sa").string() +
             "\n"
             "Matched per combination: 0.571 with these weights, 0.571 with uniform picks\n"
             "Difference: +0.000: too few tested draws to judge\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"backtest"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        // The summary is the result itself in the plain form and goes to stdout. With --tsv the
        // table takes its place there and the same three lines move to stderr, so a script reads
        // the table alone.
        EXPECT_EQ(got.out, row.out);
        EXPECT_EQ(got.err, row.err);
        EXPECT_EQ(got.status, 0);
    }
}

TEST_F(BallwiseCli, BacktestRefusals) {
    WriteAll(File("one.txt"), "1 2\n");
    WriteAll(File("empty.txt"), "");
    WriteAll(File("four.txt"), "1 2 5\n1 3 6\n1 4 7\n2 3 8\n");
    WriteAll(File("two.sa"), WeightFile({1, 2}));
    const std::string four = File("four.txt").string();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;  // its start
        int status;
    };
    // The first two rows keep apart a file with no draw at all and one whose single draw has
    // nothing before it to weigh. The last has draws enough but two numbers in use for K 3, and
    // gets the status 1 that the other commands give for too few numbers.
    const Row rows[] = {
        {"one draw",
         {File("one.txt").string(), "-k", "2"},
         "",
         "ballwise-cli: Too few draws to test in " + File("one.txt").string() + "\n",
         2},
        {"no draws",
         {File("empty.txt").string(), "-k", "2"},
         "",
         "ballwise-cli: No draws of 2 balls in " + File("empty.txt").string() + "\n",
         2},
        {"fewer numbers in use than K",
         {four, "-k", "3", "--weights", File("two.sa").string()},
         "",
         "Error - not enough numbers\n",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"backtest"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        EXPECT_EQ(got.out, row.out);
        // Compares as many characters as the row gives, so text after them would not fail it.
        EXPECT_EQ(got.err.substr(0, row.err.size()), row.err);
        EXPECT_EQ(got.status, row.status);
    }
}

TEST_F(BallwiseCli, CheckCountsHowLinesMatchedPastDraws) {
    WriteAll(File("draws.csv"),
             "2024-01-01,1,2,3\n"
             "2024-01-04,4,5,6\n"
             "2024-01-08,1,2,7\n"
             "2024-01-11,2,5,7\n"
             "2024-01-15,3,6,7\n");
    WriteAll(File("plain.txt"), "1 2 3\n4 5 6\n1 2 7\n2 5 7\n3 6 7\n");
    // As combos writes them, with the drawn order of --as-line and a blank line, and a line
    // of a person's own.
    WriteAll(File("lines.txt"), "03 07 01 02 06 05 04\n\n01 02 07\n04 05 06\n7,1,4\n1 2 8\n");
    const std::string lines = File("lines.txt").string();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const Row rows[] = {
        {"dated draws",
         {lines, File("draws.csv").string(), "-k", "3"},
         "                           times matched\n"
         "line      best match       0  1  2  3\n"
         "01 02 07  3 on 2024-01-08  1  1  2  1\n"
         "04 05 06  3 on 2024-01-04  2  2  0  1\n"
         "01 04 07  2 on 2024-01-08  0  4  1  0\n",
         "Checked 3 lines against 5 draws; passed over 2 non-blank lines without 3 different "
         "numbers of 1..7\n"},
        {"undated draws by their place, only the last two",
         {lines, File("plain.txt").string(), "-k", "3", "--last", "2"},
         "                       times matched\n"
         "line      best match   0  1  2  3\n"
         "01 02 07  2 in draw 4  0  1  1  0\n"
         "04 05 06  1 in draw 5  0  2  0  0\n"
         "01 04 07  1 in draw 5  0  2  0  0\n",
         "Checked 3 lines against the last 2 of 5 draws; passed over 2 non-blank lines without 3 "
         "different numbers of 1..7\n"},
        {"for scripts",
         {lines, File("draws.csv").string(), "-k", "3", "--tsv"},
         "line\tnumbers\tbest\t0\t1\t2\t3\n"
         "1\t1 2 7\t3\t1\t1\t2\t1\n"
         "2\t4 5 6\t3\t2\t2\t0\t1\n"
         "3\t1 4 7\t2\t0\t4\t1\t0\n",
         "Checked 3 lines against 5 draws; passed over 2 non-blank lines without 3 different "
         "numbers of 1..7\n"},
        // With N 8, the last line is one to check as well.
        {"numbers 1 to N",
         {lines, File("draws.csv").string(), "-k", "3", "-n", "8", "--tsv", "--last", "1"},
         "line\tnumbers\tbest\t0\t1\t2\t3\n"
         "1\t1 2 7\t1\t0\t1\t0\t0\n"
         "2\t4 5 6\t1\t0\t1\t0\t0\n"
         "3\t1 4 7\t1\t0\t1\t0\t0\n"
         "4\t1 2 8\t0\t1\t0\t0\t0\n",
         "Checked 4 lines against the last 1 of 5 draws; passed over 1 non-blank line without 3 "
         "different numbers of 1..8\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"check"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome got = Run(args);
        EXPECT_EQ(got.out, row.out);
        EXPECT_EQ(got.err, row.err);
        EXPECT_EQ(got.status, 0);
    }

    // The list of lines is missing here while the draw file exists, so the error must name the
    // first of the two files.
    const Outcome missing =
        Run({"check", File("none.txt").string(), File("draws.csv").string(), "-k", "3"});
    EXPECT_EQ(missing.err, "ballwise-cli: Cannot open file " + File("none.txt").string() +
                               ": No such file or directory\n");
    EXPECT_EQ(missing.status, 2);
}

TEST_F(BallwiseCli, FailedOutputIsNoSuccess) {
    // /dev/full accepts being opened and fails each write with a full device. Long output and
    // short help text are both tried, since text this short may sit in a buffer until the
    // program's end, where a failure still has to reach the exit status.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"combos", "-c", "200", "--at", "12:34:56.789"},
          std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE(args.front());
        const Outcome got = Run(args, "/dev/full");
        EXPECT_EQ(got.status, 2);
        EXPECT_EQ(got.err, "ballwise-cli: Stream write error\n");
    }
}

// Runs a shell line and gives its stdout; stderr goes to the test's own file.
std::string Shell(const std::string& line, int& status) {
    // popen hands its line to sh. The inner bash is there for what plain sh need not have:
    // PIPESTATUS, arrays and here-strings. Quoting the whole line keeps sh from expanding any of
    // it first.
    const std::string command = "bash -c " + Quoted(line);
    std::string out;
    // status is left as the caller set it when popen fails, which is why the callers start it at
    // -1.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        // pclose waits for the shell and gives its wait status. It comes after the output was read
        // to its end, as closing earlier could cut off a program that is still writing.
        const int raw = ::pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return out;
}

// The bash completion as a user meets it: a partial command line in COMP_WORDS, the word
// being typed last, and what the completion offers for it. The folder holds two files.
TEST_F(BallwiseCli, TheBashCompletionOffersWhatEachCommandTakes) {
    const Outcome script = Run({"completions", "bash"});
    ASSERT_EQ(script.status, 0);
    WriteAll(File("ballwise-cli.bash"), script.out);
    fs::create_directories(File("folder"));
    WriteAll(File("folder/results.csv"), "1 2 3 4 5 6\n");
    WriteAll(File("folder/played.txt"), "1 2 3 4 5 6\n");
    struct Row {
        const char* line;
        const char* offers;
    };
    // The rows go from command names to options, option values and files. A value must not be
    // taken for an argument: in the check row, -k 6 stands between the two files and the second
    // file is still the one offered. draw --no offers nothing, because --no-sort belongs to
    // combos, and draw -k offers nothing, because any whole number may follow.
    const Row rows[] = {
        {"ballwise-cli hi", "history"},
        {"ballwise-cli c", "combos chances check completions"},
        {"ballwise-cli history re", "results.csv"},
        {"ballwise-cli history results.csv --mo", "--mode"},
        {"ballwise-cli history results.csv --mode ", "hot cold overdue"},
        {"ballwise-cli history results.csv --mode cold --d", "--draws"},
        {"ballwise-cli backtest results.csv --weights p", "played.txt"},
        {"ballwise-cli check played.txt -k 6 r", "results.csv"},
        {"ballwise-cli check played.txt results.csv --",
         "--last --newest-first --columns --tsv --help"},
        {"ballwise-cli weights zero step", "step-up step-down"},
        {"ballwise-cli draw -k ", ""},
        {"ballwise-cli draw --no", ""},
        {"ballwise-cli help hist", "history"},
        {"ballwise-cli completions ", "bash zsh fish"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // read splits the line into words but drops the space at its end, so a line that ends in
        // one gets an empty word added: the word about to be typed. COMP_CWORD is the index of the
        // last word. For "ballwise-cli draw -k " the words are ballwise-cli, draw, -k and an empty
        // one, and the index is 3. The cd comes first so that file names are offered from the
        // small folder.
        const std::string run =
            "cd " + Quoted(File("folder").string()) + " && source " +
            Quoted(File("ballwise-cli.bash").string()) + " && read -ra COMP_WORDS <<<" +
            Quoted(row.line) + " && " +
            (std::string(row.line).ends_with(" ") ? "COMP_WORDS+=('') && " : "") +
            "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && { _ballwise_cli; echo \"${COMPREPLY[*]}\"; }";
        int status = -1;
        // echo joins the offers with spaces and ends the line, so no offers at all still give one
        // newline.
        EXPECT_EQ(Shell(run, status), std::string(row.offers) + "\n");
        EXPECT_EQ(status, 0);
    }
}

// The other shells' scripts read as their shells read them; fish answers a partial line
// without a terminal, so it shows what it offers too.
TEST_F(BallwiseCli, TheZshAndFishCompletionsAreTheirShells) {
    for (const char* shell : {"zsh", "fish"}) {
        const Outcome script = Run({"completions", shell});
        ASSERT_EQ(script.status, 0);
        WriteAll(File(std::string("completion.") + shell), script.out);
    }
    int status = -1;
    // zsh -n reads the script without running it, so this checks its syntax and not what it
    // offers.
    Shell("zsh -n " + Quoted(File("completion.zsh").string()), status);
    EXPECT_EQ(status, 0) << "zsh cannot parse its script";
    // Three layers of quotes nest here: the path within the fish script, the script as fish's
    // argument, and the whole line for bash. The space before the closing quote of the second
    // request matters, as it asks for the value after --mode and not for options that begin with
    // it. fish puts a tab and a description behind an offer, and cut keeps what stands before the
    // tab.
    const std::string offers =
        Shell("fish -c " +
                  Quoted("source " + Quoted(File("completion.fish").string()) +
                         "; complete -C'ballwise-cli hist'; complete -C'ballwise-cli "
                         "history x.csv --mode '") +
                  " | cut -f1",
              status);
    EXPECT_EQ(offers, "history\ncold\nhot\noverdue\n");
    EXPECT_EQ(status, 0);
}

TEST_F(BallwiseCli, OutputGoesToPipesAndFifos) {
    const std::string cli = Quoted(BALLWISE_CLI);
    const std::string err = Quoted(File("err").string());
    const std::string text = Run({"weights", "step-up"}).out;
    int status = -1;

    // The last character of the printed text is its newline, which --out does not write, so it is
    // cut off before the comparison.
    EXPECT_EQ(Shell(cli + " weights step-up --out /dev/stdout 2>" + err + " | cat", status),
              text.substr(0, text.size() - 1));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadText(File("err")), "");

    // A reader that is there before the program opens the FIFO gets the text.
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0644), 0);
    // Opening a FIFO for reading without O_NONBLOCK would wait for a writer, and the writer starts
    // only after this line, so the test would hang. With the flag the open succeeds at once.
    const int reader = ::open(File("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Run returns after the program has ended, and nobody reads meanwhile. That works because 52
    // short weights fit into the FIFO's buffer and stay there while the reader's end is open.
    const Outcome toFifo = Run({"weights", "step-up", "--out", File("fifo").string()});
    EXPECT_EQ(toFifo.status, 0);
    EXPECT_EQ(toFifo.err, "");
    std::string got(4096, '\0');
    // read returns -1 on failure, which as a size would be enormous. Taking at least 0 turns a
    // failure into empty text, and the comparison below then reports it.
    got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(reader, got.data(), 4096))));
    ::close(reader);
    EXPECT_EQ(got, text.substr(0, text.size() - 1));

    // Nobody reads: refused at once instead of waiting for a reader.
    const Outcome alone = Run({"weights", "--out", File("fifo").string()});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, "ballwise-cli: Cannot create file " + File("fifo").string() +
                             ": No such device or address\n");

    // A reader that leaves ends the program quietly, as with any command-line tool.
    const std::string ended =
        Shell(cli + " combos -c 200 2>" + err + " | true; echo ${PIPESTATUS[0]}", status);
    // true exits without reading. If the program writes after that, SIGPIPE ends it and bash
    // reports 128 + 13 = 141. If its output went into the pipe before true was gone, it ends with
    // 0. Which comes first is up to the scheduler, so both are accepted, but neither may leave a
    // message on stderr.
    EXPECT_TRUE(ended == "141\n" || ended == "0\n") << ended;
    EXPECT_EQ(ReadText(File("err")), "");
}

// A pipe is read for as long as it keeps sending; only a silence as long as the patience
// ends the read, with the file's name in the message. The rows run side by side.
TEST_F(BallwiseCli, SlowPipesAreReadWhileTheyKeepSending) {
    // The three balls of a line come from 1..10, 11..20 and 21..30, so no line holds a number
    // twice. The ten lines sent 0.3 s apart take about 3 s.
    std::ostringstream draws;
    for (int i = 1; i <= 10; ++i)
        draws << i * 3 % 10 + 1 << ',' << i * 7 % 10 + 11 << ',' << i * 3 % 10 + 21 << '\n';
    const std::string weights = WeightFile({3, 7, 11, 19, 23, 42}, 60);
    WriteAll(File("draws.txt"), draws.str());
    WriteAll(File("weights.sa"), weights);
    // The weight file's one line in ten pieces, each ending before a space.
    std::string pieces;
    // The text is 109 characters long, so a piece is 109 / 10 + 1 = 11 characters and ten pieces
    // cover it, the last with 10. Each is quoted because it contains spaces that the shell loop
    // must pass on unchanged.
    for (std::size_t at = 0, size = weights.size() / 10 + 1; at < weights.size(); at += size) {
        pieces.append(" ").append(Quoted(weights.substr(at, size)));
    }
    const std::string cli = Quoted(BALLWISE_CLI);
    struct Row {
        const char* name;
        std::string line;
        Outcome expected;
    };
    // The first two rows expect just what the same data gives when read from a file, including
    // stderr. They take longer in all than the 2 s of patience, with gaps of 0.3 s, so a limit on
    // the whole read would fail them. The third sends nothing for 3.5 s and must be given up. The
    // direct runs happen while this array is built, before any pipe is started.
    const Row rows[] = {
        {"history, a line every 300 ms for 3 s",
         "while IFS= read -r line; do printf '%s\\n' \"$line\"; sleep 0.3; done <" +
             Quoted(File("draws.txt").string()) + " | " + cli + " history /dev/stdin -k 3",
         Run({"history", File("draws.txt").string(), "-k", "3"})},
        {"weights, a piece every 300 ms for 3 s",
         "for piece in" + pieces + "; do printf '%s' \"$piece\"; sleep 0.3; done | " + cli +
             " weights --weights /dev/stdin",
         Run({"weights", "--weights", File("weights.sa").string()})},
        {"history, silent for longer than the patience",
         "(sleep 3.5; cat " + Quoted(File("draws.txt").string()) + ") | " + cli +
             " history /dev/stdin",
         {"", "ballwise-cli: Stream read error: /dev/stdin: No data arrived for 2 s\n", 2}},
    };
    std::vector<FILE*> pipes;
    // All pipelines are started before any of them is read, so their waits overlap and the test
    // takes about as long as the slowest row. Each has an err file of its own, since a shared one
    // would mix their messages.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string err = Quoted(File("err" + std::to_string(i)).string());
        pipes.push_back(::popen(("bash -c " + Quoted(rows[i].line) + " 2>" + err).c_str(), "r"));
        ASSERT_NE(pipes.back(), nullptr);
    }
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        std::string out;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipes[i])) out += buffer;
        const int raw = ::pclose(pipes[i]);
        // Without pipefail, bash ends with the status of the last program in the pipeline, which
        // is ballwise-cli in each row.
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, rows[i].expected.status);
        EXPECT_EQ(out, rows[i].expected.out);
        EXPECT_EQ(ReadText(File("err" + std::to_string(i))), rows[i].expected.err);
    }
}

// Refusals that only another user meets, in a child without the superuser's rights.
TEST_F(BallwiseCli, PermissionDeniedHasItsReason) {
    // Permission bits do not hold back the superuser, and only the superuser may switch to another
    // user. The test therefore has to start as root and is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to drop to another user";
    WriteAll(File("private.sa"), "7 7 7");
    fs::permissions(File("private.sa"), fs::perms::owner_read | fs::perms::owner_write);
    // The folder is opened to everyone so that the other user can reach the file in it. Otherwise
    // the folder could cause the refusal and the file's own permissions would go untested.
    fs::permissions(dir_, fs::perms::all);
    int status = -1;
    const std::string err = Quoted(File("err").string());
    // User and group 65534 own nothing here, and clearing the extra groups removes rights that
    // root's groups might still lend. The err file is opened by the shell before setpriv drops to
    // the other user.
    Shell("setpriv --reuid=65534 --regid=65534 --clear-groups " + Quoted(BALLWISE_CLI) +
              " weights --weights " + Quoted(File("private.sa").string()) + " 2>" + err,
          status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(ReadText(File("err")), "ballwise-cli: Cannot open file " +
                                         File("private.sa").string() + ": Permission denied\n");
}

}  // namespace

// Stands after the unnamed namespace has closed, yet can still use BallwiseCli and its helpers,
// because names from an unnamed namespace are visible in the rest of the same source file.
TEST_F(BallwiseCli, WheelWritesLinesOutAndItsSummaryAndRefusalsToErrors) {
    const Outcome got =
        Run({"wheel", "-k", "6", "--match", "3", "--numbers", "1-12", "--effort", "20000000"});
    EXPECT_EQ(got.status, 0);
    // One line of output for each line of the wheel: 15, with no closing blank line as combos
    // writes.
    EXPECT_EQ(Lines(got.out).size(), 15u);
    EXPECT_EQ(Lines(got.out)[0].size(), std::string("01 02 03 04 05 06").size());
    EXPECT_EQ(got.err,
              "15 lines of 6 from 12 numbers: whenever 3 of the drawn balls are among them, a "
              "line holds 3 (checked over all 220 cases)\n");

    // Six numbers are too few for lines of 6, where a wheel takes seven or more. The command line
    // itself is well formed, so the refusal is a single line without the pointer to the help that
    // usage errors add.
    const Outcome refused = Run({"wheel", "-k", "6", "--match", "3", "--numbers", "1-6"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(Lines(refused.err).size(), 1u);

    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* mentions;
    };
    // These are errors in the command line itself. Only the name of the option at fault has to
    // appear in the message, so the wording stays free, while status 2 and an empty stdout are
    // fixed.
    const Row usage[] = {
        {"no K", {"wheel", "--match", "3", "--numbers", "1-12"}, "-k"},
        {"K not a whole number", {"wheel", "-k", "six", "--match", "3"}, "-k"},
        {"both lists",
         {"wheel", "-k", "6", "--match", "3", "--numbers", "1-9", "--weights", "w"},
         "--numbers"},
        {"an effort in words",
         {"wheel", "-k", "6", "--match", "3", "--effort", "much"},
         "--effort"},
    };
    for (const Row& row : usage) {
        SCOPED_TRACE(row.name);
        const Outcome error = Run(row.args);
        EXPECT_EQ(error.status, 2);
        EXPECT_EQ(error.out, "");
        EXPECT_NE(error.err.find(row.mentions), std::string::npos) << error.err;
    }
}
