/*
 * Turns a stored job template into a job file for one run, one graph choice and one substance. The
 * constructor reads the run's name, substance and exposure type once, and the later calls work
 * from these copies. WriteJob asks JobText for the text, which loads the template row and has
 * SummaryJobText fill in the placeholders. SummaryGraphArguments then builds the argument list
 * that passes the written file to the graph program.
 */
#include "SummaryGraphs.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "KEMOInterface.h"
#include "RunFolders.h"
#include "TextFiles.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

QString SummaryGraphCaption(TSummaryGraph aGraph)
{
    switch (aGraph) {
    case TSummaryGraph::sgTargetMassBalance:
        return QStringLiteral("Annual mass balance of substance for target layer");
    case TSummaryGraph::sgTargetWaterBalance:
        return QStringLiteral("Annual water balance for target layer");
    case TSummaryGraph::sgTargetSummary:
        return QStringLiteral("Summary graph for target layer");
    case TSummaryGraph::sgSystemMassBalance:
        return QStringLiteral("Annual mass balance of substance for soil system");
    case TSummaryGraph::sgSystemWaterBalance:
        return QStringLiteral("Annual water balance for soil system");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new choice is left without a case.
    throw EInternalError(QStringLiteral("5B0E2C7A-3D4F-4E61-9A8B-1C2D3E4F5A6B"));
}

// The name serves twice: JobText looks up the template under it in TRAXOSETFILES, and WriteJob
// gives it to the file in the run folder. A name changed here therefore needs a template row of
// the same name.
QString SummaryGraphJobName(TSummaryGraph aGraph, bool aIsGroundWaterRun)
{
    switch (aGraph) {
    case TSummaryGraph::sgTargetMassBalance:
        return QStringLiteral("traxo_massbal.job");
    case TSummaryGraph::sgTargetWaterBalance:
        return QStringLiteral("traxo_waterbal.job");
    case TSummaryGraph::sgTargetSummary:
        return aIsGroundWaterRun ? QStringLiteral("traxo_groundwater.job")
                                 : QStringLiteral("traxo_soilexposure.job");
    case TSummaryGraph::sgSystemMassBalance:
        return QStringLiteral("system_massbal.job");
    case TSummaryGraph::sgSystemWaterBalance:
        return QStringLiteral("system_waterbal.job");
    }
    throw EInternalError(QStringLiteral("E367DF10-BC59-4A09-ABE9-E7BE2B993E2A"));
}

bool IsGroundWaterExposureType(const QString &aExposureTypeCode)
{
    return aExposureTypeCode.toUpper() == QLatin1String("GROUNDWATER");
}

QString ShortenedRunName(const QString &aName)
{
    const QString trimmed = aName.trimmed();
    // The cut name is 50 characters long again, 47 plus three dots: 50 characters pass unchanged,
    // 51 are cut. The short case returns aName itself, with its outer blanks.
    return trimmed.size() > 50 ? trimmed.left(47) + QStringLiteral("...") : aName;
}

QString SummaryJobText(const QString &aTemplate, const QString &aDataFileName, const QString &aSubstanceCode,
                       const QString &aRunName)
{
    // A line break inside a name or code would start a command of its own in the job file.
    auto oneLine = [](QString aText) { return aText.replace('\r', ' ').replace('\n', ' '); };
    QString text = aTemplate;
    // Done before names and codes are put in, so a "<CRLF>" typed inside a run name stays plain
    // text and cannot break the line.
    text.replace(QLatin1String("<CRLF>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    text.replace(QLatin1String("<VadosDataFile>"), aDataFileName, Qt::CaseInsensitive);
    text.replace(QLatin1String("<VadosSubstance>"), oneLine(aSubstanceCode), Qt::CaseInsensitive);
    text.replace(QLatin1String("<RunName>"),
                 oneLine(ShortenedRunName(aRunName) + QStringLiteral(", substance: ") + aSubstanceCode),
                 Qt::CaseInsensitive);
    return text;
}

QStringList SummarySubstanceGUIDs(const QString &aParentGUID, QStringList aMetaboliteGUIDs)
{
    // std::unique drops neighbouring repeats only, hence the sort first. The parent is put in
    // front afterwards so that sorting cannot move it: parent P with B, A, B gives P, A, B.
    std::sort(aMetaboliteGUIDs.begin(), aMetaboliteGUIDs.end());
    aMetaboliteGUIDs.erase(std::unique(aMetaboliteGUIDs.begin(), aMetaboliteGUIDs.end()),
                           aMetaboliteGUIDs.end());
    aMetaboliteGUIDs.prepend(aParentGUID);
    return aMetaboliteGUIDs;
}

TSummaryGraphJobs::TSummaryGraphJobs(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID)
    : FDM(aDM), FKEMO(aKEMO), FRunID(aRunID)
{
    auto run = FDM.SelectQuery(
        QStringLiteral("SELECT NAME, SUBSTANCEGUID, OPTEXPOSURETYPECODE FROM RUNS WHERE RUNID = %1")
            .arg(aRunID));
    // SelectQuery already stands on the first row, so an invalid position means that no run has
    // this id. The values below are read by their place in the SELECT list.
    if (!run->Query().isValid())
        throw ETraxoError(QStringLiteral("TSummaryGraphJobs.Create : Run %1 not found.").arg(aRunID));
    FName = run->Query().value(0).toString();
    FSubstanceGUID = run->Query().value(1).toString();
    FIsGroundWaterRun = IsGroundWaterExposureType(run->Query().value(2).toString());
}

QStringList TSummaryGraphJobs::SubstanceCodes()
{
    QStringList metabolites;
    FKEMO.GetMetabolitesList(FSubstanceGUID, 1, metabolites);
    QStringList codes;
    // The codes follow the order of the GUIDs, so after the parent they need not be alphabetical.
    for (const QString &guid : SummarySubstanceGUIDs(FSubstanceGUID, metabolites))
        codes << FKEMO.GetSubstanceCodeByGUID(guid);
    return codes;
}

QString TSummaryGraphJobs::JobText(TSummaryGraph aGraph, const QString &aSubstanceCode)
{
    auto query = FDM.GetEmptyQuery();
    query->Query().prepare(
        QStringLiteral("SELECT FILETEXT FROM TRAXOSETFILES WHERE TRAXOSETFILENAME = :NAME"));
    query->Query().bindValue(QStringLiteral(":NAME"), SummaryGraphJobName(aGraph, FIsGroundWaterRun));
    // After exec() the query stands before its first row, which is why the value is read only once
    // next() has succeeded.
    if (!query->Query().exec())
        throw EDatabaseError::fromSqlError(query->Query().lastError());
    // A missing template row gives an empty job: the graph program then says that it asks for nothing.
    const QString text = query->Query().next() ? query->Query().value(0).toString() : QString();
    return SummaryJobText(text, QFileInfo(SumFilePath(FDM.getdbDirFileNameExt(), FRunID)).fileName(),
                          aSubstanceCode, FName);
}

QString TSummaryGraphJobs::WriteJob(TSummaryGraph aGraph, const QString &aSubstanceCode)
{
    // The name is appended without a separator, so RunDir has to return a path that ends with one.
    const QString path =
        RunDir(FDM.getdbDirFileNameExt(), FRunID) + SummaryGraphJobName(aGraph, FIsGroundWaterRun);
    // Every line, the last one too, ends with CR LF.
    WriteTextLines(path, JobText(aGraph, aSubstanceCode).split(QStringLiteral("\r\n")),
                   QStringLiteral("TSummaryGraphJobs.WriteJob"));
    return path;
}

QStringList SummaryGraphArguments(const QString &aJobFileName)
{
    // The path is an entry of its own, so blanks in it do not split it into several arguments.
    return {QStringLiteral("-W"), QStringLiteral("p"), QStringLiteral("-j"), aJobFileName};
}
