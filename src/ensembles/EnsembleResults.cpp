/*
 * Brings together what the database and the summary files hold of an ensemble. One query gives a
 * row for each override of each member; the rows are gathered by run, checked for a value of every
 * varied attribute, and completed with the results of the calculated runs. The CSV and the caption
 * are made from the finished table and do not go back to the database.
 */
#include "EnsembleResults.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "ProjectSummary.h"
#include "RunFolders.h"
#include "TextFiles.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace
{

// What is gathered of one run while its query rows come in. Sampled has one slot for each varied
// attribute, in the ensemble's order, and a slot stays NaN until its override is found.
struct TMemberRow {
    int RunID = 0;
    bool Calculated = false;
    std::vector<double> Sampled;
};

} // namespace

TEnsembleTable ReadEnsembleTable(TdmVados &aDM, const TStoredEnsemble &aEnsemble)
{
    QStringList names;
    // Gives the column of an override. The attribute's name is put in upper case here and in the
    // lookup below, so its case does not matter; the GUID has to match exactly.
    QHash<QString, int> position; // "GUID/ATTRIBUTE" upper case
    for (const TStoredAttribute &attribute : aEnsemble.Attributes) {
        position.insert(attribute.SubstanceGUID + QLatin1Char('/') + attribute.Varied.Attribute.toUpper(),
                        int(names.size()));
        names << attribute.Varied.Name();
    }

    std::vector<TMemberRow> rows;
    QHash<int, std::size_t> rowOfRun;
    // The LEFT JOIN keeps a member that has lost all its overrides, as a row with nulls, so that
    // it is reported below instead of dropping out of the table unseen. The order by MEMBERNO
    // becomes the order of the table.
    const QString sql =
        QStringLiteral("SELECT M.RUNID, R.RESULTSSUMMARY, O.SUBSTANCEGUID, O.ATTRIBUTENAME, O.OVERRIDEVALUE "
                       "FROM ENSEMBLEMEMBERS M JOIN RUNS R ON R.RUNID = M.RUNID "
                       "LEFT JOIN RUNSUBSTANCEOVERRIDES O ON O.RUNID = M.RUNID "
                       "WHERE M.ENSEMBLEID = ? ORDER BY M.MEMBERNO");
    QSqlQuery query(aDM.GetFDConnection());
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(aEnsemble.EnsembleID);
    if (!query.exec())
        throw EDatabaseError(QStringLiteral("%1, SQL=\"%2\"").arg(query.lastError().text(), sql));
    while (query.next()) {
        const int runID = query.value(0).toInt();
        // Only the first row of a run makes an entry, the later ones fill its slots: 20 members
        // with 2 overrides each give 40 rows and 20 entries.
        if (!rowOfRun.contains(runID)) {
            rowOfRun.insert(runID, rows.size());
            rows.push_back({runID, query.value(1).toString() == QLatin1String("Available"),
                            std::vector<double>(names.size(), std::nan(""))});
        }
        // An override of an attribute that the ensemble does not vary finds no column and is
        // passed over, as is the row with nulls of a member without overrides.
        const int k = position.value(
            query.value(2).toString() + QLatin1Char('/') + query.value(3).toString().toUpper(), -1);
        if (k >= 0)
            rows[rowOfRun.value(runID)].Sampled[k] = query.value(4).toDouble();
    }

    TEnsembleTable table(names);
    const QString dbPath = aDM.getdbDirFileNameExt();
    for (TMemberRow &row : rows) {
        // A slot that is still NaN had no override. One such gap stops the whole read, so the
        // table has no member with a missing value.
        for (int k = 0; k < names.size(); ++k)
            if (std::isnan(row.Sampled[k]))
                throw ETraxoError(
                    QStringLiteral("Run %1, a member of ensemble %2, no longer has a value of %3; "
                                   "set it again with \"override set\" or make the ensemble anew.")
                        .arg(row.RunID)
                        .arg(aEnsemble.EnsembleID)
                        .arg(names.at(k)));
        TEnsembleMember member{row.RunID, std::move(row.Sampled), {}};
        // Both the run's status and the file are asked for, as a summary file can still be there
        // when the run no longer counts as calculated. Otherwise Results stays empty, which
        // EnsembleCaption counts as not calculated.
        if (row.Calculated && SumFileExists(dbPath, row.RunID))
            member.Results = ReadMemberResults(SumFilePath(dbPath, row.RunID));
        table.AddMember(std::move(member));
    }
    return table;
}

void WriteEnsembleCSV(const TEnsembleTable &aTable, const QString &aPath)
{
    WriteTextLines(aPath, GridAsCSVLines(aTable.Cells()));
}

QString EnsembleCaption(const TStoredEnsemble &aEnsemble, const TEnsembleTable &aTable)
{
    std::size_t calculated = 0;
    for (const TEnsembleMember &member : aTable.Members())
        calculated += member.Results.empty() ? 0 : 1;
    return QStringLiteral("Ensemble %1 (project %2, %3): %4 members, %5 calculated")
        .arg(aEnsemble.EnsembleID)
        .arg(aEnsemble.ProjectID)
        .arg(aEnsemble.ProjectName)
        .arg(aTable.Members().size())
        .arg(calculated);
}
