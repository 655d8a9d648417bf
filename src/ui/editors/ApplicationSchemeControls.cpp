/*
 * Puts the access rules of application schemes onto the controls of an editor window.
 * ApplyApplicationSchemeAccess gathers the state of the scheme and of its two detail tables, lets
 * ApplicationSchemeAccess decide, and writes the answer to the controls, which are found by object
 * names made of a prefix and a table or column name. It can be called again whenever the state
 * changes: the labels and access are set anew, while the layout is fitted on the first call alone.
 */
#include "ApplicationSchemeControls.h"

#include "ApplicationSchemeAccess.h"
#include "ControlsAccess.h"
#include "EditorAccess.h"
#include "Exceptions.h"
#include "TableDataset.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace
{

// These names also serve as endings of object names, as in "grpEdit", "nav" or "btnCopy" plus the
// table, so they must match the tables and columns the editor was built from.
const QString Absolute = QStringLiteral("APPLICATIONSABSOLUTE");
const QString Relative = QStringLiteral("APPLICATIONSRELATIVE");
const QString Parameter = QStringLiteral("APPLICATIONPARAMETER");
const QString Parameter2 = QStringLiteral("APPLICATIONPARAMETER2");

// Both detail tables share the parameter columns: their controls are looked up inside each edit group.
template <typename T> T *InGroup(TEditorAccess &aAccess, const QString &aTable, const QString &aName)
{
    // A search over the whole window could return the other table's control, since for instance
    // "dbedtDOSAGE" occurs in both edit groups.
    auto *control = aAccess.Control(QStringLiteral("grpEdit") + aTable)->findChild<T *>(aName);
    // A missing control means that the names here and the editor's description no longer agree,
    // which is a programming error and not something the user can cause.
    if (!control)
        RaiseInternalError(QStringLiteral("{6F2A9D14-3B8C-4E57-A0D1-92C4E7B5F318}"));
    return control;
}

TControlAccess ControlAccess(TSchemeControlAccess aAccess)
{
    // Read-only is also the result for a value outside the three cases, so an unexpected value
    // does not open a control for editing.
    switch (aAccess) {
    case TSchemeControlAccess::scHidden:
        return TControlAccess::caHidden;
    case TSchemeControlAccess::scEditable:
        return TControlAccess::caEditable;
    case TSchemeControlAccess::scReadOnly:
        break;
    }
    return TControlAccess::caReadOnly;
}

TApplicationDetailInput DetailInput(const TTableDataset &aDetail)
{
    // With a single row in insert state the count of 1 is not above 1, so the detail counts as
    // empty; the same row in browse gives 1 > 0 and counts as existing.
    const bool inserting = aDetail.State() == TDatasetState::dsInsert;
    // The row being inserted is not one that exists yet.
    return {aDetail.RecordCount() > (inserting ? 1 : 0), inserting,
            aDetail.AsString(QStringLiteral("APPLICATIONTYPECODE"))};
}

// The label has an access of its own, apart from the edit's, so a caption can stay visible beside
// a hidden or read-only edit.
void ApplyParameter(TEditorAccess &aAccess, const QString &aTable, const QString &aColumn,
                    const QString &aLabel, TSchemeControlAccess aLabelAccess, TSchemeControlAccess aEdit)
{
    auto *label = InGroup<QLabel>(aAccess, aTable, QStringLiteral("lbl") + aColumn);
    label->setText(aLabel);
    SetControlAccess(label, ControlAccess(aLabelAccess));
    SetControlAccess(InGroup<QWidget>(aAccess, aTable, QStringLiteral("dbedt") + aColumn),
                     ControlAccess(aEdit));
}

void ApplyDetail(TEditorAccess &aAccess, const QString &aTable, const QStringList &aFields,
                 const TApplicationDetailAccess &aDetail)
{
    aAccess.Control(QStringLiteral("btnCopy") + aTable)->setEnabled(aDetail.CopyEnabled);
    // The navigator is switched off here but not on: when the rules allow it, whatever state it
    // already has is left alone.
    if (!aDetail.NavigatorEnabled)
        aAccess.Control(QStringLiteral("nav") + aTable)->setEnabled(false);
    // The "Comments..." button of the detail follows the same access as its plain fields. The two
    // parameters are left out of this list because their access depends on the application type.
    for (const QString &field : aFields + QStringList{QStringLiteral("btnComments") + aTable})
        SetControlAccess(InGroup<QWidget>(aAccess, aTable, field), ControlAccess(aDetail.Fields));
    ApplyParameter(aAccess, aTable, Parameter, aDetail.ParameterLabel, aDetail.ParameterLabelAccess,
                   aDetail.Parameter);
    ApplyParameter(aAccess, aTable, Parameter2, aDetail.Parameter2Label, aDetail.Parameter2LabelAccess,
                   aDetail.Parameter2);
}

// Once per window: the fixed labels of the edit groups keep one line, so the label column is as wide as
// the longest ("Period (days) before or after event:" loses its end when wrapped); only the parameter
// labels, whose text changes, wrap. The detail grids' columns are wide enough for their captions.
void FitLayout(TEditorAccess &aAccess)
{
    // The mark is kept as a property on the window itself, so a newly opened editor is fitted
    // again and no static state has to be reset.
    QWidget *editor = aAccess.Control(QStringLiteral("grpEdit") + Absolute)->window();
    if (editor->property("layoutFitted").toBool())
        return;
    editor->setProperty("layoutFitted", true);
    for (const QString &table : {Absolute, Relative}) {
        // The prefix "lblAPPLICATIONPARAMETER" also matches the label of APPLICATIONPARAMETER2, so
        // both parameter labels wrap and the others do not.
        for (QLabel *label : aAccess.Control(QStringLiteral("grpEdit") + table)->findChildren<QLabel *>())
            label->setWordWrap(label->objectName().startsWith(QStringLiteral("lbl") + Parameter));
        QHeaderView *columns =
            qobject_cast<QTableView *>(aAccess.Control(QStringLiteral("grd") + table))->horizontalHeader();
        // Takes the larger of the two widths: with a default of 100 and a caption needing 140 the
        // column becomes 140, with a caption needing 60 it stays 100.
        for (int column = 0; column < columns->count(); ++column)
            columns->resizeSection(column,
                                   qMax(columns->defaultSectionSize(), columns->sectionSizeHint(column)));
    }
}

} // namespace

void ApplyApplicationSchemeAccess(TEditorAccess &aAccess)
{
    FitLayout(aAccess);
    const TTableDataset &scheme = aAccess.Master();
    // Both details are judged in one call together with the scheme's lock, code and editing state,
    // so the controls set below all rest on the same snapshot.
    const TApplicationSchemeAccess access = ApplicationSchemeAccess(
        {scheme.AsString(QStringLiteral("LOCKED")), aAccess.Editing(),
         scheme.AsString(QStringLiteral("APPLICATIONSCHEMECODE")), DetailInput(aAccess.Dataset(Absolute)),
         DetailInput(aAccess.Dataset(Relative))});
    for (const char *field : {"dbedtAPPLICATIONSCHEMECODE", "dbedtDESCRIPTION", "btnComments"})
        SetControlAccess(aAccess.Control(QLatin1String(field)), ControlAccess(access.SchemeFields));
    // The rules do not see whether there is a scheme at all, so an empty master table is ruled out
    // here.
    aAccess.Control(QStringLiteral("btnCopy"))->setEnabled(access.SchemeCopyEnabled && !scheme.IsEmpty());
    ApplyDetail(aAccess, Absolute, {"dbcbxAPPLICATIONTYPECODE", "dbedtMDATE", "dbedtDOSAGE"},
                access.Absolute);
    ApplyDetail(aAccess, Relative,
                {"dbcbxCROPEVENTCODE", "dbcbxAPPLICATIONTYPECODE", "dbedtDATERELATIVE", "dbedtDOSAGE",
                 "dbedtCROPCALENDARSEQNO"},
                access.Relative);
}
