// The window program's command line: what it asks for, what the built program answers without
// a display, and a start that loads a weight file as "Load" does.
#include "Startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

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
#include "FormFixture.h"
#include "WeightFile.h"
#include "platform/Application.h"

namespace {

using Action = ballwise::StartArguments::Action;

ballwise::StartArguments Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"ballwise"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ballwise::ParseStartArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(ParseStartArguments, OurOptionsQtsOptionsAndOneFile) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> qt;
        std::optional<std::string> file;
    };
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

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // -1 when the program did not exit by itself
};

// Runs the built program with no display at all: X11 is asked for and there is none, so
// whatever needs the toolkit fails.
Outcome RunWithoutDisplay(const std::string& args) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const QString err = dir.filePath("err");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" +
                                std::string(BALLWISE_PROGRAM) + "' " + args + " >'" +
                                out.toStdString() + "' 2>'" + err.toStdString() + "' </dev/null";
    const int raw = std::system(command.c_str());
    return {ballwise::test::ReadText(out.toStdString()),
            ballwise::test::ReadText(err.toStdString()), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

TEST(BallwiseProgram, HelpAndVersionNeedNoDisplay) {
    const Outcome help = RunWithoutDisplay("--help");
    EXPECT_EQ(help.out, ballwise::StartHelp());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);

    const Outcome version = RunWithoutDisplay("-platform xcb --version");
    EXPECT_EQ(version.out, "ballwise " BALLWISE_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

TEST(BallwiseProgram, TheManualPageNamesWhatTheHelpNames) {
    const std::set<std::string> names = ballwise::test::HelpNames(ballwise::StartHelp());
    for (const char* name : {"FILE", "--help", "--version", "--", "-platform"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    EXPECT_EQ(ballwise::test::ManPageNames(ballwise::test::ReadText(BALLWISE_MAN_PAGE)), names);
}

TEST(BallwiseProgram, UsageErrorsEndWithStatusTwoBeforeAnyWindow) {
    for (const char* args : {"--bogus", "a.sa b.sa", "-platform"}) {
        SCOPED_TRACE(args);
        const Outcome got = RunWithoutDisplay(args);
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.status, 2);
        EXPECT_TRUE(got.err.starts_with("ballwise: ")) << got.err;
        EXPECT_TRUE(got.err.ends_with("\nTry 'ballwise --help' for more information.\n"))
            << got.err;
    }
    EXPECT_EQ(RunWithoutDisplay("--bogus").err,
              "ballwise: unknown option '--bogus'\n"
              "Try 'ballwise --help' for more information.\n");
}

TEST(BallwiseProgram, QtsOwnOptionsReachQt) {
    // Qt itself refuses a platform it does not have, so it must have been given the option.
    const Outcome got = RunWithoutDisplay("-platform no-such-platform x.sa");
    EXPECT_NE(got.status, 0);
    EXPECT_NE(got.err.find("no-such-platform"), std::string::npos) << got.err;
    EXPECT_EQ(got.err.find("ballwise: "), std::string::npos) << got.err;
}

// A start with a file, in this process: the window is shown, the event loop runs, and the
// window is closed again once the start-up load had its turn.
class StartWithFile : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        RecordMessageBoxes();
    }

    // Returns the weights the window showed once the start had settled; then runs `then`
    // in the running program.
    std::vector<int> Start(const std::vector<std::string>& args,
                           const std::function<void(QWidget& frame)>& then = {}) {
        const ballwise::StartArguments arguments = Parse(args);
        EXPECT_EQ(arguments.action, Action::Run);
        std::vector<int> weights;
        const int status = ballwise::ShowMainWindow(arguments, [&](QWidget& frame) {
            // Queued after the start-up load, so it sees what the load left.
            QMetaObject::invokeMethod(
                &frame,
                [&] {
                    visible = frame.isVisible();
                    const auto& table = Form_Set->Weights();
                    weights.assign(table.begin(), table.end());
                    if (then) then(frame);
                    frame.close();
                },
                Qt::QueuedConnection);
        });
        EXPECT_EQ(status, 0);
        return weights;
    }

    QTemporaryDir dir;
    bool visible = false;
};

TEST_F(StartWithFile, LoadsTheFileAsLoadDoes) {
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
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const std::vector<int> weights = Start({"missing.sa"});
    QDir::setCurrent(cwd);

    EXPECT_EQ(weights, std::vector<int>(52, 1));
    EXPECT_TRUE(visible);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[0].title, ballwise::ApplicationTitle());
}

// A name is bytes: one that is no UTF-8 loads from the command line, is saved again through
// the dialog (whose answer has U+FFFD for its bytes, as a desktop's dialog gives it through
// Qt), and is shown with escapes.
TEST_F(StartWithFile, ANameThatIsNoUtf8LoadsAndSaves) {
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    const std::string name = folder + "/\xFF.sa";
    ballwise::WeightArray stepped{};
    for (int n = 1; n <= ballwise::kNumbers; ++n) stepped[n - 1] = static_cast<std::uint8_t>(n);
    ballwise::SaveToFile(name, stepped);
    const QString shownName = dir.filePath("\\xFF.sa");

    boxAnswer = QMessageBox::Yes;
    const std::vector<int> weights = Start({name}, [&](QWidget& frame) {
        frame.findChild<QPushButton*>(QStringLiteral("Button_zero"))->click();
        ballwise::TFileDialog::AnswerNextWith(QString(QChar::ReplacementCharacter) + ".sa");
        frame.findChild<QPushButton*>(QStringLiteral("Button_save"))->click();
    });
    EXPECT_EQ(weights, std::vector<int>(stepped.begin(), stepped.end()));
    ASSERT_EQ(shown.size(), 1u) << "only the question before replacing the file";
    EXPECT_EQ(shown[0].text, shownName + " already exists.\nDo you want to replace it?");
    std::ostringstream saved;
    saved << std::ifstream(name, std::ios::binary).rdbuf();
    EXPECT_EQ(saved.str(), ballwise::WeightFileText(ballwise::WeightArray{}));
    // Qt's own listing leaves out names that are no UTF-8.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1)
        << "no file of another name";

    // A name that cannot be loaded is shown with its bytes.
    shown.clear();
    Start({folder + "/missing\xE9.sa"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Cannot open file " + dir.filePath("missing\\xE9.sa") + ".");
}

}  // namespace
