/*
 * Builds a dialog from a description: a master table's grid, navigator and edit fields on the
 * left, detail tables on the right. Signals of the datasets lead to UpdateAccess, which recomputes
 * from their current state what is visible and editable, while a state change also starts a short
 * timer for refreshing details and moving the focus. The "..." and command buttons post the edited
 * record first, and a refused post ends the action before anything opens. Closing posts pending
 * edits too and is given up when that fails.
 */
#include "ScenarioEditor.h"

#include "AsciiOnlyEdit.h"
#include "CommentsForm.h"
#include "ControlsAccess.h"
#include "DBFieldBinder.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "DatasetNavigator.h"
#include "DetailRowCopy.h"
#include "DialogButtons.h"
#include "EditorAccess.h"
#include "Exceptions.h"
#include "MainWindowState.h"
#include "PagePosting.h"
#include "UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

QPushButton *Button(const QString &aText, const QString &aName, QWidget *aParent)
{
    auto *button = new QPushButton(aText, aParent);
    button->setObjectName(aName);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Fills in what the editors have in common; the fields, details, commands and rules stay at their
// defaults for the caller to set. Grid fields and captions are parallel lists, matched by
// position.
TScenarioEditorDescription MasterEditor(const QString &aObjectName, const QString &aCaption,
                                        const QString &aTable, const QString &aBrowseTitle,
                                        const QStringList &aGridFields, const QStringList &aGridCaptions,
                                        const QString &aEditTitle)
{
    TScenarioEditorDescription editor;
    editor.ObjectName = aObjectName;
    editor.Caption = aCaption;
    editor.MasterTable = aTable;
    editor.BrowseTitle = aBrowseTitle;
    editor.GridFields = aGridFields;
    editor.GridCaptions = aGridCaptions;
    editor.EditTitle = aEditTitle;
    return editor;
}

// Creates the control for a field and binds it to the field's column. The object name is a prefix
// for the kind plus the column, and access rules look controls up by it: a text field on FACZTRA
// becomes dbedtFACZTRA. A custom field names and binds its own control, and aBinder is not used
// for it.
QWidget *BoundControl(TdmVados &aDM, TTableDataset &aDataset, TDBFieldBinder &aBinder,
                      const TEditorField &aField, QWidget *aParent)
{
    switch (aField.Kind) {
    case TEditorField::fkLookup: {
        auto *box = new QComboBox(aParent);
        box->setObjectName(QStringLiteral("dbcbx") + aField.Column);
        TTableDataset &lookup = aDM.Table(aField.LookupTable);
        aDM.OpenOrRefresh(lookup);
        aBinder.BindLookup(box, aField.Column, lookup, aField.LookupShown);
        return box;
    }
    case TEditorField::fkCheck: {
        auto *box = new QCheckBox(aParent);
        box->setObjectName(QStringLiteral("dbchk") + aField.Column);
        aBinder.BindCheck(box, aField.Column);
        return box;
    }
    case TEditorField::fkCustom:
        return aField.Create(aDM, aDataset, aParent);
    case TEditorField::fkText:
    case TEditorField::fkAsciiText:
        break;
    }
    auto *edit = new QLineEdit(aParent);
    edit->setObjectName(QStringLiteral("dbedt") + aField.Column);
    aBinder.BindEdit(edit, aField.Column);
    if (aField.Kind == TEditorField::fkAsciiText)
        KeepAsciiOnly(edit);
    return edit;
}

bool IsNoCode(const TTableDataset &aMaster, const QString &aCodeColumn)
{
    return aMaster.AsString(aCodeColumn).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0;
}

// Builds the widgets first and connects the datasets last, so none of their signals reaches
// UpdateAccess while the grid, navigator or panels are still missing. The master table's name is
// read from FDescription because aDescription has been moved from by then, which relies on
// FDescription being declared before FMaster.
TfrmScenarioEditor::TfrmScenarioEditor(TdmVados &aDM, TScenarioEditorDescription aDescription,
                                       QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FDescription(std::move(aDescription)),
      FMaster(aDM.Table(FDescription.MasterTable))
{
    setObjectName(FDescription.ObjectName);
    setWindowTitle(QStringLiteral("%1 - %2").arg(ApplicationTitle, FDescription.Caption));
    setProperty("helpContext", FDescription.HelpContext);
    FDM.OpenOrRefresh(FMaster);
    for (const TEditorDetail &detail : FDescription.Details)
        FDM.OpenOrRefresh(FDM.Table(detail.Table));

    auto *left = new QVBoxLayout;
    left->addWidget(BuildBrowse(), 1);
    FMasterEdit = BuildEdit(FMaster, FDescription.EditTitle, FDescription.Fields,
                            QStringLiteral("btnComments"), FMasterFields);
    FMasterEdit->setObjectName(QStringLiteral("grpEdit") + FDescription.MasterTable);
    if (FDescription.ExtraPanel) {
        auto *editRow = new QHBoxLayout;
        editRow->addWidget(FMasterEdit, 1);
        editRow->addWidget(FDescription.ExtraPanel(FDM, FMaster, this), 1);
        left->addLayout(editRow);
    } else {
        left->addWidget(FMasterEdit);
    }
    AddCommands(FDescription.Commands, FMaster, FMasterEdit, left);
    // The first field takes the cursor after an insert unless InsertFocusColumn names another.
    // Fields and controls share their index, so for the weather stations, where METEOSTATIONCODE
    // is the second field, the loop picks control 1.
    FInsertFocus = FMasterFields.value(0);
    for (qsizetype i = 0; i < FDescription.Fields.size(); ++i)
        if (FDescription.Fields[i].Column == FDescription.InsertFocusColumn)
            FInsertFocus = FMasterFields.value(i);
    FNavigator->SetFocusTargets(FInsertFocus, FGrid);

    auto *right = new QVBoxLayout;
    FDetailsNote = new QLabel(this);
    FDetailsNote->setObjectName(QStringLiteral("lblDetailsNote"));
    FDetailsNote->setAlignment(Qt::AlignCenter);
    FDetailsNote->setWordWrap(true);
    right->addWidget(FDetailsNote, 1);
    // Fills FDetails in the order of the description; BuildPages matches both by index and must
    // come after.
    for (const TEditorDetail &detail : FDescription.Details)
        right->addWidget(BuildDetail(detail), 1);
    if (QTabWidget *pages = BuildPages())
        right->addWidget(pages);

    auto *panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    if (!FDescription.Details.isEmpty())
        panes->addLayout(right, 1);

    QDialogButtonBox *buttons = OKHelpButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(buttons);
    // Tall enough for its edit groups (the crop editor has fifteen fields).
    const int width = qMax(900, layout->minimumSize().width());
    // Wrapped labels grow taller as the width shrinks, so the height is asked for at the chosen
    // width; 560 is the minimum.
    resize(width, qMax(560, layout->totalHeightForWidth(width)));

    FStateTimer = new QTimer(this);
    FStateTimer->setSingleShot(true);
    // Restarting a running timer puts it off again, so a burst of state changes leads to one
    // AfterStateChange, 300 ms after the last of them.
    FStateTimer->setInterval(300);
    connect(FStateTimer, &QTimer::timeout, this, [this]() { AfterStateChange(); });

    QList<TTableDataset *> datasets{&FMaster};
    for (const TDetailPanel &panel : FDetails)
        datasets.append(panel.Dataset);
    for (TTableDataset *dataset : datasets) {
        const bool master = dataset == &FMaster;
        FConnections << connect(dataset, &TTableDataset::currentChanged, this, [this]() { UpdateAccess(); })
                     << connect(dataset, &TTableDataset::rowChanged, this, [this]() { UpdateAccess(); })
                     << connect(dataset, &TTableDataset::resetDone, this, [this]() { UpdateAccess(); })
                     << connect(dataset, &TTableDataset::stateChanged, this, [this, master]() {
                            // Kept until the timer fires: a detail's change that follows within
                            // the interval must not wipe out the master's.
                            FMasterStateChanged = FMasterStateChanged || master;
                            FStateTimer->start();
                            UpdateAccess();
                        });
    }
    FConnections << connect(&FMaster, &TTableDataset::detailsSynced, this, [this]() {
        ShowPageWithRows();
        UpdateAccess();
    });
    ShowPageWithRows();
    UpdateAccess();
}

// The datasets come from the data module and can still signal while the dialog goes away. Cutting
// the connections here keeps the handlers from touching members and child widgets already
// destroyed, since QObject would drop them only in its own destructor.
TfrmScenarioEditor::~TfrmScenarioEditor()
{
    for (const QMetaObject::Connection &connection : FConnections)
        disconnect(connection);
}

QGroupBox *TfrmScenarioEditor::BuildBrowse()
{
    auto *browse = new QGroupBox(FDescription.BrowseTitle, this);
    FGrid = new TDatasetGrid(FMaster, FDescription.GridFields, FDescription.GridCaptions, {}, browse);
    FGrid->setObjectName(QStringLiteral("grdMaster"));
    FGrid->FitColumnsToContents();
    FGrid->setMinimumHeight(180);
    FNavigator = new TDatasetNavigator(FDM, FMaster, QStringLiteral("navMaster"), browse);
    auto *row = new QHBoxLayout;
    row->addWidget(FNavigator, 1);
    // The button exists only with a copy rule, which is why Copy can dereference the rule
    // directly.
    if (FDescription.Copy) {
        FCopy = Button(QStringLiteral("Copy"), QStringLiteral("btnCopy"), browse);
        connect(FCopy, &QPushButton::clicked, this, [this]() { RunEditorAction([this]() { Copy(); }); });
        row->addWidget(FCopy);
    }
    auto *layout = new QVBoxLayout(browse);
    layout->addWidget(FGrid);
    layout->addLayout(row);
    return browse;
}

// Returns the widget to place in the form, which for a field with an opener is a row holding the
// control and its "..." button. The control itself goes into aControls, so access rules act on it
// and leave the button usable on a read-only record.
QWidget *TfrmScenarioEditor::BuildField(const TEditorField &aField, TTableDataset &aDataset,
                                        TDBFieldBinder *aBinder, QWidget *aParent,
                                        QList<QWidget *> &aControls)
{
    QWidget *control = BoundControl(FDM, aDataset, *aBinder, aField, aParent);
    // Read back by UpdateAccess, which sets access anew each time and must not unlock such a
    // field.
    control->setProperty("alwaysReadOnly", aField.ReadOnly);
    aControls.append(control);
    if (!aField.Opens)
        return control;

    // "..." posts the edited record before another window may move or refresh its tables.
    auto *row = new QWidget(aParent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 1);
    QPushButton *opens = Button(QStringLiteral("..."), QStringLiteral("btn") + aField.Column, row);
    opens->setFixedWidth(32);
    connect(opens, &QPushButton::clicked, this, [this, &aDataset, open = aField.Opens]() {
        RunEditorAction([&]() {
            FDM.PostUnprotected(aDataset);
            open(FDM, this);
        });
        UpdateAccess();
    });
    layout->addWidget(opens);
    return row;
}

QGroupBox *TfrmScenarioEditor::BuildEdit(TTableDataset &aDataset, const QString &aTitle,
                                         const QList<TEditorField> &aFields, const QString &aCommentsName,
                                         QList<QWidget *> &aControls)
{
    auto *group = new QGroupBox(aTitle, this);
    group->setObjectName(QStringLiteral("grpEdit") + aDataset.TableName());
    auto *binder = new TDBFieldBinder(aDataset, group);
    auto *form = new QFormLayout(group);
    QMap<QString, QFormLayout *> subGroups;
    for (const TEditorField &field : aFields) {
        QFormLayout *rows = form;
        QWidget *parent = group;
        if (!field.Group.isEmpty()) {
            // A reference into the map, so creating the form below also stores it. Fields with the
            // same group name end up in one box, placed where the first of them occurs, even when
            // others lie between.
            QFormLayout *&subGroup = subGroups[field.Group];
            if (!subGroup) {
                auto *box = new QGroupBox(field.Group, group);
                subGroup = new QFormLayout(box);
                form->addRow(box);
            }
            rows = subGroup;
            parent = rows->parentWidget();
        }
        auto *label = new QLabel(field.Label, parent);
        label->setObjectName(QStringLiteral("lbl") + field.Column);
        label->setWordWrap(true);
        // As wide as its longest line: the form does not give a wrapped label the height of its lines.
        label->setMinimumWidth(label->fontMetrics().boundingRect(QRect(), 0, field.Label).width());
        rows->addRow(label, BuildField(field, aDataset, binder, parent, aControls));
    }
    if (aDataset.HasField(QStringLiteral("COMMENTS"))) {
        QPushButton *comments = Button(QStringLiteral("Comments..."), aCommentsName, group);
        connect(comments, &QPushButton::clicked, this, [this, &aDataset]() {
            TfrmComments window(aDataset, QStringLiteral("COMMENTS"), this);
            window.exec();
        });
        form->addRow(QString(), comments);
        // Appended after the fields, the button keeps their indexes intact and gets its access set
        // along with them.
        aControls.append(comments);
    }
    return group;
}

// Turns commands into buttons that post the dataset, run and then update access. Ungrouped buttons
// go into aLayout; those sharing a group name go into one box, which joins the form of
// aGroupParent if it has one and aLayout otherwise. For the master that is its edit form, for a
// detail the navigator's row.
void TfrmScenarioEditor::AddCommands(const QList<TEditorCommand> &aCommands, TTableDataset &aDataset,
                                     QWidget *aGroupParent, QBoxLayout *aLayout)
{
    QMap<QString, QBoxLayout *> groups;
    for (const TEditorCommand &command : aCommands) {
        QPushButton *button = Button(command.Text, command.ObjectName, this);
        connect(button, &QPushButton::clicked, this, [this, &aDataset, run = command.Run]() {
            RunEditorAction([&]() {
                FDM.PostUnprotected(aDataset);
                run(FDM, aDataset, this);
            });
            UpdateAccess();
        });
        FCommands.append({button, &aDataset, command.Enabled});
        if (command.Group.isEmpty()) {
            aLayout->addWidget(button, 0, Qt::AlignLeft);
            continue;
        }
        QBoxLayout *&group = groups[command.Group];
        if (!group) {
            auto *box = new QGroupBox(command.Group, aGroupParent);
            group = new QHBoxLayout(box);
            if (auto *form = qobject_cast<QFormLayout *>(aGroupParent->layout()))
                form->addRow(box);
            else
                aLayout->addWidget(box);
        }
        group->addWidget(button);
    }
}

QWidget *TfrmScenarioEditor::BuildDetail(const TEditorDetail &aDetail)
{
    TDetailPanel panel;
    panel.Dataset = &FDM.Table(aDetail.Table);
    panel.Panel = new QWidget(this);
    panel.Panel->setObjectName(QStringLiteral("pnl") + aDetail.Table);
    auto *browse = new QGroupBox(aDetail.BrowseTitle, panel.Panel);
    auto *grid = new TDatasetGrid(*panel.Dataset, aDetail.GridFields, aDetail.GridCaptions, {}, browse);
    grid->setObjectName(QStringLiteral("grd") + aDetail.Table);
    grid->FitColumnsToContents();
    panel.Navigator =
        new TDatasetNavigator(FDM, *panel.Dataset, QStringLiteral("nav") + aDetail.Table, browse);
    auto *row = new QHBoxLayout;
    row->addWidget(panel.Navigator, 1);
    if (!aDetail.CopyDayColumn.isEmpty()) {
        panel.Copy = Button(QStringLiteral("Copy"), QStringLiteral("btnCopy") + aDetail.Table, browse);
        connect(panel.Copy, &QPushButton::clicked, this,
                [this, dataset = panel.Dataset, column = aDetail.CopyDayColumn]() {
                    RunEditorAction([&]() { CopyDetailRowOneDayLater(FDM, *dataset, column); });
                });
        row->addWidget(panel.Copy);
    }
    AddCommands(aDetail.Commands, *panel.Dataset, browse, row);
    auto *browseLayout = new QVBoxLayout(browse);
    browseLayout->addWidget(grid);
    browseLayout->addLayout(row);
    panel.Edit = BuildEdit(*panel.Dataset, aDetail.EditTitle, aDetail.Fields,
                           QStringLiteral("btnComments") + aDetail.Table, panel.Fields);
    panel.Navigator->SetFocusTargets(panel.Fields.value(0), grid);
    auto *layout = new QVBoxLayout(panel.Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browse, 1);
    // With a page name the edit group is left unplaced here, and BuildPages adds it as a tab.
    if (aDetail.Page.isEmpty())
        layout->addWidget(panel.Edit);
    FDetails.push_back(panel);
    return panel.Panel;
}

QTabWidget *TfrmScenarioEditor::BuildPages()
{
    QList<TTableDataset *> pageDatasets;
    for (int i = 0; i < FDescription.Details.size(); ++i) {
        const QString &page = FDescription.Details[i].Page;
        if (page.isEmpty())
            continue;
        if (!FPages) {
            FPages = new QTabWidget(this);
            FPages->setObjectName(QStringLiteral("pgcDetails"));
        }
        FPages->addTab(FDetails[i].Edit, page);
        pageDatasets.append(FDetails[i].Dataset);
    }
    if (FPages)
        PostBeforeLeavingPage(FDM, FPages, [pageDatasets](int aPage) {
            return QList<TTableDataset *>{pageDatasets.value(aPage)};
        });
    return FPages;
}

void TfrmScenarioEditor::ShowPageWithRows()
{
    if (!FPages || !FDescription.PageFollowsRows)
        return;
    int page = 0;
    // Going backwards lets the lowest page with rows win: with rows on pages 1 and 2, page is set
    // to 2, then to 1. With no rows it stays 0.
    for (int i = FPages->count() - 1; i >= 0; --i) {
        for (const TDetailPanel &panel : FDetails)
            if (panel.Edit == FPages->widget(i) && !panel.Dataset->IsEmpty())
                page = i;
    }
    FPages->setCurrentIndex(page);
}

void TfrmScenarioEditor::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    FGrid->setFocus();
    // The zero timer lets the show event finish before the message box opens; otherwise the box
    // would hold it up.
    if (!FDescription.EmptyInformation.isEmpty() && FMaster.IsEmpty())
        QTimer::singleShot(0, this,
                           [this]() { UserInteraction().Information(FDescription.EmptyInformation); });
}

void TfrmScenarioEditor::Copy()
{
    CopyMasterRecord(FDM, *FDescription.Copy);
}

// Runs once the timer has fired. When the master has left editing, the details are read again and
// the grid takes the focus; when an insert has begun, the insert field takes it. A detail's own
// change leads to the access update alone.
void TfrmScenarioEditor::AfterStateChange()
{
    const bool masterChanged = std::exchange(FMasterStateChanged, false);
    if (masterChanged && !FMaster.IsEditing()) {
        // Details under edit are left alone, and each refresh is its own action, so one that is
        // refused does not stop the rest.
        for (const TDetailPanel &panel : FDetails)
            if (!panel.Dataset->IsEditing())
                RunEditorAction([&]() { FDM.OpenOrRefresh(*panel.Dataset); });
        if (isVisible())
            FGrid->setFocus();
    } else if (masterChanged && FMaster.State() == TDatasetState::dsInsert && FInsertFocus && isVisible()) {
        FInsertFocus->setFocus();
    }
    UpdateAccess();
}

// Derives the state of the controls from the datasets, keeping nothing from the previous call, so
// it can follow whatever event changed them. The common rules come first; the description's
// AdjustAccess runs last and can override them.
void TfrmScenarioEditor::UpdateAccess()
{
    const bool editing = FMaster.IsEditing();
    const bool empty = FMaster.IsEmpty();
    const bool none = !empty && FDescription.IsNoneRecord && FDescription.IsNoneRecord(FMaster);
    // Predefined by its own LOCKED or, for rows without one, by their parent's (a predefined
    // location's drainage levels), as the data module decides.
    const bool fixed = FDM.CheckLockedForEditDelete2(FMaster) || none;
    // Without a HasDetails callback a master row has details unless it is a none record; on an
    // empty table the callback is not asked.
    const bool hasDetails = !empty && !none && (!FDescription.HasDetails || FDescription.HasDetails(FMaster));
    const bool detailsShown = !editing && hasDetails;

    FMasterEdit->setVisible(!(none && FDescription.NoneHidesEdit) &&
                            (!FDescription.EditOnlyWithRows || !empty || editing));
    for (QWidget *field : FMasterFields)
        SetControlAccess(field, fixed || field->property("alwaysReadOnly").toBool()
                                    ? TControlAccess::caReadOnly
                                    : TControlAccess::caEditable);
    FNavigator->UpdateButtons();
    if (FCopy)
        FCopy->setEnabled(!editing && !empty && !none);
    for (const TCommandButton &command : FCommands) {
        const bool masterReady = command.Dataset == &FMaster || !editing;
        // A command's own rule replaces the test for editing, but not the one for rows: "Drainage
        // levels ..." may stay enabled during editing, yet never on an empty table.
        command.Button->setEnabled(
            masterReady && !command.Dataset->IsEmpty() &&
            (command.Enabled ? command.Enabled(*command.Dataset) : !command.Dataset->IsEditing()));
    }

    FDetailsNote->setText(editing ? FDescription.DetailsAfterSaveNote : FDescription.NoDetailsNote);
    FDetailsNote->setVisible(!FDescription.Details.isEmpty() && !detailsShown);
    if (FPages)
        FPages->setVisible(detailsShown);
    for (const TDetailPanel &panel : FDetails) {
        panel.Panel->setVisible(detailsShown);
        // A fixed master locks its details as well: the navigator is disabled as a whole, together
        // with the fields below.
        panel.Navigator->setEnabled(!fixed);
        panel.Navigator->UpdateButtons();
        // An insert into an empty detail counts as a row, so its fields can be filled in.
        const bool rows = !panel.Dataset->IsEmpty() || panel.Dataset->IsEditing();
        if (panel.Copy)
            panel.Copy->setEnabled(!fixed && !panel.Dataset->IsEmpty() && !panel.Dataset->IsEditing());
        for (QWidget *field : panel.Fields)
            SetControlAccess(field, !fixed && rows && !field->property("alwaysReadOnly").toBool()
                                        ? TControlAccess::caEditable
                                        : TControlAccess::caReadOnly);
    }
    if (FDescription.AdjustAccess)
        RunEditorAction([this]() {
            TEditorAccess access(FDM, FMaster, *this);
            FDescription.AdjustAccess(access);
        });
}

// QDialog sends accept, reject and closing by the window button through here, so pending edits are
// posted in each case, and the dialog stays open if PostPendingEdits returns false.
void TfrmScenarioEditor::done(int aResult)
{
    // Details first: they belong to the master's current row.
    QList<TTableDataset *> datasets;
    for (const TDetailPanel &panel : FDetails)
        datasets.append(panel.Dataset);
    datasets.append(&FMaster);
    if (PostPendingEdits(FDM, datasets))
        QDialog::done(aResult);
}

void OpenScenarioEditor(TdmVados &aDM, TScenarioEditorDescription aDescription, QWidget *aParent)
{
    TfrmScenarioEditor editor(aDM, std::move(aDescription), aParent);
    editor.exec();
}

// Opens or refreshes the table and moves it to the row with the given key. A value that is not
// found raises an internal error, so callers pass keys that must exist.
void LocateEntry(TdmVados &aDM, const QString &aTable, const QString &aKeyColumn, const QVariant &aValue)
{
    TTableDataset &table = aDM.Table(aTable);
    aDM.OpenOrRefresh(table);
    if (!table.Locate(aKeyColumn, aValue))
        RaiseInternalError(QStringLiteral("{8B3F0C61-2E7D-4A95-B1C4-5D9E0A7F3B12}"));
}

// Returns an opener that does its work at the click: it posts the tables in aPostFirst, reads the
// key from the current row of aFromTable, moves aToTable to it and calls aShow. An empty table
// name or key skips the move, since LocateEntry would raise an error for a missing entry.
TEditorOpener OpenerOnEntry(const QString &aFromTable, const QString &aToTable, const QString &aKeyColumn,
                            TEditorOpener aShow, const QStringList &aPostFirst)
{
    // Captured by copy, as the arguments are gone by the time the opener runs.
    return [=](TdmVados &aDM, QWidget *aParent) {
        for (const QString &table : aPostFirst)
            aDM.PostUnprotected(aDM.Table(table));
        const QVariant key = aDM.Table(aFromTable).Value(aKeyColumn);
        if (!aToTable.isEmpty() && !key.toString().isEmpty())
            LocateEntry(aDM, aToTable, aKeyColumn, key);
        aShow(aDM, aParent);
    };
}
