// The remembered folder on Windows: kept in an INI file under the user's application data
// folder, never in the registry, and a folder whose name goes beyond Latin-1 comes back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/FileDialogs.h"
#include "platform/FileNames.h"

namespace {

TEST(DialogFolder, TheLastFolderIsKeptInAnIniFileOfTheApplicationData) {
    QTemporaryDir appData;
    ASSERT_TRUE(appData.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, appData.path());
    ballwise::ForgetDialogFolder();
    const QString folder = appData.filePath(QString::fromUtf8("w\xC3\xA9ights \xE2\x82\xAC"));
    ASSERT_TRUE(QDir().mkpath(folder));

    ballwise::RememberFolderOf(ballwise::NameBytes(folder + "/mine.sa"));
    QFile ini(appData.filePath("ballwise/ballwise.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << "kept in " << ini.fileName().toStdString();
    EXPECT_TRUE(ini.readAll().contains("LastFolder="));
    const QSettings registry(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("ballwise"), QStringLiteral("ballwise"));
    EXPECT_TRUE(registry.allKeys().isEmpty()) << "nothing in the registry";

    // The next run reads it back.
    ballwise::ForgetDialogFolder();
    EXPECT_EQ(ballwise::DialogFolder(), folder + "/");
    ballwise::ForgetDialogFolder();
}

}  // namespace
