/*
 * Describes the editor for crop calendars: the calendar as master and its crops as the one detail,
 * with dates, year offsets and irrigation settings. From a crop entry the user can go on to two
 * further editors, the crop itself through the "..." beside the lookup and its stages through a
 * button. Both work on the same data module, so the entry that is current at that moment decides
 * what they start from. The calendar "NO" is marked as the record without crops.
 */
#include "ScenarioEditors.h"

#include "DataModule.h"
#include "ScenarioEditor.h"
#include "TableDataset.h"
#include "ViewFields.h"

namespace
{

const QString Entries = QStringLiteral("CULTIVATIONSEQUENCEXCROPSA");

// "..." beside the crop: the crop editor on the entry's crop.
void OpenEntryCrop(TdmVados &aDM, QWidget *aParent)
{
    // Taken from the current entry, so the button follows the row selected in the detail grid.
    const QVariant crop = aDM.Table(Entries).Value(QStringLiteral("CROPCODE"));
    // An entry just inserted may have no crop yet. There is then nothing to look for, and the crop
    // editor opens without a search.
    if (!crop.toString().isEmpty())
        LocateEntry(aDM, QStringLiteral("CROPS"), QStringLiteral("CROPCODE"), crop);
    OpenScenarioEditor(aDM, CropsEditor(), aParent);
}

// A day in the year does not say which year is meant, so all four dates, emergence, harvest,
// earliest and latest, are followed by a year offset of their own.
TEditorDetail CropsInCalendar()
{
    // One string serves all six irrigation fields, since they belong together by this title; a
    // differing copy of the text would name another group.
    const QString irrigation = QStringLiteral(" Irrigation (only effective when on !) ");
    TEditorDetail crops = DetailTable(
        Entries, QStringLiteral(" Browse Crops in Calendar "),
        {"CULTIVATIONSEQNO", "CROPCODE", "EMERGENCEDATEINYEAR", "HARVESTDATEINYEAR"},
        {"Seq. No.", "Crop code", "Emergence date", "Harvest date"},
        QStringLiteral(" Edit Crop in Calendar "),
        {
            TextField(QStringLiteral("Seq. No.:"), QStringLiteral("CULTIVATIONSEQNO")),
            LookupField(QStringLiteral("Crop:"), QStringLiteral("CROPCODE"), QStringLiteral("CROPS"),
                        QStringLiteral("NAME"), OpenEntryCrop),
            DayInYearField(QStringLiteral("Emergence date:"), QStringLiteral("EMERGENCEDATEINYEAR")),
            TextField(QStringLiteral("Emergence year offset:"), QStringLiteral("EMERGENCEYEAROFFSET")),
            DayInYearField(QStringLiteral("Harvest date:"), QStringLiteral("HARVESTDATEINYEAR")),
            TextField(QStringLiteral("Harvest year offset:"), QStringLiteral("HARVESTYEAROFFSET")),
            InGroup(irrigation, DayInYearField(QStringLiteral("Earliest date:"),
                                               QStringLiteral("IRGEARLIESTDATEINYEAR"))),
            InGroup(irrigation, TextField(QStringLiteral("Earliest year offset:"),
                                          QStringLiteral("IRGEARLIESTYEAROFFSET"))),
            InGroup(irrigation,
                    DayInYearField(QStringLiteral("Latest date:"), QStringLiteral("IRGLATESTDATEINYEAR"))),
            InGroup(irrigation,
                    TextField(QStringLiteral("Latest year offset:"), QStringLiteral("IRGLATESTYEAROFFSET"))),
            InGroup(irrigation, TextField(QStringLiteral("Critical pressure head for irrigation (cm):"),
                                          QStringLiteral("PREHEAIRRSTA"))),
            InGroup(irrigation,
                    TextField(QStringLiteral("Irrigation threshold (mm):"), QStringLiteral("IRGTHRESHOLD"))),
        });
    // The dataset passed in is not needed: the stages editor reads calendar, crop and sequence
    // number from the current row of the entries table. That row must therefore still be the
    // wanted one when the button is pressed.
    crops.Commands = {Command(QStringLiteral("Stages..."), QStringLiteral("btnStages"),
                              [](TdmVados &aDM, TTableDataset &, QWidget *aParent) {
                                  OpenScenarioEditor(aDM, CropStagesEditor(), aParent);
                              })};
    return crops;
}

} // namespace

TScenarioEditorDescription CropCalendarEditor()
{
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmCropCalendar"), QStringLiteral("Crop Calendar"),
        QStringLiteral("CULTIVATIONSEQUENCES"), QStringLiteral(" Browse Crop Calendars "),
        {"CULTIVATIONSEQUENCECODE", "NAME"}, {"Code", "Name"}, QStringLiteral(" Edit Crop Calendar "));
    // The lookup for the crop cycle shows the same column that the calendar stores, so the user
    // picks the code itself and not a descriptive name.
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("CULTIVATIONSEQUENCECODE")),
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        CheckField(QStringLiteral("Repeat Crop Calendar"), QStringLiteral("REPEATCROPS")),
        LookupField(QStringLiteral("Crop cycle:"), QStringLiteral("OPTLENCRP"), QStringLiteral("OPTLENCRPS"),
                    QStringLiteral("OPTLENCRP")),
    };
    editor.Details = {CropsInCalendar()};
    editor.DetailsAfterSaveNote =
        QStringLiteral("Browse Crops in Calendar will only be shown after you have saved your changes");
    // The calendar "NO" is the one without crops.
    editor.IsNoneRecord = [](const TTableDataset &aCalendar) {
        // The comparison disregards case, so a calendar entered as "no" is treated like "NO".
        return IsNoCode(aCalendar, QStringLiteral("CULTIVATIONSEQUENCECODE"));
    };
    editor.NoneHidesEdit = true;
    editor.HelpContext = 380;
    return editor;
}
