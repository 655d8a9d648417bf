#pragma once
// The program's application object: an exception that reaches the event loop
// is shown once in an error box (nothing for a silent abort) instead of
// ending the program, and the program-wide text formats are fixed here.

#include <QApplication>

#include <exception>
#include <functional>

class TTraxoApplication : public QApplication
{
public:
    TTraxoApplication(int &aArgc, char **aArgv);

    // Who shows an exception; the main window takes over once it exists.
    void SetExceptionDisplay(std::function<void(const std::exception &)> aDisplay);

    bool notify(QObject *aReceiver, QEvent *aEvent) override;

private:
    std::function<void(const std::exception &)> FDisplay;
};

// The program's names: the maker "Terrasim" (where the settings live), the application "TRAXOVADOS"
// (the title every caption starts with) and its desktop entry. No display name of its own: the
// platform would append that to every window title a second time ("... - Project: x — TRAXOVADOS").
void SetApplicationIdentity();

// Dates "dd/mm/yyyy" and numbers with "." and no thousands separator,
// whatever the user's locale: the program's default locale from now on.
void FixProgramFormats();
