/*
 * Describes the editor for application schemes: a master table of codes and descriptions with two
 * detail tables, one for applications on a date and one for applications relative to a crop event.
 * The details share their type and parameter fields through small helpers. What the controls allow
 * and how the parameters are labelled is left to ApplyApplicationSchemeAccess, which finds the
 * controls by names derived from the columns given here, so a renamed or removed column must be
 * changed there too.
 */
#include "ScenarioEditors.h"

#include "ApplicationSchemeControls.h"
#include "ScenarioCopyRules.h"

namespace
{

const QString Absolute = QStringLiteral("APPLICATIONSABSOLUTE");
const QString Relative = QStringLiteral("APPLICATIONSRELATIVE");
const QString TypeColumn = QStringLiteral("APPLICATIONTYPECODE");

// The row stores the key of APPLICATIONTYPES while the list shows its NAME. Both details use the
// same column name, which lets the access rules read the type in the same way from either table.
TEditorField ApplicationType()
{
    return LookupField(QStringLiteral("Application type:"), TypeColumn, QStringLiteral("APPLICATIONTYPES"),
                       QStringLiteral("NAME"));
}

// Their labels follow the current row's application type.
QList<TEditorField> Parameters()
{
    // The labels start out empty and get their text from ApplyApplicationSchemeAccess.
    return {TextField(QString(), QStringLiteral("APPLICATIONPARAMETER")),
            TextField(QString(), QStringLiteral("APPLICATIONPARAMETER2"))};
}

} // namespace

TScenarioEditorDescription ApplicationSchemesEditor()
{
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmApplicationSchemes"), QStringLiteral("Application Schemes"),
                     QStringLiteral("APPLICATIONSCHEMES"), QStringLiteral(" Browse Application Schemes "),
                     {"APPLICATIONSCHEMECODE", "DESCRIPTION"}, {"Code", "Description"},
                     QStringLiteral(" Edit Application Scheme "));
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("APPLICATIONSCHEMECODE")),
        AsciiField(QStringLiteral("Description:"), QStringLiteral("DESCRIPTION")),
    };
    // Columns and captions pair up by position, so DOSAGE, third in the first list, is headed by
    // the third caption. The grid's captions for the parameters are fixed, unlike the labels in
    // the edit group.
    TEditorDetail absolute = DetailTable(
        Absolute, QStringLiteral(" Browse Absolute Applications "),
        {"MDATE", "APPLICATIONTYPECODE", "DOSAGE", "APPLICATIONPARAMETER", "APPLICATIONPARAMETER2"},
        {"Date", "Type", "Dosage", "Application Parameter", "Fraction Intercepted"},
        QStringLiteral(" Edit Absolute Application "),
        QList<TEditorField>{ApplicationType(),
                            TextField(QStringLiteral("Date (dd/mm/yyyy):"), QStringLiteral("MDATE")),
                            TextField(QStringLiteral("Dosage (kg ha-1):"), QStringLiteral("DOSAGE"))} +
            Parameters());
    // A copied row moves one day on: an application on 3 March is copied to 4 March.
    absolute.CopyDayColumn = QStringLiteral("MDATE");
    absolute.Page = QStringLiteral("Absolute Applications");
    // This grid has neither the application type nor the second parameter; both can be seen and
    // changed in the edit group alone.
    TEditorDetail relative = DetailTable(
        Relative, QStringLiteral(" Browse Relative Applications "),
        {"CROPEVENTCODE", "DATERELATIVE", "CROPCALENDARSEQNO", "DOSAGE", "APPLICATIONPARAMETER"},
        {"Crop Event", "Period", "Crop No.", "Dosage", "Application Parameter"},
        QStringLiteral(" Edit Relative Application "),
        QList<TEditorField>{
            LookupField(QStringLiteral("Crop event:"), QStringLiteral("CROPEVENTCODE"),
                        QStringLiteral("CROPEVENTS"), QStringLiteral("NAME")),
            ApplicationType(),
            TextField(QStringLiteral("Period (days) before or after event:"), QStringLiteral("DATERELATIVE")),
            TextField(QStringLiteral("Dosage (kg ha-1):"), QStringLiteral("DOSAGE")),
            TextField(QStringLiteral("Crop number:"), QStringLiteral("CROPCALENDARSEQNO"))} +
            Parameters());
    // Here the day is a number and not a date, so copying a row with period 5 gives one with
    // period 6.
    relative.CopyDayColumn = QStringLiteral("DATERELATIVE");
    relative.Page = QStringLiteral("Relative Applications");
    editor.Details = {absolute, relative};
    editor.Copy = ApplicationSchemeCopyRule();
    // No IsNoneRecord: the scheme "NO" keeps its (empty) details in view, read-only, by these rules.
    editor.AdjustAccess = ApplyApplicationSchemeAccess;
    editor.HelpContext = 410;
    return editor;
}
