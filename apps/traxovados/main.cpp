// TRAXOVADOS: the desktop scenario manager for the VADOS leaching model.
// Starts in a fixed order: title, version, formats, splash, the substance
// library, then the main window and the event loop (DesktopStart.h).
// A database file given as the first argument (the desktop's "open with") is
// opened instead of the last one.
#include "DACDatabaseConnection.h"
#include "DesktopStart.h"
#include "QtUserInterfaceServices.h"
#include "TempFiles.h"
#include "TraxoApplication.h"

int main(int argc, char **argv)
{
    // Declared before the window, whose files in it are closed before it goes, and before the
    // application object, which may want a runtime folder.
    const TProgramTmpDirScope temporaryFolder;
    UsePrivateRuntimeDirWhenUnset();
    TTraxoApplication app(argc, argv);
    SetApplicationIdentity();
    TQtUserInterfaceServices services;
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1)
        RememberProgramDatabase(arguments.at(1));

    // The random generator the data module draws change-detection values from
    // seeds itself from the system at first use.
    const std::unique_ptr<TfrmMain> window = StartDesktopProgram(QCoreApplication::applicationDirPath());
    if (!window)
        return 1;
    app.SetExceptionDisplay([&window](const std::exception &aError) { window->ShowException(aError); });
    window->show();
    const int result = app.exec();
    app.SetExceptionDisplay(nullptr);
    return result;
}
