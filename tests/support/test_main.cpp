// Entry point of every test program: a Qt application object so that Qt's
// file, settings and process classes behave as in the program, and the
// per-user and machine settings redirected into a temporary folder so a test
// never reads or changes the real ones.
#include "TempFiles.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef TRAXO_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Terrasim"));

    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        qFatal("Cannot create a temporary folder for the test settings");
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settingsDir.filePath(QStringLiteral("user")));
        QSettings::setPath(format, QSettings::SystemScope, settingsDir.filePath(QStringLiteral("system")));
    }
    qputenv("XDG_CONFIG_HOME", settingsDir.filePath(QStringLiteral("xdg")).toLocal8Bit());
    // Working copies of databases live in the user's data folder.
    qputenv("XDG_DATA_HOME", settingsDir.filePath(QStringLiteral("data")).toLocal8Bit());

    // The test program's own temporary folder, as the programs have theirs.
    const TProgramTmpDirScope temporaryFolder;
    return RUN_ALL_TESTS();
}
