// The display of errors that escape a handler: its text, its box, and that the program goes on.
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QObject>
#include <stdexcept>
#include <vector>

#include "Error.h"
#include "FormFixture.h"

namespace {

// Follows an error from its throw to the box the user sees: the text gets a closing period if its
// last character calls for one, then goes into a message box. RunHandler and the application's
// event delivery both end the exception, so the code after them still runs. The window tests have
// message boxes recorded in SetUp, cause one error each, and then read the box from shown.
TEST(WithClosingPeriod, AddedWhenTheLastCharacterSortsAfterThePeriod) {
    struct Row {
        const char* name;
        QString text;
        QString shown;
    };
    // The character codes decide: the period is 0x2E, so "/" (0x2F) gets one, while "!" (0x21),
    // ")" (0x29) and a space (0x20) do not.
    const std::vector<Row> rows{
        {"a file name", "Cannot open file /x/y.sa", "Cannot open file /x/y.sa."},
        {"a letter", "Stream read error", "Stream read error."},
        {"a digit", "code 7", "code 7."},
        {"a slash sorts after the period", "/x/", "/x/."},
        {"a period already", "Done.", "Done."},
        {"an exclamation mark sorts before", "Stop!", "Stop!"},
        {"a closing parenthesis sorts before", "(x)", "(x)"},
        {"a trailing space sorts before", "x ", "x "},
        {"a letter beyond ASCII", QString::fromUtf8("caf\u00e9"), QString::fromUtf8("caf\u00e9.")},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::WithClosingPeriod(row.text), row.shown);
    }
}

class ErrorDisplayTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        RecordMessageBoxes();
    }
};

TEST_F(ErrorDisplayTest, AnErrorIconAnOkButtonAndTheProgramsName) {
    ballwise::ShowError("Cannot open file /x/y.sa");
    // An ASSERT, because shown[0] on an empty list would be undefined.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Cannot open file /x/y.sa.");
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The title is the test program's own file name, with no folder and no caption text.
    EXPECT_EQ(shown[0].title,
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    // Two empty strings would also pass the comparison above.
    EXPECT_FALSE(shown[0].title.isEmpty());
}

TEST_F(ErrorDisplayTest, AHandlerEndsAtItsErrorAndTheNextOneRuns) {
    int steps = 0;
    ballwise::RunHandler([&] {
        ++steps;
        throw ballwise::BallwiseError("Stream write error");
        ++steps;
    });
    ballwise::RunHandler([&] { ++steps; });
    // One step before the throw and one in the second handler; 3 would mean the first ran on past
    // its error.
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Stream write error.");
}

class Thrower : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("thrown from an event");
        }
        return QObject::event(event);
    }
};

TEST_F(ErrorDisplayTest, TheEventLoopCatchesWhatEscapesAnEvent) {
    Thrower thrower;
    QEvent event(QEvent::User);
    // The exception leaves event() before it returns a value, and the event then counts as not
    // handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "thrown from an event.");
}

}  // namespace
