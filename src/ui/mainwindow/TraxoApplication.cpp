/*
 * Catches exceptions at Qt's event delivery, before they can leave the event loop, and sets the
 * names and number formats the program uses.
 */
#include "TraxoApplication.h"

#include "Exceptions.h"
#include "MainWindowState.h"
#include "UserInteraction.h"

#include <QLocale>

TTraxoApplication::TTraxoApplication(int &aArgc, char **aArgv) : QApplication(aArgc, aArgv) {}

void TTraxoApplication::SetExceptionDisplay(std::function<void(const std::exception &)> aDisplay)
{
    FDisplay = std::move(aDisplay);
}

bool TTraxoApplication::notify(QObject *aReceiver, QEvent *aEvent)
{
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (const EAbort &) {
    } catch (const std::exception &error) {
        // Until a display is set, the user-interaction error takes its place; ETraxoError carries
        // its own message, other exceptions only the 8-bit text of what(), read in the local
        // encoding.
        if (FDisplay) {
            FDisplay(error);
        } else {
            const auto *traxo = dynamic_cast<const ETraxoError *>(&error);
            UserInteraction().Error(traxo ? traxo->message() : QString::fromLocal8Bit(error.what()));
        }
    }
    // After an exception the event counts as not handled.
    return false;
}

void SetApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Terrasim"));
    QCoreApplication::setApplicationName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("traxovados"));
}

void FixProgramFormats()
{
    // English (United Kingdom) writes "." and "dd/MM/yyyy"; the group separator is switched off.
    QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}
