#pragma once
// The one door through which the core talks to the user: messages and
// questions, file choice, the busy cursor, pending events and progress of long
// loops. The core never includes Qt Widgets; `ui` installs the Qt
// implementation at start-up, tests install the scripted double, and without
// either a headless implementation answers the default button and writes the
// message to stderr.
//
// Message texts keep their carriage returns ("\r"); turning them into line
// breaks is a matter of display.

#include <QFlags>
#include <QString>

enum class TMessageKind { mkError, mkWarning, mkInformation, mkConfirmation };

enum TMessageButton : unsigned {
    mbNone = 0x0,
    mbOK = 0x1,
    mbCancel = 0x2,
    mbYes = 0x4,
    mbNo = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbYesToAll = 0x100,
    mbNoToAll = 0x200,
    mbClose = 0x400,
};
Q_DECLARE_FLAGS(TMessageButtons, TMessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMessageButtons)

QString MessageKindName(TMessageKind aKind);
QString MessageButtonName(TMessageButton aButton);

// What an open or save dialog is asked to show. aFilter uses the form
// "Text files (*.txt);;All files (*)".
struct TFileDialogRequest {
    QString Caption;
    QString Filter;
    QString InitialDir;
    QString InitialFile;
    QString DefaultExt;
};

class TUserInteraction
{
public:
    virtual ~TUserInteraction();

    // Shows a modal message and returns the button pressed. aDefault is the
    // button a plain Enter would press; mbNone lets the implementation choose
    // the first of the buttons.
    virtual TMessageButton ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                                       TMessageButton aDefault) = 0;

    // Return the chosen path, or an empty text when the user cancelled.
    virtual QString ChooseOpenFile(const TFileDialogRequest &aRequest) = 0;
    virtual QString ChooseSaveFile(const TFileDialogRequest &aRequest) = 0;

    // Nested: the cursor is normal again after as many ends as begins.
    virtual void BeginBusyCursor() = 0;
    virtual void EndBusyCursor() = 0;

    // Lets the user interface handle the events that are waiting.
    virtual void ProcessEvents() = 0;

    // Progress of a long loop: start with the number of steps, report the
    // position, finish. ProgressStep returns false when the user cancelled.
    virtual void ProgressStart(const QString &aCaption, int aTotal) = 0;
    virtual bool ProgressStep(int aPosition) = 0;
    // A status text under the bar, for loops that count more than one thing.
    virtual void ProgressText(const QString &aText) = 0;
    virtual void ProgressFinish() = 0;

    // Shortcuts for the common boxes.
    void Error(const QString &aText);
    void Warning(const QString &aText);
    void Information(const QString &aText);
    // A confirmation with Yes and No; true for Yes.
    bool Confirm(const QString &aText, TMessageButton aDefault = mbYes);
};

// Chooses the button a user who only pressed Enter would get.
TMessageButton DefaultAnswer(TMessageButtons aButtons, TMessageButton aDefault);

// The current implementation (the headless one unless another is installed).
TUserInteraction &UserInteraction();
// Installs aInteraction as the current one; nullptr brings back the headless one.
// The caller keeps ownership and must outlive its installation.
void SetUserInteraction(TUserInteraction *aInteraction);

// Installs an implementation for its own lifetime, then restores the previous one.
class TScopedUserInteraction
{
public:
    explicit TScopedUserInteraction(TUserInteraction &aInteraction);
    ~TScopedUserInteraction();
    TScopedUserInteraction(const TScopedUserInteraction &) = delete;
    TScopedUserInteraction &operator=(const TScopedUserInteraction &) = delete;

private:
    TUserInteraction *FPrevious;
};

// The busy cursor for the lifetime of a scope, on every path out of it.
class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

// A progress report for the lifetime of a scope; Step returns false once the
// user cancelled.
class TProgressScope
{
public:
    TProgressScope(const QString &aCaption, int aTotal);
    ~TProgressScope();
    bool Step(int aPosition);
    void Text(const QString &aText);
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;
};

// The implementation used when no window system is installed: answers the
// default button, cancels every file choice, never cancels progress, and
// writes every message to stderr.
class THeadlessUserInteraction : public TUserInteraction
{
public:
    TMessageButton ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                               TMessageButton aDefault) override;
    QString ChooseOpenFile(const TFileDialogRequest &aRequest) override;
    QString ChooseSaveFile(const TFileDialogRequest &aRequest) override;
    void BeginBusyCursor() override {}
    void EndBusyCursor() override {}
    void ProcessEvents() override;
    void ProgressStart(const QString &, int) override {}
    bool ProgressStep(int) override { return true; }
    void ProgressText(const QString &) override {}
    void ProgressFinish() override {}
};
