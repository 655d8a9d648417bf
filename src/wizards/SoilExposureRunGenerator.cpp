/*
 * Turns one transfer file into one run with its own application scheme. ChooseProject has to come
 * first, because GenerateRun insists on a target project. Plan then resolves the file's zone, soil
 * and crop to database codes, imports the substances into the library and collects the results in
 * a TRunPlan. InsertRunAndScheme writes the run, the scheme and its application lines in one
 * transaction and returns the run's ID. Errors travel as exceptions: those from Plan come before a
 * run is appended, and those raised inside the transaction roll it back.
 */
#include "SoilExposureRunGenerator.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "SoilExposureLibraryFiles.h"
#include "TervasTransferFile.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <cmath>

namespace
{

const QString CropTable = QStringLiteral("TERVASCROPSSPECIFICATION");

// The columns of one row as a map, read with "SELECT * FROM <table> WHERE <condition>".
QVariantMap RowWhere(TdmVados &aDM, const QString &aTable, const QString &aCondition, const QString &aMissing)
{
    // The condition goes into the statement as it is, so callers quote text values themselves. If
    // several rows match, the first is used.
    auto query = aDM.SelectQuery(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(aTable, aCondition));
    if (!query->Query().isValid())
        throw ETraxoError(aMissing);
    QVariantMap row;
    const QSqlRecord record = query->Query().record();
    // Names are upper-cased because callers look the columns up in capitals, whatever spelling the
    // database reports.
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toUpper(), record.value(i));
    return row;
}

// The zone must match exactly, including its case. An unknown zone raises an error here, before it
// can become part of a location code.
QString ZonePrefix(const QString &aRegZone)
{
    if (aRegZone == QLatin1String("North"))
        return QStringLiteral("N");
    if (aRegZone == QLatin1String("Centre"))
        return QStringLiteral("C");
    if (aRegZone == QLatin1String("South"))
        return QStringLiteral("S");
    throw ETraxoError(QStringLiteral("Illegal RegZone (%1) in TERVAS file").arg(aRegZone));
}

QString SoilCode(const QString &aSoilTypeID)
{
    static const QList<QPair<QString, QString>> codes = {{"Coarse", "CRS"},     {"Medium", "MD"},
                                                         {"MediumFine", "MDF"}, {"Fine", "FN"},
                                                         {"VeryFine", "VFN"},   {"Organic", "OG"}};
    // An exact, case-sensitive match, so "medium" is refused although "Medium" gives "MD".
    for (const auto &[soil, code] : codes)
        if (soil == aSoilTypeID)
            return code;
    throw ETraxoError(QStringLiteral("Illegal SoilTypeID (%1) in TERVAS file").arg(aSoilTypeID));
}

// The zone's column of the crop table (crop per zone), which must not be empty.
QString ZoneValue(const QVariantMap &aCrop, const QString &aRegZone, const char *aSuffix, const char *aWhat)
{
    // Zone "North" with suffix "MET" reads the column NORTH_MET. A column that is missing or NULL
    // also gives an empty string and so ends in the same error as an empty one.
    const QString value =
        aCrop.value(aRegZone.toUpper() + QLatin1Char('_') + QLatin1String(aSuffix)).toString();
    if (value.isEmpty())
        throw ETraxoError(QStringLiteral("%1 code for %2 regulatory zone cannot be empty")
                              .arg(QLatin1String(aWhat), aRegZone));
    return value;
}

QString TillageSchemeCode(int aCropNr, const QString &aOptOmPrf)
{
    // Crop number 11 is decided before the option is looked at, so even an illegal option passes
    // for it.
    if (aCropNr == 11)
        return QStringLiteral("SINGLE_FALLOW");
    if (aOptOmPrf.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SINGLE");
    if (aOptOmPrf.compare(QLatin1String("MechCult"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MULTIPLE");
    // Mind the two meanings of "No": as an option it gives the scheme SINGLE, while the scheme
    // "No" belongs to the option NoMechCult.
    if (aOptOmPrf.compare(QLatin1String("NoMechCult"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("No");
    throw ETraxoError(QStringLiteral("Illegal OptOmPrf (%1) in TERVAS file").arg(aOptOmPrf));
}

// APPLICATIONPARAMETER and APPLICATIONPARAMETER2 of one application line.
QPair<double, double> ApplicationParameters(const TReadTervasTransferFile &aFile, const _TApplications &aLine)
{
    // The option and the depth hold for the whole file, whereas the crop fraction is taken from
    // the line. An option outside these four is refused.
    const QString &option = aFile.OptApp();
    if (option == QLatin1String("AppSolSur"))
        return {0, 0};
    if (option == QLatin1String("AppCrpUsr"))
        return {0, aLine.FraCrp};
    if (option == QLatin1String("AppSolInj") || option == QLatin1String("AppSolTil"))
        return {aFile.ZApp(), 0};
    throw ETraxoError(QStringLiteral("OptApp=%1 not supported").arg(option));
}

// Day aDay of 1901; a day outside the year is the date conversion's error.
QDate DayOf1901(int aDay)
{
    // Day 1 is 1 January and day 365 is 31 December. Day 366 falls in 1902, as 1901 is not a leap
    // year, and raises the error.
    const QDate date = QDate(1901, 1, 1).addDays(aDay - 1);
    if (aDay < 1 || date.year() != 1901)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

double RoundHalfAwayFromZero(double aValue, int aDecimals)
{
    // With 3 decimals, 650 / 750 = 0.8667 is scaled to 866.67, rounded to 867 and returned as
    // 0.867.
    const double scale = std::pow(10.0, aDecimals);
    return std::round(aValue * scale) / scale; // std::round rounds halves away from zero
}

} // namespace

// All that has to be looked up or derived for a run, filled by Plan and only read afterwards.
// Collecting it first keeps failed lookups out of the transaction.
struct TSoilExposureRunGenerator::TRunPlan {
    QString Name;
    QString SubstanceName;
    QString LocationCode;
    QString CultivationSequenceCode;
    // The highest crop sequence number of the cultivation sequence. It decides how often a
    // relative scheme repeats its lines, and 0 means no crop.
    int CropCount = 0;
    // GUID and checksum are those of the parent substance, also when the run is assessed for a
    // metabolite.
    QString SubstanceGUID;
    QString SubstanceChecksum;
    QString IrrigationSchemeCode;
    QString TillageSchemeCode;
    QVariant TimStart;
    QVariant TimEnd;
    // Degrees to add to the weather station's temperature: the file's temperature minus the
    // station's annual one.
    double DifTem = 0;
    // Factor on the station's precipitation. It stays 1 for a crop with sprinkler or surface
    // irrigation.
    double FacPrc = 1;
    QVariant ZGrwLevSta;
    QList<QPair<QString, QString>> LibraryCodes; // substance name = library code, parent first
};

// The project is kept in the object, so several files can be turned into runs of the same project
// after one call.
int TSoilExposureRunGenerator::ChooseProject(const TWizardProjectChoice &aChoice)
{
    FTargetProjectID = ChooseWizardTargetProject(FDM, aChoice, FinishWhere);
    return FTargetProjectID;
}

int TSoilExposureRunGenerator::GenerateRun(const QString &aFilePath, const TSoilApplicationDate &aDate)
{
    TReadTervasTransferFile file(aFilePath);
    file.Read();
    return GenerateRun(file, aDate);
}

int TSoilExposureRunGenerator::GenerateRun(const TReadTervasTransferFile &aFile,
                                           const TSoilApplicationDate &aDate)
{
    // The ID is positive once ChooseProject has stored a project. Without this check the run would
    // be posted with no project to belong to.
    TRAXO_ASSERT(FTargetProjectID > 0, QStringLiteral("%1.GenerateRun : no target project").arg(ClassName));
    TRunPlan plan = Plan(aFile, aDate);
    return InsertRunAndScheme(aFile, aDate, plan);
}

TSoilExposureRunGenerator::TRunPlan TSoilExposureRunGenerator::Plan(const TReadTervasTransferFile &aFile,
                                                                    const TSoilApplicationDate &aDate)
{
    TRunPlan plan;
    const int cropNr = aFile.TERVASCropNr();
    const QVariantMap crop =
        RowWhere(FDM, CropTable, QStringLiteral("NR=%1").arg(cropNr),
                 QStringLiteral("Could not locate ID=%1 in table %2").arg(cropNr).arg(CropTable));

    const QString fileName = QFileInfo(aFile.FilePath()).fileName();
    plan.SubstanceName = aFile.GetSubstanceNameByCode(aFile.SubstanceAss());
    plan.Name = QStringLiteral("Run generated from TERVAS file : %1 (Substance %2)")
                    .arg(fileName, plan.SubstanceName);

    const QString zone = aFile.RegZone();
    const QString prefix = ZonePrefix(zone);
    const QString meteo = ZoneValue(crop, zone, "MET", "Meteo");
    // Anything but "Annual" counts as permanent, including an empty or missing value.
    const bool permanent = crop.value(QStringLiteral("TYPEOFEXASS"))
                               .toString()
                               .compare(QLatin1String("Annual"), Qt::CaseInsensitive) != 0;
    // Zone North, meteo code "XX" and soil Medium give "N_XX_MD_T3A" for an annual crop and
    // "N_XX_MD_PC_T3A" for a permanent one. The row must exist in LOCATIONS under that code.
    plan.LocationCode =
        QStringLiteral("%1_%2_%3%4_T3A")
            .arg(prefix, meteo, SoilCode(aFile.SoilTypeID()), permanent ? QStringLiteral("_PC") : QString());
    // The stored codes are compared upper-cased on both sides.
    const QVariantMap location = RowWhere(
        FDM, QStringLiteral("LOCATIONS"),
        QStringLiteral("UPPER(LOCATIONCODE)=%1").arg(QuotedSQLStr(plan.LocationCode.toUpper())),
        QStringLiteral("Could not locate locationcode=%1 in table %2").arg(plan.LocationCode, "LOCATIONS"));

    const QString traxoCrop = crop.value(zone.toUpper() + QStringLiteral("_TRAXO_CROP")).toString();
    // NOCROP is tested first because the zone's crop parameter column may then be empty. Otherwise
    // the code is that column's value, a hyphen and the crop: "CP" and "MAIZE" give "CP-MAIZE".
    plan.CultivationSequenceCode =
        traxoCrop == QLatin1String("NOCROP")
            ? QStringLiteral("No")
            : ZoneValue(crop, zone, "CROP", "Crop parameter") + QLatin1Char('-') + traxoCrop;
    auto count = FDM.SelectQuery(QStringLiteral("SELECT MAX(CULTIVATIONSEQNO) AS MVALUE FROM "
                                                "CULTIVATIONSEQUENCEXCROPSA WHERE CULTIVATIONSEQUENCECODE=%1")
                                     .arg(QuotedSQLStr(plan.CultivationSequenceCode)));
    // MAX returns a row even when the sequence has no crops. Its value is then NULL, which toInt()
    // turns into 0.
    plan.CropCount = count->Query().isValid() ? count->Query().value(0).toInt() : 0;
    // Checked before the import below, so a file that cannot have a relative scheme leaves no
    // substances in the library. With an absolute date a count of 0 is allowed.
    if (aDate.Relative && plan.CropCount <= 0)
        throw ECultivationCountZero(
            QStringLiteral("Error in file=\"%1.\"\r\rCannot create relative application "
                           "scheme if there is no crop.")
                .arg(aFile.FilePath()));

    // Runs before InsertRunAndScheme opens its transaction, so a rollback there does not cover the
    // library entries made here.
    ImportSubstances(aFile, plan);

    const QString irrigation = ZoneValue(crop, zone, "IRR", "Irrigation");
    // "Sprinkler" becomes "SPRINKLER_WEEKLY". Only the exact spelling "No" means no irrigation.
    plan.IrrigationSchemeCode = irrigation == QLatin1String("No")
                                    ? QStringLiteral("No")
                                    : irrigation.toUpper() + QStringLiteral("_WEEKLY");
    plan.TillageSchemeCode = TillageSchemeCode(cropNr, crop.value(QStringLiteral("OPTOMPRF")).toString());

    // The interval is a number in the file but a text key in the table, hence the conversion and
    // the quotes. The columns are those for soil exposure; the groundwater runs use the leaching
    // ones.
    auto period = FDM.SelectQuery(QStringLiteral("SELECT TIMSTART_SOIL_EXPOSURE, TIMEND_SOIL_EXPOSURE FROM "
                                                 "OPTDELTIMEVTS WHERE OPTDELTIMEVT=%1")
                                      .arg(QuotedSQLStr(QString::number(aFile.DelTimEvt()))));
    if (!period->Query().isValid())
        RaiseInternalError(QStringLiteral("378B8FE2-A4C5-4C86-AFD3-F64A872A8921"));
    plan.TimStart = period->Query().value(0);
    plan.TimEnd = period->Query().value(1);

    // The station is found through the location row read above, so both corrections below refer to
    // the weather of the chosen location.
    const QString stationCode = location.value(QStringLiteral("METEOSTATIONCODE")).toString();
    const QVariantMap station = RowWhere(
        FDM, QStringLiteral("METEOSTATIONS"),
        QStringLiteral("UPPER(METEOSTATIONCODE)=%1").arg(QuotedSQLStr(stationCode.toUpper())),
        QStringLiteral("Could not locate meteostationcode=%1 in table %2").arg(stationCode, "METEOSTATIONS"));
    // A file temperature of 10.5 at a station with an annual 9.0 gives 1.5.
    plan.DifTem = aFile.Temp() - station.value(QStringLiteral("TRAXO_ANNUALTEM")).toDouble();
    const bool irrigated = irrigation.compare(QLatin1String("Sprinkler"), Qt::CaseInsensitive) == 0 ||
                           irrigation.compare(QLatin1String("Surface"), Qt::CaseInsensitive) == 0;
    // Without irrigation the factor is the file's precipitation over the station's annual value,
    // to three decimals: 650 against 750 gives 0.867.
    plan.FacPrc = irrigated
                      ? 1.0
                      : RoundHalfAwayFromZero(
                            aFile.Prc() / station.value(QStringLiteral("TRAXO_ANNUALPRC")).toDouble(), 3);
    plan.ZGrwLevSta = location.value(QStringLiteral("TRAXOZGRWLEVSTA"));
    return plan;
}

void TSoilExposureRunGenerator::ImportSubstances(const TReadTervasTransferFile &aFile, TRunPlan &aPlan)
{
    // Parent first, then the present metabolites in file order.
    const QString parentName = aFile.GetSubstanceNameByIndex(0);
    aPlan.LibraryCodes.append({parentName, KEMOUniqueSubstanceCode(FKEMO, parentName)});
    // Appending in this order puts metabolite i at position i + 1 of LibraryCodes, which the
    // import loop below relies on.
    for (int i = 0; i < aFile.MetabsCount(); ++i) {
        const QString name = aFile.GetSubstanceNameByCode(aFile.GetMetabs(i));
        aPlan.LibraryCodes.append({name, KEMOUniqueSubstanceCode(FKEMO, name)});
    }

    ImportLibrarySubstance(FKEMO, {aPlan.LibraryCodes.first().second, aFile.MolMas(), aFile.DT50Ref(),
                                   aFile.MolEntTra(), aFile.KomEql()});
    // The library can give the GUID only once the parent has been imported under its new code.
    aPlan.SubstanceGUID = FKEMO.GetGUIDBySubstanceCode(aPlan.LibraryCodes.first().second);
    // The code at i + 1 belongs to metabolite i, because the parent holds position 0.
    for (int i = 0; i < aFile.MetabsCount(); ++i)
        ImportLibrarySubstance(FKEMO, {aPlan.LibraryCodes.at(i + 1).second, aFile.GetMolMasMetabs(i),
                                       aFile.GetDT50RefMetabs(i), aFile.GetMolEntTraMetabs(i),
                                       aFile.GetKomEqlMetabs(i)});
    // Formations come after all substances, since their lines refer to parent and metabolite by
    // library code. Without metabolites there is nothing to link and no file is imported.
    if (aFile.MetabsCount() > 0) {
        // A formation names its substances by file code; the library knows them by their new codes.
        auto libraryCode = [&](const QString &aFileCode) {
            const QString name = aFile.GetSubstanceNameByCode(aFileCode);
            // The name is the bridge between the two kinds of code. A name that was not imported
            // gives an empty code.
            for (const auto &[substance, code] : aPlan.LibraryCodes)
                if (substance == name)
                    return code;
            return QString();
        };
        QList<TLibraryFormation> formations;
        for (int i = 0; i < aFile.MolarFormationFractionsCount(); ++i) {
            const TMolarFormationFraction fraction = aFile.GetMolarFormationFractions(i);
            formations.append(
                {libraryCode(fraction.SubstIn), libraryCode(fraction.SubstOut), fraction.FraPrtDau});
        }
        ImportLibraryFormations(FKEMO, formations);
    }
    // Read last, so that it is taken with the substance, its metabolites and the formations all in
    // the library.
    aPlan.SubstanceChecksum = FKEMO.GetSubstanceChecksumByGUID(aPlan.SubstanceGUID);
}

QString TSoilExposureRunGenerator::NewSchemeCode(int aRunID)
{
    auto exists = [this](const QString &aCode) {
        auto query =
            FDM.SelectQuery(QStringLiteral("SELECT 1 FROM APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE=%1")
                                .arg(QuotedSQLStr(aCode)));
        return query->Query().isValid();
    };
    // The stored spelling of the generated schemes, kept so later runs find the earlier codes.
    QString code = QStringLiteral("ApplicatonSchemeRun_%1").arg(aRunID);
    // For run 12 the codes tried are ApplicatonSchemeRun_12, then ApplicatonSchemeRun_12_1,
    // ApplicatonSchemeRun_12_2 and so on, until one is free.
    for (int counter = 1; exists(code); ++counter)
        code = QStringLiteral("ApplicatonSchemeRun_%1_%2").arg(aRunID).arg(counter);
    return code;
}

// The run goes in first without its scheme, because the scheme's code is built from the run's ID.
// The scheme and its lines follow, and an UPDATE then links the run to them. A failure at any of
// these steps undoes them all.
int TSoilExposureRunGenerator::InsertRunAndScheme(const TReadTervasTransferFile &aFile,
                                                  const TSoilApplicationDate &aDate, const TRunPlan &aPlan)
{
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    TTableDataset &schemes = FDM.Table(QStringLiteral("APPLICATIONSCHEMES"));
    for (TTableDataset *dataset : {&runs, &schemes})
        if (!dataset->Active())
            dataset->Open();

    // A QSqlDatabase is a handle: this copy works on the same connection as the datasets, which is
    // what puts their posts inside the transaction.
    QSqlDatabase database = FDM.GetFDConnection();
    // If this fails, nothing has been appended yet, so the exception needs no clean-up.
    if (!database.transaction())
        throw ETraxoError(QStringLiteral("%1 : no transaction could be started: %2")
                              .arg(ClassName, database.lastError().text()));
    try {
        const int runID = WizardNewID(FDM, QStringLiteral("Runs"), QStringLiteral("RunID"));
        runs.Append();
        const QList<QPair<QString, QVariant>> values = {
            {"RUNID", runID},
            {"PROJECTID", FTargetProjectID},
            {"NAME", aPlan.Name},
            {"SELECTEDFOREXECUTION", "Yes"},
            {"ISRESTRICTEDRUN", "Yes"},
            {"LOCATIONCODE", aPlan.LocationCode},
            {"CULTIVATIONSEQUENCECODE", aPlan.CultivationSequenceCode},
            {"SUBSTANCEGUID", aPlan.SubstanceGUID},
            {"SUBSTANCECHECKSUM", aPlan.SubstanceChecksum},
            {"IRRIGATIONSCHEMECODE", aPlan.IrrigationSchemeCode},
            {"TILLAGESCHEMECODE", aPlan.TillageSchemeCode},
            {"TIMSTART", aPlan.TimStart},
            {"TIMEND", aPlan.TimEnd},
            {"DETAILEDOUTPUT", "No"},
            {"OPTSYSCODE", "All"},
            {"OPTDELTIMEVT", QString::number(aFile.DelTimEvt())},
            {"OPTDELTIMPRNCODE", "Month"},
            {"DELTIMPRN", 30},
            {"OPTHYSTERESISCODE", "No"},
            {"OPTHYD", "OnLine"},
            {"CNTOMINP", aFile.CntOmSca()},
            {"PHINP", aFile.pHInp()},
            {"DIFTEM", aPlan.DifTem},
            {"FACPRC", aPlan.FacPrc},
            {"RESULTSSUMMARY", "NotAvailable"},
            {"ZGRWLEVSTA", aPlan.ZGrwLevSta},
            {"ANNUALTEM", aFile.Temp()},
            {"INTPOSTAPP", aFile.IntPostApp()},
            {"OPTEXPOSURETYPECODE", "SOILEXPOSURE"},
            {"ZEADTOP", aFile.ZEADTop()},
            {"ZEADBOT", aFile.ZEADBot()},
            {"SUBSTANCEASS", aPlan.SubstanceName},
            {"FREF", aFile.fRef()},
            {"TERVASTYPEOFENDPOINT", aFile.TypeOfEP()},
            {"TERVASLOCATION", aFile.Location()},
        };
        for (const auto &[column, value] : values)
            runs.SetValue(column, value);
        FDM.UnProtectTables();
        runs.Post();

        const QString schemeCode = NewSchemeCode(runID);
        // Posts through datasets on the same connection, so the scheme and its lines share the
        // run's transaction.
        InsertScheme(aFile, aDate, aPlan, schemeCode);
        // A refused statement has shown the database's message; the run and its scheme go back with it.
        if (!FDM.ExecQuery({QStringLiteral("UPDATE RUNS SET APPLICATIONSCHEMECODE=%1 WHERE RUNID=%2")
                                .arg(QuotedSQLStr(schemeCode))
                                .arg(runID)}))
            throw EAbort();
        // A failed commit throws inside the try block and so takes the same way back as a failed
        // insert.
        if (!database.commit())
            throw ETraxoError(QStringLiteral("%1 : the new run could not be committed: %2")
                                  .arg(ClassName, database.lastError().text()));
        // The scheme code was set by SQL past the dataset, so its copy of the new row is out of
        // date until this refresh.
        runs.Refresh();
        return runID;
    } catch (...) {
        // The database goes back first. Cancel then drops rows left half edited in the four
        // datasets, and the refresh removes the run from RUNS if it had been posted. The bare
        // throw passes the exception on with its own type, so callers can still tell EAbort from
        // an error with a message.
        database.rollback();
        for (const char *table :
             {"RUNS", "APPLICATIONSCHEMES", "APPLICATIONSRELATIVE", "APPLICATIONSABSOLUTE"})
            FDM.Table(QLatin1String(table)).Cancel();
        runs.Refresh();
        throw;
    }
}

// Writes the scheme's row and then its application lines. Relative schemes tie a line to a crop
// event, and absolute ones give it a date in 1901, each kind in its own table.
void TSoilExposureRunGenerator::InsertScheme(const TReadTervasTransferFile &aFile,
                                             const TSoilApplicationDate &aDate, const TRunPlan &aPlan,
                                             const QString &aSchemeCode)
{
    TTableDataset &schemes = FDM.Table(QStringLiteral("APPLICATIONSCHEMES"));
    schemes.Append();
    schemes.SetValue(QStringLiteral("APPLICATIONSCHEMECODE"), aSchemeCode);
    // The text carries the substance's file code, while the run's name carries the substance's
    // name.
    schemes.SetValue(QStringLiteral("DESCRIPTION"),
                     QStringLiteral("Scheme generated from TERVAS file : %1 (Substance %2)")
                         .arg(QFileInfo(aFile.FilePath()).fileName(), aFile.SubstanceAss()));
    schemes.SetValue(QStringLiteral("LOCKED"), QStringLiteral("No"));
    FDM.UnProtectTables();
    schemes.Post();

    TTableDataset &rows = FDM.Table(aDate.Relative ? QStringLiteral("APPLICATIONSRELATIVE")
                                                   : QStringLiteral("APPLICATIONSABSOLUTE"));
    if (!rows.Active())
        rows.Open();
    int firstDay = 0;
    // FirstDate must be spelled as in DATEINYEAR, since it is matched as text. The table turns it
    // into a day number, which the lines can be added to.
    if (!aDate.Relative) {
        auto day =
            FDM.SelectQuery(QStringLiteral("SELECT DAYINYEAR FROM DATETIMECOUNTING WHERE DATEINYEAR=%1")
                                .arg(QuotedSQLStr(aDate.FirstDate)));
        if (!day->Query().isValid())
            throw ETraxoError(QStringLiteral("Illegal date of first application (%1)").arg(aDate.FirstDate));
        firstDay = day->Query().value(0).toInt();
    }
    // A relative scheme needs its lines once per crop: 3 crops and 2 applications give 6 rows. An
    // absolute scheme has each application once.
    const int rounds = aDate.Relative ? aPlan.CropCount : 1;
    for (int cropNo = 1; cropNo <= rounds; ++cropNo) {
        for (int i = 0; i < aFile.ApplicationsCount(); ++i) {
            const _TApplications line = aFile.GetApplications(i);
            // An unsupported option throws here, inside the transaction, so the run and scheme
            // already posted are rolled back.
            const auto [parameter, parameter2] = ApplicationParameters(aFile, line);
            rows.Append();
            rows.SetValue(QStringLiteral("APPLICATIONSCHEMECODE"), aSchemeCode);
            if (aDate.Relative) {
                rows.SetValue(QStringLiteral("CROPCALENDARSEQNO"), cropNo);
                // Any event other than exactly "Harvest" is stored as "Emg".
                rows.SetValue(QStringLiteral("CROPEVENTCODE"), aDate.CropEvent == QLatin1String("Harvest")
                                                                   ? QStringLiteral("Har")
                                                                   : QStringLiteral("Emg"));
                // The line's day counts from the first application: 7 days before the event is -7,
                // and a line with day 14 then falls on day 7.
                rows.SetValue(QStringLiteral("DATERELATIVE"), aDate.DaysFromEvent + line.Day);
            } else {
                // A line with day 0 falls on the first date itself. With a first day of 60, which
                // is 1 March, day 5 gives 6 March. Lines that run past day 365 raise the date
                // error instead of wrapping into January.
                rows.SetValue(QStringLiteral("MDATE"), DayOf1901(firstDay + line.Day));
            }
            rows.SetValue(QStringLiteral("APPLICATIONTYPECODE"), aFile.OptApp());
            rows.SetValue(QStringLiteral("DOSAGE"), line.Dosage);
            rows.SetValue(QStringLiteral("APPLICATIONPARAMETER"), parameter);
            rows.SetValue(QStringLiteral("APPLICATIONPARAMETER2"), parameter2);
            FDM.UnProtectTables();
            rows.Post();
        }
    }
    // The scheme is posted unlocked and locked only after its lines are in. Other options leave it
    // unlocked.
    if (aFile.OptApp() == QLatin1String("AppSolTil")) {
        schemes.Edit();
        schemes.SetValue(QStringLiteral("LOCKED"), QStringLiteral("Yes"));
        FDM.UnProtectTables();
        schemes.Post();
    }
}
