#pragma once
// The scenario the benchmarks share: maize at the standard location Cork on a
// station "BENCH" cut to the 26 years 1901-1926 of Cork's daily weather, runs
// of it in project 2, and a substance library of the benchmark's own with the
// standard substances (settings redirected into the benchmark's folder).

#include "DACDatabase.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"

#include <QDir>
#include <QSettings>
#include <QSqlField>
#include <QSqlRecord>

// The station and project 2; call once per template copy.
inline void PrepareBenchScenario(TDACDatabase &aDB)
{
    for (const char *sql :
         {"INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
          "EVAPORATIONOPTIONCODE, LOCKED) SELECT 'BENCH', NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
          "EVAPORATIONOPTIONCODE, 'No' FROM METEOSTATIONS WHERE METEOSTATIONCODE='Cork'",
          "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) "
          "SELECT 'BENCH', MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF FROM METEODATA "
          "WHERE METEOSTATIONCODE='Cork' AND MDATE < '1927-01-01'",
          "UPDATE LOCATIONS SET METEOSTATIONCODE='BENCH' WHERE LOCATIONCODE='Cork'",
          "INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, LOCKED) VALUES (2, 'Bench', 'No')"})
        aDB.ExecuteDirect(QString::fromLatin1(sql));
}

// A groundwater run of project 2 over aTimEnd's years from 1901, selected for execution.
inline void InsertBenchRun(TDACDatabase &aDB, int aRunID,
                           const QString &aTimEnd = QStringLiteral("1926-12-31"))
{
    aDB.ExecuteDirect(
        QStringLiteral(
            "INSERT INTO RUNS (RUNID, PROJECTID, NAME, LOCATIONCODE, IRRIGATIONSCHEMECODE, SUBSTANCEASS, "
            "OPTEXPOSURETYPECODE, OPTSYSCODE, TIMSTART, TIMEND, OPTDELTIMPRNCODE, DELTIMPRN, "
            "PRINTCUMULATIVES, "
            "OPTHYD, DELTIMQOLMIN, DELTIMQOLMAX, THETATOL, GWLTOL, MAXITQOL, OPTHYSTERESISCODE, "
            "PREHEAWETDRYMIN, "
            "ZGRWLEVSTA, ANNUALTEM, DIFTEM, FACPRC, FACEVP, CULTIVATIONSEQUENCECODE, APPLICATIONSCHEMECODE, "
            "TILLAGESCHEMECODE, DEPOSITIONSCHEMECODE, OPTDELTIMEVT, ZTGT, ZEADTOP, ZEADBOT, "
            "OPTDATEFORMATCODE, "
            "DETAILEDOUTPUT, REALFORMAT, OPTOUTPUTDEPTHTYPECODE, SELECTEDFOREXECUTION) VALUES (%1, 2, 'Bench "
            "%1', "
            "'Cork', 'No', 'Parent', 'Groundwater', 'Cropped', '1901-01-01', '%2', 'Year', 1, 'Yes', "
            "'Dynamic', "
            "0.00001, 0.2, 0.0001, 0.001, 30, 'Drying', 0.2, -100, 10, 0, 1, 1, 'Cork-Maize', 'CROP_EMG30', "
            "'No', "
            "'No', '1', 1, 0, 0.2, 'DaysFromSta', 'No', 'G12.4', 'All', 'Yes')")
            .arg(QString::number(aRunID), aTimEnd));
    aDB.ExecuteDirect(
        QStringLiteral("INSERT INTO RUNPRINTVARIABLES (RUNID, FLVLIQLBO, STOCAP) VALUES (%1, 'Yes', 'Yes')")
            .arg(aRunID));
}

// The print flags the bench's insert leaves empty become "No": the kernel refuses an empty one and
// would end every run with an error listing at once.
inline void SetEmptyPrintFlagsToNo(TDACDatabase &aDB)
{
    const QSqlRecord printColumns = aDB.FDDatabase().record(QStringLiteral("RUNPRINTVARIABLES"));
    for (int column = 0; column < printColumns.count(); ++column)
        if (printColumns.field(column).metaType().id() == QMetaType::QString)
            aDB.ExecuteDirect(QStringLiteral("UPDATE RUNPRINTVARIABLES SET %1 = 'No' WHERE %1 IS NULL")
                                  .arg(printColumns.fieldName(column)));
}

// A substance library in aDir with the standard substances; its settings live in aDir too.
// Returns the GUID of EXEMPLOR.
inline QString OpenBenchLibrary(const QString &aDir)
{
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, aDir + "/user");
        QSettings::setPath(format, QSettings::SystemScope, aDir + "/system");
    }
    QSettings settings(QSettings::UserScope, "Terrasim", "KEMO");
    settings.setValue(KEMOConstants::DBValueName, aDir + "/kemo.sqlite");
    settings.setValue(KEMOConstants::DLLValueName, QDir(TRAXO_STAGE_DIR).filePath("bin/libkemo.so"));
    settings.sync();
    TKEMOInterface &kemo = TKEMOInterface::CreateSingleton(".");
    const QDir substances(QStringLiteral(TRAXO_SOURCE_DIR) + "/data/substances");
    kemo.ImportSubstances(substances.filePath(KEMOConstants::StandardSubstancesFile), ",", ".", "\"", true,
                          true);
    kemo.ImportMetabolites(substances.filePath("TRAXOVADOS_STANDARD_METAB.csv"), ",", ".", "\"", true);
    return kemo.GetGUIDBySubstanceCode("EXEMPLOR");
}

// The scenario with one 26-year run (RUNID 1) of EXEMPLOR from a library in aLibraryDir; returns
// the substance's GUID.
inline QString PrepareOneBenchRun(TDACDatabase &aDB, const QString &aLibraryDir)
{
    PrepareBenchScenario(aDB);
    InsertBenchRun(aDB, 1);
    const QString substance = OpenBenchLibrary(aLibraryDir);
    aDB.ExecuteDirect(QStringLiteral("UPDATE RUNS SET SUBSTANCEGUID = '%1' WHERE RUNID = 1").arg(substance));
    return substance;
}
