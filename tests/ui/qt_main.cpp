// GoogleTest's main for window tests: one application object for the whole executable, with
// the same look as the program, so that captions measure as they do for a user. The dialog
// hooks are strict, and settings go to a folder of the run's own: a dialog that a test did not
// answer fails that test instead of waiting for a user who is not there.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/Application.h"
#include "platform/DialogHooks.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time needs no display, and has none.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    ballwise::Application app(argc, argv);
    // Remembered folders go to a settings folder of the run's own, never the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ballwise::SetUpLook();
    ballwise::SetStrictDialogs([](const QString& dialog) {
        ADD_FAILURE() << "a dialog opened with no answer queued: " << dialog.toStdString();
    });
    return RUN_ALL_TESTS();
}
