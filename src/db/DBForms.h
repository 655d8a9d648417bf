#pragma once
// The two windows the database layer needs and may not create itself: the
// choice shown when the remembered database cannot be used, and the log of a
// schema update. The core talks to them through these interfaces; `ui`
// installs the Qt forms at start-up, tests install scripted ones, and without
// either a headless form answers Cancel and writes the log to stderr.

#include <QString>

#include <functional>
#include <memory>

// What the choice dialog shows.
struct TDBPathChoiceRequest {
    QString Caption;
    QString Message;
    // Whether a template exists: the first option then creates from it,
    // otherwise from a copy of an existing database.
    bool NewFileFromTemplate = false;
};

// The options of the choice dialog, in the order it lists them.
enum class TDBPathOption { poCancel = -1, poCreateNew = 0, poBrowse = 1 };

// The first option's text, which depends on whether a template exists.
QString DBPathOptionCreateText(bool aNewFileFromTemplate);
QString DBPathOptionBrowseText();

class IDBPathChoice
{
public:
    virtual ~IDBPathChoice();
    // Shows the dialog modally; poCancel when the user cancelled or closed it.
    virtual TDBPathOption Choose(const TDBPathChoiceRequest &aRequest) = 0;
};

// The log of one schema update. The window appears with its first line and can
// only be closed with its button, which is enabled at the end.
class IDBUpdateLog
{
public:
    virtual ~IDBUpdateLog();
    // Caption "Database update log for <title>...".
    virtual void SetApplicationTitle(const QString &aApplicationTitle) = 0;
    // Adds a line; the first line shows the window (not modally). Pending
    // window messages are processed afterwards.
    virtual void AddText(const QString &aLine) = 0;
    // Hides the window, enables its button and shows it modally until the user
    // presses "Continue opening this database".
    virtual void ShowModalAtEnd() = 0;

    // A line about an update step: its start, or its end and whether it reached
    // the target version.
    void AddLine(int aTargetDBVersion, int aCurrentDBVersion, const QString &aText, bool aUpdateFinished);
};

// The text AddLine adds.
QString DBUpdateStepLine(int aTargetDBVersion, int aCurrentDBVersion, const QString &aText,
                         bool aUpdateFinished);
QString DBUpdateLogCaption(const QString &aApplicationTitle);

using TDBUpdateLogFactory = std::function<std::unique_ptr<IDBUpdateLog>()>;

// The current forms (headless unless others are installed).
IDBPathChoice &DBPathChoice();
std::unique_ptr<IDBUpdateLog> CreateDBUpdateLog();

// Installs forms for the lifetime of the object, then restores the previous
// ones. The path choice must outlive the installation.
class TScopedDBForms
{
public:
    TScopedDBForms(IDBPathChoice &aPathChoice, TDBUpdateLogFactory aUpdateLogFactory);
    ~TScopedDBForms();
    TScopedDBForms(const TScopedDBForms &) = delete;
    TScopedDBForms &operator=(const TScopedDBForms &) = delete;

private:
    IDBPathChoice *FPreviousChoice;
    TDBUpdateLogFactory FPreviousFactory;
};
