/*
 * Keeps one replaceable object through which messages, file choices, busy cursor and progress
 * reach the user, and falls back to a headless one when none is installed. The scope classes hold
 * no target of their own: each call looks up the current object again, so an installation should
 * not change while a cursor or progress scope is open. Shortcuts such as Confirm all end in the
 * virtual ShowMessage, which an implementation has to supply.
 */
#include "UserInteraction.h"

#include <QCoreApplication>
#include <QTextStream>

namespace
{

THeadlessUserInteraction &Headless()
{
    static THeadlessUserInteraction headless;
    return headless;
}

// Null stands for the headless implementation. The pointer is borrowed, so whatever is installed
// must stay alive until it is replaced.
TUserInteraction *GCurrent = nullptr;

// Buttons in the order a message box shows them, which is also the order in
// which the first present one becomes the default.
constexpr TMessageButton KButtonOrder[] = {mbYes,   mbYesToAll, mbOK,     mbNo,  mbNoToAll, mbCancel,
                                           mbAbort, mbRetry,    mbIgnore, mbAll, mbClose};

} // namespace

TUserInteraction::~TUserInteraction() = default;

void TUserInteraction::Error(const QString &aText)
{
    ShowMessage(TMessageKind::mkError, aText, mbOK, mbOK);
}

void TUserInteraction::Warning(const QString &aText)
{
    ShowMessage(TMessageKind::mkWarning, aText, mbOK, mbOK);
}

void TUserInteraction::Information(const QString &aText)
{
    ShowMessage(TMessageKind::mkInformation, aText, mbOK, mbOK);
}

// Only Yes counts as consent; No or any other result gives false. Without a user the default
// decides, so a headless call returns true unless aDefault is mbNo.
bool TUserInteraction::Confirm(const QString &aText, TMessageButton aDefault)
{
    return ShowMessage(TMessageKind::mkConfirmation, aText, mbYes | mbNo, aDefault) == mbYes;
}

QString MessageKindName(TMessageKind aKind)
{
    switch (aKind) {
    case TMessageKind::mkError:
        return QStringLiteral("Error");
    case TMessageKind::mkWarning:
        return QStringLiteral("Warning");
    case TMessageKind::mkInformation:
        return QStringLiteral("Information");
    case TMessageKind::mkConfirmation:
        return QStringLiteral("Confirmation");
    }
    return QString();
}

QString MessageButtonName(TMessageButton aButton)
{
    switch (aButton) {
    case mbNone:
        return QStringLiteral("None");
    case mbOK:
        return QStringLiteral("OK");
    case mbCancel:
        return QStringLiteral("Cancel");
    case mbYes:
        return QStringLiteral("Yes");
    case mbNo:
        return QStringLiteral("No");
    case mbAbort:
        return QStringLiteral("Abort");
    case mbRetry:
        return QStringLiteral("Retry");
    case mbIgnore:
        return QStringLiteral("Ignore");
    case mbAll:
        return QStringLiteral("All");
    case mbYesToAll:
        return QStringLiteral("YesToAll");
    case mbNoToAll:
        return QStringLiteral("NoToAll");
    case mbClose:
        return QStringLiteral("Close");
    }
    return QStringLiteral("Unknown");
}

TMessageButton DefaultAnswer(TMessageButtons aButtons, TMessageButton aDefault)
{
    // mbNone needs its own test because testFlag of a zero value is true for an empty set. With
    // Yes and No offered and mbNone as default, the loop below gives Yes; with no button offered
    // at all, the result is OK.
    if (aDefault != mbNone && aButtons.testFlag(aDefault))
        return aDefault;
    for (TMessageButton button : KButtonOrder)
        if (aButtons.testFlag(button))
            return button;
    return mbOK;
}

TUserInteraction &UserInteraction()
{
    return GCurrent ? *GCurrent : Headless();
}

void SetUserInteraction(TUserInteraction *aInteraction)
{
    GCurrent = aInteraction;
}

// FPrevious may be null, and restoring null brings the headless implementation back. Scopes have
// to end in reverse order of their start, or an ended one would be installed again.
TScopedUserInteraction::TScopedUserInteraction(TUserInteraction &aInteraction) : FPrevious(GCurrent)
{
    GCurrent = &aInteraction;
}

TScopedUserInteraction::~TScopedUserInteraction()
{
    GCurrent = FPrevious;
}

TBusyCursor::TBusyCursor()
{
    UserInteraction().BeginBusyCursor();
}

TBusyCursor::~TBusyCursor()
{
    UserInteraction().EndBusyCursor();
}

TProgressScope::TProgressScope(const QString &aCaption, int aTotal)
{
    UserInteraction().ProgressStart(aCaption, aTotal);
}

TProgressScope::~TProgressScope()
{
    UserInteraction().ProgressFinish();
}

bool TProgressScope::Step(int aPosition)
{
    return UserInteraction().ProgressStep(aPosition);
}

void TProgressScope::Text(const QString &aText)
{
    UserInteraction().ProgressText(aText);
}

// Does not wait for anyone: the answer is settled first, then logged with the text. Carriage
// returns become line feeds, since a bare "\r" would make a terminal overwrite the line.
TMessageButton THeadlessUserInteraction::ShowMessage(TMessageKind aKind, const QString &aText,
                                                     TMessageButtons aButtons, TMessageButton aDefault)
{
    const TMessageButton answer = DefaultAnswer(aButtons, aDefault);
    QString shown = aText;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextStream(stderr) << MessageKindName(aKind) << ": " << shown << " [" << MessageButtonName(answer)
                        << "]\n";
    return answer;
}

// The empty path is the same answer a cancelled dialog gives, so callers need no separate case for
// running without a user.
QString THeadlessUserInteraction::ChooseOpenFile(const TFileDialogRequest &aRequest)
{
    QTextStream(stderr) << "Open file refused without a user: " << aRequest.Caption << "\n";
    return QString();
}

QString THeadlessUserInteraction::ChooseSaveFile(const TFileDialogRequest &aRequest)
{
    QTextStream(stderr) << "Save file refused without a user: " << aRequest.Caption << "\n";
    return QString();
}

void THeadlessUserInteraction::ProcessEvents()
{
    // Events can only be dispatched once an application object exists; without one the call does
    // nothing.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
