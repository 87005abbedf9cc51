// The built window program on a POSIX system, started through the shell with no display,
// and a name of bytes that are no UTF-8 from its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../ManPage.h"
#include "StartupFixture.h"
#include "WeightFile.h"
#include "platform/FileDialogs.h"

namespace {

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
