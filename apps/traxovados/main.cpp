// TRAXOVADOS: the desktop scenario manager for the VADOS leaching model.
// Starts in a fixed order: title, version, formats, splash, the substance
// library, then the main window and the event loop.
#include "Exceptions.h"
#include "KEMOStartup.h"
#include "MainWindow.h"
#include "QtUserInterfaceServices.h"
#include "SplashWindow.h"
#include "TraxoApplication.h"
#include "UserInteraction.h"
#include "VersionInfo.h"

#include <memory>

int main(int argc, char **argv)
{
    TTraxoApplication app(argc, argv);
    SetApplicationIdentity();
    TQtUserInterfaceServices services;

    TVersionInfo::CreateSingleton();
    FixProgramFormats();

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // The random generator the data module draws change-detection values from
    // seeds itself from the system at first use.
    try {
        if (!InitializeKEMO(QCoreApplication::applicationDirPath()))
            return 1;
    } catch (const ETraxoError &error) {
        splash.reset();
        UserInteraction().Error(error.message());
        return 1;
    }

    TfrmMain window;
    if (!window.CanStart())
        return 1;
    app.SetExceptionDisplay([&window](const std::exception &aError) { window.ShowException(aError); });
    window.show();
    splash.reset();
    const int result = app.exec();
    app.SetExceptionDisplay(nullptr);
    return result;
}
