/*
 * Describes the editor of irrigation schemes, with dated irrigations as the detail table, a copy
 * rule and a file import. The irrigation type decides whether a scheme has details at all, and the
 * editor asks the callback again when it updates access. The import runs after the scenario editor
 * has posted the scheme, so an edit in progress is settled before the file is read.
 */
#include "ScenarioEditors.h"

#include "DataModule.h"
#include "ScenarioCopyRules.h"
#include "TableDataset.h"
#include "UserInteraction.h"

TScenarioEditorDescription IrrigationSchemesEditor()
{
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmIrrigationSchemes"), QStringLiteral("Irrigation Schemes"),
        QStringLiteral("IRRIGATIONSCHEMES"), QStringLiteral(" Browse Irrigation Schemes "),
        {"IRRIGATIONSCHEMECODE", "DESCRIPTION", "LOCKED"}, {"Irr. Scheme Code", "Description", "Locked"},
        QStringLiteral(" Edit Irrigation Scheme "));
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("IRRIGATIONSCHEMECODE")),
        AsciiField(QStringLiteral("Description:"), QStringLiteral("DESCRIPTION")),
        LookupField(QStringLiteral("Irrigation type:"), QStringLiteral("IRRIGATIONTYPECODE"),
                    QStringLiteral("IRRIGATIONTYPES"), QStringLiteral("NAME")),
    };
    editor.Details = {DetailTable(QStringLiteral("IRRIGATIONS"), QStringLiteral(" Browse Irrigations "),
                                  {"MDATE", "AMOUNT"}, {"Date", "Amount (mm)"},
                                  QStringLiteral(" Edit Irrigation "),
                                  {TextField(QStringLiteral("Date (dd/mm/yyyy):"), QStringLiteral("MDATE")),
                                   TextField(QStringLiteral("Amount (mm):"), QStringLiteral("AMOUNT"))})};
    editor.DetailsAfterSaveNote =
        QStringLiteral("Irrigations will only be shown \nafter\nyou have saved your changes");
    // Setting a rule is what makes the editor show a Copy button.
    editor.Copy = IrrigationSchemeCopyRule();
    // Automatic and weekly irrigation is computed by the kernel: such schemes hold no dates.
    editor.HasDetails = [](const TTableDataset &aScheme) {
        static const QStringList computed{"NO", "SPRINKLER_AUTO", "SURFACE_AUTO", "SPRINKLER_WEEKLY",
                                          "SURFACE_WEEKLY"};
        // Upper-casing the value first makes the match independent of case: "sprinkler_auto"
        // yields no details, a type missing from the list does. The answer hides the details but
        // does not by itself lock the scheme's own fields.
        return !computed.contains(aScheme.AsString(QStringLiteral("IRRIGATIONTYPECODE")).toUpper());
    };
    editor.NoDetailsNote = QStringLiteral("This irrigation scheme can have \nno irrigations");
    editor.Commands = {Command(QStringLiteral("Import Datafile..."), QStringLiteral("btnImportDatafile"),
                               [](TdmVados &aDM, TTableDataset &aScheme, QWidget *) {
                                   // Checked before the import is called, so a locked scheme ends
                                   // here with a message and no file is read.
                                   if (aScheme.AsString(QStringLiteral("LOCKED"))
                                           .compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0) {
                                       UserInteraction().Error(
                                           QStringLiteral("Data cannot be imported for a predefined record"));
                                       return;
                                   }
                                   aDM.ImportIrrigationDataFile();
                                   // Reads the detail table again so the grid shows the imported
                                   // rows; an exception from the import skips this step.
                                   aDM.OpenOrRefresh(aDM.Table(QStringLiteral("IRRIGATIONS")));
                               })};
    editor.HelpContext = 390;
    return editor;
}
