/*
 * Runs the start steps in sequence and gives the caller the finished window, or nullptr as soon as
 * a step fails.
 */
#include "DesktopStart.h"

#include "Exceptions.h"
#include "KEMOStartup.h"
#include "SplashWindow.h"
#include "TraxoApplication.h"
#include "UserInteraction.h"
#include "VersionInfo.h"

#include <QCoreApplication>

std::unique_ptr<TfrmMain> StartDesktopProgram(const QString &aProgramFolder, const TMainWindowPaths &aPaths)
{
    if (!TVersionInfo::Created())
        TVersionInfo::CreateSingleton();
    FixProgramFormats();

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    try {
        if (!InitializeKEMO(aProgramFolder))
            return nullptr;
    } catch (const ETraxoError &error) {
        // The splash goes first so that it cannot cover the message.
        splash.reset();
        UserInteraction().Error(error.message());
        return nullptr;
    }

    auto window = std::make_unique<TfrmMain>(aPaths);
    if (!window->CanStart())
        return nullptr;
    // The splash is destroyed on return, before the caller shows the window.
    return window;
}
