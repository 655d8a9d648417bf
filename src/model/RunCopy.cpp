#include "RunCopy.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FloatText.h"
#include "RunOverrides.h"
#include "RunSelection.h"
#include "TableSchema.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QString Runs = QStringLiteral("RUNS");
const QString RunID = QStringLiteral("RUNID");
const QString Locked = QStringLiteral("LOCKED");
// The detail tables a copy takes along, in the order they are copied.
const QStringList DetailTables = {QStringLiteral("CNTSYSEQL"), QStringLiteral("CNTSYSNEQ"),
                                  QStringLiteral("RUNPRINTOUTPUTDEPTHS"),
                                  QStringLiteral("RUNPRINTVARIABLES")};

// The copy's own columns on top of the source's (whose LOCKED becomes "No").
QList<QPair<QString, QVariant>> CopyOwnValues(int aNewID, const QString &aSourceName,
                                              const TRunCopyTarget &aTarget)
{
    QList<QPair<QString, QVariant>> values = {
        {RunID, aNewID},
        {QStringLiteral("NAME"),
         aTarget.Name.isEmpty() ? QStringLiteral("copy_") + aSourceName : aTarget.Name},
        {QStringLiteral("RESULTSSUMMARY"), QStringLiteral("NotAvailable")},
        {QStringLiteral("RESULTSDETAILED"), QStringLiteral("NotAvailable")},
        {QStringLiteral("ISRESTRICTEDRUN"), QStringLiteral("No")}};
    if (aTarget.ProjectID != -1)
        values << qMakePair(QStringLiteral("PROJECTID"), QVariant(aTarget.ProjectID));
    return values;
}

void MarkAsCopy(TTableDataset &aRuns, int aNewID, const QString &aSourceName, const TRunCopyTarget &aTarget)
{
    for (const auto &[column, value] : CopyOwnValues(aNewID, aSourceName, aTarget))
        aRuns.SetValue(column, value);
}

void Execute(QSqlQuery &aQuery, const QString &aSQL)
{
    if (!aQuery.exec())
        throw EDatabaseError(QStringLiteral("%1, SQL=\"%2\"").arg(aQuery.lastError().text(), aSQL));
}

// "INSERT INTO aTable (all columns) SELECT ... FROM aTable WHERE RUNID = <aOldID>": every column
// of the source row(s), LOCKED as "No", the columns of aOwn as bound values.
void CopyRowsSetWise(TdmVados &aDM, const QString &aTable, int aOldID,
                     const QList<QPair<QString, QVariant>> &aOwn)
{
    QHash<QString, QVariant> own;
    for (const auto &[column, value] : aOwn)
        own.insert(column, value);
    own.insert(Locked, QStringLiteral("No"));
    const auto schema = TableSchemaOf(aDM.GetFDConnection(), aTable);
    QStringList selected;
    QVariantList bound;
    for (int index = 0; index < schema->Columns.size(); ++index) {
        const QString &column = schema->Columns.at(index);
        if (!own.contains(column)) {
            selected << column;
            continue;
        }
        // The driver binds NULL-free values only when the type is told, so each value is cast.
        const QMetaType type = schema->Types.at(index);
        const QString sqlType = type.id() == QMetaType::Int      ? QStringLiteral("INTEGER")
                                : type.id() == QMetaType::Double ? QStringLiteral("DOUBLE PRECISION")
                                : type.id() == QMetaType::QDate  ? QStringLiteral("DATE")
                                                                 : QStringLiteral("VARCHAR(8191)");
        selected << QStringLiteral("CAST(? AS %1)").arg(sqlType);
        bound << own.value(column);
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE RUNID = %4")
            .arg(aTable, schema->Columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")))
            .arg(aOldID);
    QSqlQuery query(aDM.GetFDConnection());
    if (!query.prepare(sql))
        throw EDatabaseError(QStringLiteral("%1, SQL=\"%2\"").arg(query.lastError().text(), sql));
    for (const QVariant &value : bound)
        query.addBindValue(value);
    Execute(query, sql);
}

// The rows the new run got at its post give way to the source's.
void CopyDetailRows(TdmVados &aDM, const QString &aTable, int aOldID, int aNewID)
{
    TTableDataset &detail = aDM.Table(aTable);
    aDM.OpenOrRefresh(detail);
    while (!detail.IsEmpty() && detail.AsInteger(RunID) == aNewID) {
        aDM.UnProtectTables();
        detail.Delete();
    }
    aDM.ProtectTables();
    aDM.CopyChildRowsByID(detail, RunID, aOldID, aNewID);
    aDM.OpenOrRefresh(detail);
}

} // namespace

int CopyCurrentRun(TdmVados &aDM)
{
    PostRunsIfEditing(aDM);
    return CopyRun(aDM, aDM.Table(Runs).AsInteger(RunID));
}

int CopyRun(TdmVados &aDM, int aSourceRunID, const TRunCopyTarget &aTarget)
{
    TTableDataset &runs = aDM.Table(Runs);
    const int oldID = aSourceRunID;

    int newID = -1;
    {
        // A view of its own, not linked to the project, reads the source row.
        TTableDataset source(Runs);
        source.SetConnectionName(runs.ConnectionName());
        source.Open();
        if (!source.Locate(RunID, oldID))
            return -1;
        const QString oldName = source.Value(QStringLiteral("NAME")).toString();
        runs.Append();
        try {
            newID = runs.AsInteger(RunID);
            for (const QString &column : source.Schema().Columns)
                runs.SetValue(column, column == QLatin1String("LOCKED") ? QVariant(QStringLiteral("No"))
                                                                        : source.Value(column));
            MarkAsCopy(runs, newID, oldName, aTarget);
            aDM.UnProtectTables();
            runs.Post();
        } catch (...) {
            // A refused copy leaves no half-made run in insert state behind.
            if (runs.IsEditing())
                runs.Cancel();
            throw;
        }
    }
    aDM.OpenOrRefresh(runs);
    runs.Locate(RunID, newID);

    for (const QString &table : DetailTables)
        CopyDetailRows(aDM, table, oldID, newID);
    CopyRunOverrides(aDM, oldID, newID);
    runs.Locate(RunID, newID);
    return newID;
}

int CopyRunWithOverrides(TdmVados &aDM, int aBaseRunID, const TRunCopyTarget &aTarget,
                         const TRunOverrideSet &aOverrides)
{
    auto source = aDM.SelectQuery(QStringLiteral("SELECT NAME FROM RUNS WHERE RUNID = %1").arg(aBaseRunID));
    if (!source->Query().isValid())
        throw ETraxoError(QStringLiteral("There is no run %1 to vary").arg(aBaseRunID));
    const QString sourceName = source->Query().value(0).toString();
    int runID = -1;
    // Set-wise, without the Copy command's views and progress counters, which read every run's rows
    // for each copy: an ensemble of a thousand members stays a matter of seconds. The values are the
    // ones the Copy command and the post of the new run give it.
    aDM.InOneTransaction([&] {
        runID = aDM.GetNewID(Runs, QStringLiteral("RunID"));
        QList<QPair<QString, QVariant>> own = CopyOwnValues(runID, sourceName, aTarget);
        own << qMakePair(QStringLiteral("RESULTSREPORT"), QVariant(QStringLiteral("No")))
            << qMakePair(QStringLiteral("DISABLERESULTS"), QVariant(QStringLiteral("Yes")))
            << qMakePair(QStringLiteral("MODIFICATIONDATE"), QVariant(QDate::currentDate()))
            << qMakePair(QStringLiteral("CHANGEDETECTION"),
                         QVariant(FloatText(QRandomGenerator::global()->generateDouble())));
        CopyRowsSetWise(aDM, Runs, aBaseRunID, own);
        for (const QString &table : DetailTables)
            CopyRowsSetWise(aDM, table, aBaseRunID, {{RunID, runID}});
        CopyRunOverrides(aDM, aBaseRunID, runID);
        StoreRunOverrides(aDM, runID, aOverrides, false);
    });
    return runID;
}
