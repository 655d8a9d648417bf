/*
 * Edits one run's print choice through two kinds of storage. Variable selections live in the
 * dictionary table, whose flags carry no run id, so Open must load the run's choice before they
 * are read or changed, and Close writes them back. Depths, profile dates and the depth type go
 * straight to the run's own rows. Open also keeps a snapshot of the stored choice, and Close
 * compares against it to decide whether the run has to be posted as changed.
 */
#include "DetailedOutputChoice.h"

#include "BoundQuery.h"
#include "DataModule.h"
#include "RunChange.h"

#include <QSqlQuery>

TDetailedOutputChoice::TDetailedOutputChoice(TdmVados &aDM, int aRunID) : FDM(aDM), FRunID(aRunID) {}

void TDetailedOutputChoice::Open()
{
    CopyRunChoiceToDictionary(FDM, FRunID);
    FOpenedChoice = StoredChoice();
}

bool TDetailedOutputChoice::Close()
{
    // The selections are stored before StoredChoice is called, so the comparison sees what the run
    // will print from now on.
    const bool anySelected = StoreDictionaryChoiceInRun(FDM, FRunID) > 0;
    const TStoredChoice stored = StoredChoice();
    // An empty optional is unequal to every value, which is how a Close without Open counts as a
    // change.
    if (FOpenedChoice != stored) {
        // The data module's rows of these tables were read before the dialog wrote them.
        const QString depths = QStringLiteral("RUNPRINTOUTPUTDEPTHS");
        const QString dates = QStringLiteral("RUNPRINTVERTPROFDATES");
        // Datasets that are not active hold no rows to bring up to date and are skipped.
        for (TTableDataset *dataset : {&FDM.Table(QStringLiteral("RUNPRINTVARIABLES")), &FDM.Table(depths),
                                       &FDM.SecondTable(depths), &FDM.Table(dates), &FDM.SecondTable(dates)})
            if (dataset->Active())
                dataset->Refresh();
        PostRunChange(FDM, FRunID);
    }
    // Makes the stored state the new base, so a second Close with nothing altered posts nothing.
    FOpenedChoice = stored;
    return anySelected;
}

// Depths and dates come sorted from their queries, so a depth that was added and deleted again, or
// rows inserted in another order, compare as equal.
TDetailedOutputChoice::TStoredChoice TDetailedOutputChoice::StoredChoice()
{
    return {RunPrintedVariables(FDM, FRunID), Depths(), ProfileDates()};
}

int TDetailedOutputChoice::SelectedCount()
{
    return ScalarBound(FDM, QStringLiteral("SELECT COUNT(*) FROM RUNPRINTVARIABLESDICTIONARY "
                                           "WHERE UPPER(SELECTEDFORPRINT) = 'YES'"))
        .toInt();
}

bool TDetailedOutputChoice::IsSelected(const QString &aVariableName)
{
    // An unknown name finds no row, and the invalid value turns into an empty string.
    return IsYes(ScalarBound(FDM,
                             QStringLiteral("SELECT SELECTEDFORPRINT FROM RUNPRINTVARIABLESDICTIONARY "
                                            "WHERE VARIABLENAME = ?"),
                             {aVariableName})
                     .toString());
}

void TDetailedOutputChoice::Toggle(const QString &aVariableName)
{
    SetSelection(FDM, "SELECTEDFORPRINT", aVariableName, !IsSelected(aVariableName));
}

// The clicked variable alone sets the direction: if it is off, every profile variable goes on,
// including those already on.
bool TDetailedOutputChoice::SwitchAllProfileVariables(const QString &aClickedVariable)
{
    // Has to be read before the update, which overwrites the clicked variable's own flag.
    const bool on = !IsSelected(aClickedVariable);
    ExecBound(
        FDM,
        QStringLiteral("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORPRINT = ? WHERE CATEGORYCODE = ?"),
        {SelectionFlag(on), VertProfCategory()});
    if (!on || !ProfileDates().isEmpty())
        return false;
    const QVariant last =
        ScalarBound(FDM, QStringLiteral("SELECT TIMEND FROM RUNS WHERE RUNID = ?"), {FRunID});
    // True both for a missing run and for a run whose TIMEND is NULL; no date is added then.
    if (last.isNull())
        return false;
    AddProfileDate(last.toDate());
    return true;
}

// Defaults, all and clear rewrite every row, whereas the FLUVEX choice only adds to what is
// already selected.
void TDetailedOutputChoice::SetAll(TSetAll aHow)
{
    const QString update = QStringLiteral("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORPRINT = ");
    switch (aHow) {
    case TSetAll::saDefaults:
        // A NULL DEFAULTVALUE fails the test and falls to the ELSE branch, so it counts as not
        // selected.
        ExecBound(FDM,
                  update + QStringLiteral("CASE WHEN UPPER(DEFAULTVALUE) = 'YES' THEN 'Yes' ELSE ' ' END"));
        break;
    case TSetAll::saAll:
        ExecBound(FDM, update + QStringLiteral("'Yes'"));
        break;
    case TSetAll::saClear:
        ExecBound(FDM, update + QStringLiteral("' '"));
        break;
    case TSetAll::saFluvex:
        ExecBound(FDM, update + QStringLiteral("'Yes' WHERE UPPER(ISFLUVEXVARIABLE) = 'YES'"));
        break;
    }
}

QString TDetailedOutputChoice::DepthType()
{
    return ScalarBound(FDM, QStringLiteral("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = ?"),
                       {FRunID})
        .toString();
}

QStringList TDetailedOutputChoice::DepthTypes()
{
    QSqlQuery query = ExecBound(
        FDM, QStringLiteral("SELECT OPTOUTPUTDEPTHTYPECODE FROM OPTOUTPUTDEPTHTYPECODES ORDER BY 1"));
    QStringList codes;
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}

void TDetailedOutputChoice::SetDepthType(const QString &aCode)
{
    // Posting costs the run its results, so an unchanged code must not reach PostRunChange.
    if (DepthType() != aCode)
        PostRunChange(FDM, FRunID, {{QStringLiteral("OPTOUTPUTDEPTHTYPECODE"), aCode}});
}

bool TDetailedOutputChoice::DepthListEditable(const QString &aDepthType)
{
    return aDepthType.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0;
}

QList<double> TDetailedOutputChoice::Depths()
{
    QSqlQuery query = ExecBound(
        FDM,
        QStringLiteral("SELECT OUTPUTDEPTH FROM RUNPRINTOUTPUTDEPTHS WHERE RUNID = ? ORDER BY OUTPUTDEPTH"),
        {FRunID});
    QList<double> depths;
    while (query.next())
        depths << query.value(0).toDouble();
    return depths;
}

// Duplicates are found by exact comparison: adding 10 twice leaves one row, but 10 and 10.01 are
// two depths.
void TDetailedOutputChoice::AddDepth(double aDepth)
{
    if (!Depths().contains(aDepth))
        ExecBound(FDM, QStringLiteral("INSERT INTO RUNPRINTOUTPUTDEPTHS (RUNID, OUTPUTDEPTH) VALUES (?, ?)"),
                  {FRunID, aDepth});
}

// Matches by equality, so pass the value as Depths() returned it. Without a matching row nothing
// is deleted and no error is raised.
void TDetailedOutputChoice::DeleteDepth(double aDepth)
{
    ExecBound(FDM, QStringLiteral("DELETE FROM RUNPRINTOUTPUTDEPTHS WHERE RUNID = ? AND OUTPUTDEPTH = ?"),
              {FRunID, aDepth});
}

QList<QDate> TDetailedOutputChoice::ProfileDates()
{
    QSqlQuery query = ExecBound(
        FDM,
        QStringLiteral("SELECT OUTPUTDATE FROM RUNPRINTVERTPROFDATES WHERE RUNID = ? ORDER BY OUTPUTDATE"),
        {FRunID});
    QList<QDate> dates;
    while (query.next())
        dates << query.value(0).toDate();
    return dates;
}

// Keeps each date once per run; SwitchAllProfileVariables relies on it too when it adds the run's
// last day.
void TDetailedOutputChoice::AddProfileDate(const QDate &aDate)
{
    if (!ProfileDates().contains(aDate))
        ExecBound(FDM, QStringLiteral("INSERT INTO RUNPRINTVERTPROFDATES (RUNID, OUTPUTDATE) VALUES (?, ?)"),
                  {FRunID, aDate});
}

void TDetailedOutputChoice::DeleteProfileDate(const QDate &aDate)
{
    ExecBound(FDM, QStringLiteral("DELETE FROM RUNPRINTVERTPROFDATES WHERE RUNID = ? AND OUTPUTDATE = ?"),
              {FRunID, aDate});
}
