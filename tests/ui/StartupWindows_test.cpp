// The window program on Windows: its arguments come from the UTF-16 command line, a name
// beyond Latin-1 given there loads, and the built program's words for the command line reach
// the pipes it was started with, though it is a window program with no console.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "WeightFile.h"
#include "platform/CommandLine.h"
#include "platform/FileNames.h"

namespace {

TEST(CommandLineArguments, SplitAsWindowsSplitsThemAndGivenAsUtf8) {
    struct Row {
        const char* name;
        const wchar_t* line;
        std::vector<std::string> arguments;
    };
    // In the last row the raw text is "C:\\" with two backslashes before the closing quote: they
    // stand for one backslash, the quote still closes, and x is an argument of its own.
    // Backslashes not followed by a quote stay as they are. U+1F3B1 is a surrogate pair in UTF-16,
    // two wchar_t that must become one sequence of four bytes.
    const Row rows[] = {
        {"a quoted name with spaces",
         L"ballwise.exe \"C:\\my weights\\w.sa\"",
         {"ballwise.exe", "C:\\my weights\\w.sa"}},
        {"letters of two, three and four bytes in UTF-8",
         L"ballwise.exe C:\\l\u00E9\u20AC\U0001F3B1.sa",
         {"ballwise.exe", "C:\\l\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB1.sa"}},
        {"Qt's options and the end of ours",
         L"ballwise.exe -platform offscreen -- -w.sa",
         {"ballwise.exe", "-platform", "offscreen", "--", "-w.sa"}},
        {"backslashes before a quote", L"ballwise.exe \"C:\\\\\" x", {"ballwise.exe", "C:\\", "x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::CommandLineArguments(row.line), row.arguments);
    }
}

TEST_F(StartWithFile, ANameBeyondLatin1FromTheCommandLineLoads) {
    ballwise::WeightArray stepped{};
    // Each number gets itself as its weight, so weights left unloaded or moved by a place would
    // not compare equal.
    for (int n = 1; n <= ballwise::kNumbers; ++n) stepped[n - 1] = static_cast<std::uint8_t>(n);
    const QString path =
        dir.filePath(QString::fromUtf8("l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1.sa"));
    ballwise::SaveToFile(ballwise::NameBytes(path).toStdString(), stepped);
    // The name holds spaces, so without the quotes it would be split into several arguments.
    const std::wstring line =
        L"ballwise.exe \"" + QDir::toNativeSeparators(path).toStdWString() + L"\"";
    std::vector<std::string> arguments = ballwise::CommandLineArguments(line.c_str());
    ASSERT_EQ(arguments.size(), 2u);
    // The program's name is dropped because Parse, called by Start, puts its own in front; left
    // in, it would be taken for a file.
    arguments.erase(arguments.begin());

    EXPECT_EQ(Start(arguments), std::vector<int>(stepped.begin(), stepped.end()));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(shown.empty());
}

struct Outcome {
    QByteArray out;
    QByteArray err;
    int status = -1;  // -1 when the program did not end by itself
};

// A program that does not start, crashes or runs past 10 seconds gives empty texts and status -1,
// which none of the expectations accept. The wait after kill lets the process end before its
// QProcess is destroyed.
Outcome RunProgram(const QStringList& arguments) {
    QProcess program;
    program.start(QStringLiteral(BALLWISE_PROGRAM), arguments);
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.readAllStandardOutput(), program.readAllStandardError(), program.exitCode()};
}

TEST(BallwiseProgram, HelpVersionAndUsageErrorsReachItsPipes) {
    const Outcome help = RunProgram({"--help"});
    EXPECT_EQ(help.out.toStdString(), ballwise::StartHelp());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);

    const Outcome version = RunProgram({"--version"});
    // The comparison is of bytes, so the line must end in a bare newline and not in "\r\n".
    EXPECT_EQ(version.out, "ballwise " BALLWISE_VERSION "\n");
    EXPECT_EQ(version.status, 0);

    const Outcome bogus = RunProgram({"--bogus"});
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.err,
              "ballwise: unknown option '--bogus'\n"
              "Try 'ballwise --help' for more information.\n");
    EXPECT_EQ(bogus.status, 2);
}

}  // namespace
