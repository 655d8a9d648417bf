/*
 * Holds the installed choice dialog and log factory in two globals and builds the fixed texts of
 * both windows. DBPathChoice and CreateDBUpdateLog look at the globals on every call and fall back
 * to the stderr forms while nothing is installed. TScopedDBForms swaps the globals and puts the
 * old values back, so nested installations must end in reverse order. The globals have no lock.
 */
#include "DBForms.h"

#include "PendingMessages.h"

#include <QTextStream>

namespace
{

// Without a window system nobody can choose: the caller treats it as Cancel.
class THeadlessDBPathChoice : public IDBPathChoice
{
public:
    TDBPathOption Choose(const TDBPathChoiceRequest &aRequest) override
    {
        QString shown = aRequest.Message;
        // Messages carry "\r" or "\r\n" breaks, and a bare "\r" would make a terminal overwrite
        // the line. A "\r\n" comes out as two line feeds.
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QTextStream(stderr) << aRequest.Caption << ": " << shown << " [Cancel]\n";
        return TDBPathOption::poCancel;
    }
};

class THeadlessDBUpdateLog : public IDBUpdateLog
{
public:
    void SetApplicationTitle(const QString &) override {}
    void AddText(const QString &aLine) override
    {
        QTextStream(stderr) << aLine << "\n";
        ProcessPendingMessages();
    }
    void ShowModalAtEnd() override {}
};

THeadlessDBPathChoice GHeadlessChoice;
IDBPathChoice *GChoice = nullptr;
TDBUpdateLogFactory GLogFactory;

} // namespace

IDBPathChoice::~IDBPathChoice() = default;
IDBUpdateLog::~IDBUpdateLog() = default;

QString DBPathOptionCreateText(bool aNewFileFromTemplate)
{
    return aNewFileFromTemplate
               ? QStringLiteral("Create a new database file...")
               : QStringLiteral("Create a new database file based on a copy of an existing one...");
}

QString DBPathOptionBrowseText()
{
    return QStringLiteral("Browse for an existing database file...");
}

void IDBUpdateLog::AddLine(int aTargetDBVersion, int aCurrentDBVersion, const QString &aText,
                           bool aUpdateFinished)
{
    AddText(DBUpdateStepLine(aTargetDBVersion, aCurrentDBVersion, aText, aUpdateFinished));
}

QString DBUpdateStepLine(int aTargetDBVersion, int aCurrentDBVersion, const QString &aText,
                         bool aUpdateFinished)
{
    // aText goes in last, so a "%1" inside a caption is not taken for a placeholder. With target
    // 106 and current 105 the start line names 106; the current version counts only once the step
    // has finished.
    if (!aUpdateFinished)
        return QStringLiteral("Starting database upgrade to version %1 (%2)...")
            .arg(aTargetDBVersion)
            .arg(aText);
    if (aTargetDBVersion == aCurrentDBVersion)
        return QStringLiteral("Finished database upgrade to version %1").arg(aTargetDBVersion);
    return QStringLiteral("This database could not be upgraded to version %1").arg(aTargetDBVersion);
}

QString DBUpdateLogCaption(const QString &aApplicationTitle)
{
    return QStringLiteral("Database update log for %1...").arg(aApplicationTitle);
}

IDBPathChoice &DBPathChoice()
{
    return GChoice ? *GChoice : GHeadlessChoice;
}

std::unique_ptr<IDBUpdateLog> CreateDBUpdateLog()
{
    if (GLogFactory)
        return GLogFactory();
    return std::make_unique<THeadlessDBUpdateLog>();
}

TScopedDBForms::TScopedDBForms(IDBPathChoice &aPathChoice, TDBUpdateLogFactory aUpdateLogFactory)
    : FPreviousChoice(GChoice), FPreviousFactory(GLogFactory)
{
    // The initializer list has already saved the old pair, so the globals can be overwritten here.
    GChoice = &aPathChoice;
    GLogFactory = std::move(aUpdateLogFactory);
}

TScopedDBForms::~TScopedDBForms()
{
    GChoice = FPreviousChoice;
    GLogFactory = std::move(FPreviousFactory);
}
