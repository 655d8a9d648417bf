#pragma once
// What distinguishes one scenario data editor from another, as data: the
// master table with its browse columns and edit fields, the detail tables
// that follow the master, the copy command and the few rules of its own.
// TfrmScenarioEditor builds the window from it.

#include "MasterCopy.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
class TEditorAccess;
class TdmVados;
class TTableDataset;

// Opens another window from an editor (a "..." button, a command).
using TEditorOpener = std::function<void(TdmVados &aDM, QWidget *aParent)>;

struct TEditorField {
    enum TKind { fkText, fkAsciiText, fkLookup, fkCheck, fkCustom };
    TKind Kind = fkText;
    QString Label;
    QString Column;
    // Lookup fields: the table listed and its column shown (its key is stored).
    QString LookupTable;
    QString LookupShown;
    // "..." beside the field: the edited record is posted first, then this opens the referenced window.
    TEditorOpener Opens;
    // Shown, never edited.
    bool ReadOnly = false;
    // fkCustom: a control the editor cannot bind itself, bound by its maker.
    std::function<QWidget *(TdmVados &aDM, TTableDataset &aDataset, QWidget *aParent)> Create;
    // Fields with the same group title sit together in a group box inside the edit group.
    QString Group;
};

inline TEditorField Field(TEditorField::TKind aKind, const QString &aLabel, const QString &aColumn)
{
    TEditorField field;
    field.Kind = aKind;
    field.Label = aLabel;
    field.Column = aColumn;
    return field;
}
inline TEditorField TextField(const QString &aLabel, const QString &aColumn)
{
    return Field(TEditorField::fkText, aLabel, aColumn);
}
// Codes, names and descriptions take ASCII only.
inline TEditorField AsciiField(const QString &aLabel, const QString &aColumn)
{
    return Field(TEditorField::fkAsciiText, aLabel, aColumn);
}
inline TEditorField LookupField(const QString &aLabel, const QString &aColumn, const QString &aTable,
                                const QString &aShown, TEditorOpener aOpens = {})
{
    TEditorField field = Field(TEditorField::fkLookup, aLabel, aColumn);
    field.LookupTable = aTable;
    field.LookupShown = aShown;
    field.Opens = std::move(aOpens);
    return field;
}
inline TEditorField CheckField(const QString &aLabel, const QString &aColumn)
{
    return Field(TEditorField::fkCheck, aLabel, aColumn);
}
inline TEditorField ReadOnlyField(const QString &aLabel, const QString &aColumn)
{
    TEditorField field = TextField(aLabel, aColumn);
    field.ReadOnly = true;
    return field;
}

// The field in the group box titled aGroup inside the edit group.
inline TEditorField InGroup(const QString &aGroup, TEditorField aField)
{
    aField.Group = aGroup;
    return aField;
}

// A button of the editor's own, enabled while its dataset is in browse and not empty (and Enabled
// says yes, when given).
struct TEditorCommand {
    QString Text;
    QString ObjectName;
    std::function<void(TdmVados &aDM, TTableDataset &aDataset, QWidget *aParent)> Run;
    std::function<bool(const TTableDataset &aDataset)> Enabled;
    // Commands with the same group title sit together in a group box inside the edit group.
    QString Group;
};

struct TEditorDetail {
    QString Table;
    QString BrowseTitle;
    QStringList GridFields;
    QStringList GridCaptions;
    QString EditTitle;
    QList<TEditorField> Fields;
    // A "Copy" of the current row one day later on this date or period column; none when empty.
    QString CopyDayColumn;
    QList<TEditorCommand> Commands;
    // Details with a page title put their edit groups on tabs below the browse groups; leaving a
    // page posts its pending edit first.
    QString Page;
};

inline TEditorCommand Command(const QString &aText, const QString &aObjectName,
                              std::function<void(TdmVados &, TTableDataset &, QWidget *)> aRun)
{
    TEditorCommand command;
    command.Text = aText;
    command.ObjectName = aObjectName;
    command.Run = std::move(aRun);
    return command;
}

inline TEditorDetail DetailTable(const QString &aTable, const QString &aBrowseTitle,
                                 const QStringList &aGridFields, const QStringList &aGridCaptions,
                                 const QString &aEditTitle, const QList<TEditorField> &aFields)
{
    TEditorDetail detail;
    detail.Table = aTable;
    detail.BrowseTitle = aBrowseTitle;
    detail.GridFields = aGridFields;
    detail.GridCaptions = aGridCaptions;
    detail.EditTitle = aEditTitle;
    detail.Fields = aFields;
    return detail;
}

struct TScenarioEditorDescription {
    QString ObjectName;
    QString Caption; // after the application title and " - "
    QString MasterTable;
    QString BrowseTitle;
    QStringList GridFields;
    QStringList GridCaptions;
    QString EditTitle;
    QList<TEditorField> Fields;
    // The field that takes the input cursor on insert, when not the first one (the code shown second).
    QString InsertFocusColumn;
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
    int HelpContext = 0;
    // The "none" record also hides the master's edit group.
    bool NoneHidesEdit = false;
    // On scrolling the master, the first page whose detail has rows comes to the front.
    bool PageFollowsRows = false;
    // The master's edit group is shown only while rows exist or one is inserted; an empty master
    // tells the user how to start on opening.
    bool EditOnlyWithRows = false;
    QString EmptyInformation;
    // A panel beside the master's edit group, following the current record (a chart).
    std::function<QWidget *(TdmVados &aDM, TTableDataset &aMaster, QWidget *aParent)> ExtraPanel;
    // The editor's own access rules, applied after the common ones on every scroll, every field
    // change and 300 ms after every change of state.
    std::function<void(TEditorAccess &aAccess)> AdjustAccess;
};

// The part every description starts with: window, master table, browse grid and edit group titles.
TScenarioEditorDescription MasterEditor(const QString &aObjectName, const QString &aCaption,
                                        const QString &aTable, const QString &aBrowseTitle,
                                        const QStringList &aGridFields, const QStringList &aGridCaptions,
                                        const QString &aEditTitle);

// The "NO" record of a scheme table, in any case.
bool IsNoCode(const TTableDataset &aMaster, const QString &aCodeColumn);
