#pragma once
// What distinguishes one scenario data editor from another, as data: the
// master table with its browse columns and edit fields, the detail tables
// that follow the master, the copy command and the few rules of its own.
// TfrmScenarioEditor builds the window from it.

#include "MasterCopy.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TdmVados;
class TTableDataset;

struct TEditorField {
    enum TKind { fkText, fkAsciiText, fkLookup, fkCheck };
    TKind Kind = fkText;
    QString Label;
    QString Column;
    // Lookup fields: the table listed and its column shown (its key is stored).
    QString LookupTable;
    QString LookupShown;
};

inline TEditorField TextField(const QString &aLabel, const QString &aColumn)
{
    return {TEditorField::fkText, aLabel, aColumn, {}, {}};
}
// Codes, names and descriptions take ASCII only.
inline TEditorField AsciiField(const QString &aLabel, const QString &aColumn)
{
    return {TEditorField::fkAsciiText, aLabel, aColumn, {}, {}};
}
inline TEditorField LookupField(const QString &aLabel, const QString &aColumn, const QString &aTable,
                                const QString &aShown)
{
    return {TEditorField::fkLookup, aLabel, aColumn, aTable, aShown};
}

struct TEditorDetail {
    QString Table;
    QString BrowseTitle;
    QStringList GridFields;
    QStringList GridCaptions;
    QString EditTitle;
    QList<TEditorField> Fields;
    // A "Copy" of the current row one day later on this date or period column; none when empty.
    QString CopyDayColumn;
};

// A button of the editor's own below the master's edit group, enabled while the master is in browse.
struct TEditorCommand {
    QString Text;
    QString ObjectName;
    std::function<void(TdmVados &aDM, TTableDataset &aMaster)> Run;
};

struct TScenarioEditorDescription {
    QString ObjectName;
    QString Caption; // after the application title and " - "
    QString MasterTable;
    QString BrowseTitle;
    QStringList GridFields;
    QStringList GridCaptions;
    QString EditTitle;
    QList<TEditorField> Fields;
    QList<TEditorDetail> Details;
    // Shown instead of the details while the master is edited or inserted.
    QString DetailsAfterSaveNote;
    // No copy command when empty.
    std::optional<TMasterCopyRule> Copy;
    // Whether the current master may have detail rows at all (the "NO" scheme
    // may not), and the note shown otherwise.
    std::function<bool(const TTableDataset &aMaster)> HasDetails;
    QString NoDetailsNote;
    // The record that stands for "none" (the "NO" scheme): fixed, not copied, without details.
    std::function<bool(const TTableDataset &aMaster)> IsNoneRecord;
    QList<TEditorCommand> Commands;
};

// The part every description starts with: window, master table, browse grid and edit group titles.
TScenarioEditorDescription MasterEditor(const QString &aObjectName, const QString &aCaption,
                                        const QString &aTable, const QString &aBrowseTitle,
                                        const QStringList &aGridFields, const QStringList &aGridCaptions,
                                        const QString &aEditTitle);

// The "NO" record of a scheme table, in any case.
bool IsNoCode(const TTableDataset &aMaster, const QString &aCodeColumn);
