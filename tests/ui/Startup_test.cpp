// The window program's command line: what it asks for, and a start that loads a weight file
// as "Load" does.
#include "Startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../ManPage.h"
#include "StartupFixture.h"
#include "WeightFile.h"
#include "platform/Application.h"

namespace {

TEST(ParseStartArguments, OurOptionsQtsOptionsAndOneFile) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> qt;
        std::optional<std::string> file;
    };
    // The expected Qt arguments begin with the program's name, as an argv does. An option that
    // takes a value consumes the next argument whatever it looks like, so "-qwindowtitle --help"
    // runs the program and shows no help, and after "--" even "-platform" is a file.
    const std::vector<Row> rows{
        {"nothing", {}, Action::Run, {"ballwise"}, std::nullopt},
        {"a file", {"x.sa"}, Action::Run, {"ballwise"}, "x.sa"},
        {"help", {"--help"}, Action::Help, {"ballwise"}, std::nullopt},
        {"short help wins over what follows", {"-h", "--bogus"}, Action::Help, {"ballwise"}, {}},
        {"version", {"x.sa", "--version"}, Action::Version, {"ballwise"}, std::nullopt},
        {"qt options with values, around the file",
         {"-platform", "offscreen", "x.sa", "--display", ":3", "-reverse"},
         Action::Run,
         {"ballwise", "-platform", "offscreen", "--display", ":3", "-reverse"},
         "x.sa"},
        {"a value that looks like an option is still the value",
         {"-qwindowtitle", "--help"},
         Action::Run,
         {"ballwise", "-qwindowtitle", "--help"},
         std::nullopt},
        {"joined qt option", {"-style=fusion"}, Action::Run, {"ballwise", "-style=fusion"}, {}},
        {"after -- a name is a file, never an option",
         {"--", "-platform"},
         Action::Run,
         {"ballwise"},
         "-platform"},
        {"a lone dash is a file name", {"-"}, Action::Run, {"ballwise"}, "-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ballwise::StartArguments got = Parse(row.args);
        EXPECT_EQ(got.action, row.action);
        // For Help and Version the qt and file columns are not compared, so "x.sa --version" may
        // list no file. The error is checked for every row: "-h --bogus" must not complain of the
        // second option.
        if (row.action == Action::Run) {
            EXPECT_EQ(got.qtArguments, row.qt);
            EXPECT_EQ(got.file, row.file);
        }
        EXPECT_EQ(got.error, "");
    }
}

TEST(ParseStartArguments, UsageErrorsSayWhatWasWrong) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string error;
    };
    // The names before and after "--" count towards the same limit of one file, so both rows with
    // a.sa and b.sa give the same words. "-platform" fails here because it comes last, with
    // nothing after it to be its value.
    const std::vector<Row> rows{
        {"unknown long option", {"--bogus"}, "unknown option '--bogus'"},
        {"unknown short option", {"x.sa", "-x"}, "unknown option '-x'"},
        {"two files", {"a.sa", "b.sa"}, "only one FILE can be loaded, not 2: 'a.sa', 'b.sa'"},
        {"a second file after --",
         {"a.sa", "--", "b.sa"},
         "only one FILE can be loaded, not 2: 'a.sa', 'b.sa'"},
        {"qt option without its value", {"-platform"}, "option '-platform' needs a value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ballwise::StartArguments got = Parse(row.args);
        EXPECT_EQ(got.action, Action::UsageError);
        EXPECT_EQ(got.error, row.error);
    }
}

TEST(BallwiseProgram, TheManualPageNamesWhatTheHelpNames) {
    const std::set<std::string> names = ballwise::test::HelpNames(ballwise::StartHelp());
    // These names are looked for first because two empty sets would also be equal, and the
    // comparison with the manual page below would then pass without having read anything.
    for (const char* name : {"FILE", "--help", "--version", "--", "-platform"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    EXPECT_EQ(ballwise::test::ManPageNames(ballwise::test::ReadText(BALLWISE_MAN_PAGE)), names);
}

TEST_F(StartWithFile, LoadsTheFileAsLoadDoes) {
    // The weights run from 1 to 52 by number, unlike the start weights, which are all 1, so a load
    // that did nothing shows.
    ballwise::WeightArray stepped{};
    for (int n = 1; n <= ballwise::kNumbers; ++n) stepped[n - 1] = static_cast<std::uint8_t>(n);
    const QString path = dir.filePath("stepped.sa");
    ballwise::SaveToFile(QFile::encodeName(path).toStdString(), stepped);

    EXPECT_EQ(Start({path.toStdString()}), std::vector<int>(stepped.begin(), stepped.end()));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(shown.empty());
}

TEST_F(StartWithFile, AFileThatCannotBeLoadedShowsTheLoadErrorAndKeepsTheStartWeights) {
    // Relative, as a shell passes it: the message names the file in full.
    const QString missing = dir.filePath("missing.sa");
    // The current directory belongs to the whole process, so it is put back right after the start;
    // otherwise later tests would run in a temporary directory that is removed with this fixture.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const std::vector<int> weights = Start({"missing.sa"});
    QDir::setCurrent(cwd);

    // The failed load leaves the 52 start weights of 1 as they were, and the window still opens.
    EXPECT_EQ(weights, std::vector<int>(52, 1));
    EXPECT_TRUE(visible);
    // An ASSERT, since the lines below index shown[0]. The expected text is built from the full
    // path, though only "missing.sa" was passed.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[0].title, ballwise::ApplicationTitle());
}

}  // namespace
