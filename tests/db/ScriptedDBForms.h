#pragma once
// Scripted forms of the database layer's two windows: the choice dialog
// answers queued options and records what it was shown; every update log
// records its caption, its lines and how it ended. Installed for the lifetime
// of the object. A choice asked with an empty queue fails the test.

#include "DBForms.h"

#include <QList>
#include <QQueue>
#include <QStringList>

struct TRecordedUpdateLog {
    QString Title;
    QStringList Lines;
    bool ShownModally = false;
};

class TScriptedDBForms : public IDBPathChoice
{
public:
    TScriptedDBForms();
    ~TScriptedDBForms() override;

    void QueueOption(TDBPathOption aOption) { FOptions.enqueue(aOption); }
    const QList<TDBPathChoiceRequest> &Requests() const { return FRequests; }
    // One entry per update log created, in order.
    const QList<TRecordedUpdateLog> &Logs() const { return *FLogs; }

    TDBPathOption Choose(const TDBPathChoiceRequest &aRequest) override;

private:
    QQueue<TDBPathOption> FOptions;
    QList<TDBPathChoiceRequest> FRequests;
    std::shared_ptr<QList<TRecordedUpdateLog>> FLogs;
    std::unique_ptr<TScopedDBForms> FInstalled;
};
