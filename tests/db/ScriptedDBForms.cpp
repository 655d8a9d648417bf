/*
 * Replaces the database layer's choice dialog and update log while a test runs. Choose records
 * each request and hands out the queued options in order, and the factory given to TScopedDBForms
 * makes logs that write into one list shared with TScriptedDBForms. Options left over at the end
 * fail the test.
 */
#include "ScriptedDBForms.h"

#include <gtest/gtest.h>

namespace
{

class TScriptedUpdateLog : public IDBUpdateLog
{
public:
    explicit TScriptedUpdateLog(std::shared_ptr<QList<TRecordedUpdateLog>> aLogs) : FLogs(std::move(aLogs))
    {
        FLogs->append(TRecordedUpdateLog());
        FIndex = FLogs->size() - 1;
    }
    void SetApplicationTitle(const QString &aTitle) override { Record().Title = aTitle; }
    void AddText(const QString &aLine) override
    {
        EXPECT_FALSE(Record().ShownModally) << "line added after the end: " << aLine.toStdString();
        Record().Lines.append(aLine);
    }
    void ShowModalAtEnd() override { Record().ShownModally = true; }

private:
    // Looks the entry up by index each time, because appending another log may move the list's
    // elements.
    TRecordedUpdateLog &Record() { return (*FLogs)[FIndex]; }

    std::shared_ptr<QList<TRecordedUpdateLog>> FLogs;
    qsizetype FIndex = 0;
};

} // namespace

TScriptedDBForms::TScriptedDBForms() : FLogs(std::make_shared<QList<TRecordedUpdateLog>>())
{
    // The factory holds its own share of the list, so a log that outlives this object still has
    // somewhere to write.
    auto logs = FLogs;
    FInstalled = std::make_unique<TScopedDBForms>(*this, [logs]() -> std::unique_ptr<IDBUpdateLog> {
        return std::make_unique<TScriptedUpdateLog>(logs);
    });
}

TScriptedDBForms::~TScriptedDBForms()
{
    FInstalled.reset();
    EXPECT_TRUE(FOptions.isEmpty()) << FOptions.size() << " queued choice(s) were never asked for";
}

TDBPathOption TScriptedDBForms::Choose(const TDBPathChoiceRequest &aRequest)
{
    FRequests.append(aRequest);
    if (FOptions.isEmpty()) {
        ADD_FAILURE() << "unexpected choice dialog: " << aRequest.Caption.toStdString() << " / "
                      << aRequest.Message.toStdString();
        return TDBPathOption::poCancel;
    }
    return FOptions.dequeue();
}
