/*
 * Moves the choice of output variables between the dictionary table and a run's row in
 * RUNPRINTVARIABLES. A variable is a row in the dictionary but a column in the run table, so the
 * transfers go through the columns and look up the variable name in upper case. The dictionary's
 * selection is one working copy that is not tied to a run: CopyRunChoiceToDictionary loads it,
 * SetSelection changes single variables, and StoreDictionaryChoiceInRun writes it to a run. A
 * run's choice therefore has to be loaded before it is edited and stored.
 */
#include "PrintDictionary.h"

#include "BoundQuery.h"
#include "DataModule.h"
#include "FloatText.h"

#include <QSqlRecord>

namespace
{

// PrintVariables reads these columns by position, 0 to 13, so a change of order here must be made
// there too. The LEFT JOIN keeps variables whose category has no row in RUNPRINTCATEGORIES. The
// text ends with a blank because a WHERE clause may be appended.
const QString SelectVariables = QStringLiteral(
    "SELECT D.CATEGORYCODE, D.VARIABLENAME, D.DEFAULTVALUE, D.ISFLUVEXVARIABLE, D.SELECTEDFORPRINT, "
    "D.SELECTEDFORGRAPH, D.DESCRIPTIONNORMAL, D.DESCRIPTIONCUMULATIVE, D.UNITXYNORMAL, D.UNITXYCUMULATIVE, "
    "D.BASICTODISPLAYUNITCONVERSION, D.HASDEPTH, D.ISCOMPOUND, D.ISVERTPROFVARIABLE "
    "FROM RUNPRINTVARIABLESDICTIONARY D LEFT JOIN RUNPRINTCATEGORIES C ON C.CATEGORYCODE = D.CATEGORYCODE ");

// The names of the variable columns of RUNPRINTVARIABLES (all but RUNID), as the table spells them.
QStringList VariableColumns(TdmVados &aDM)
{
    // The columns come from the database's own table description, so a variable column added to
    // the table is picked up without a change here.
    const QSqlRecord record = aDM.GetFDConnection().record(QStringLiteral("RUNPRINTVARIABLES"));
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(QLatin1String("RUNID"), Qt::CaseInsensitive) != 0)
            columns << record.fieldName(i).toUpper();
    return columns;
}

} // namespace

QString VertProfCategory()
{
    return QStringLiteral("VadosVerticalProfiles");
}

QString SelectionFlag(bool aSelected)
{
    // An unselected variable is a single blank in the dictionary, whereas
    // StoreDictionaryChoiceInRun writes "No" into the run table.
    return aSelected ? QStringLiteral("Yes") : QStringLiteral(" ");
}

void SetSelection(TdmVados &aDM, const char *aWorkColumn, const QString &aVariableName, bool aSelected)
{
    // Only the two work columns are named here, never outside text.
    Q_ASSERT(qstrcmp(aWorkColumn, "SELECTEDFORPRINT") == 0 || qstrcmp(aWorkColumn, "SELECTEDFORGRAPH") == 0);
    // A bound parameter can stand for a value but not for a column name, so the column is put into
    // the statement text. The variable name is compared as given, not in upper case as in the
    // transfers below.
    ExecBound(aDM,
              QStringLiteral("UPDATE RUNPRINTVARIABLESDICTIONARY SET %1 = ? WHERE VARIABLENAME = ?")
                  .arg(QLatin1String(aWorkColumn)),
              {SelectionFlag(aSelected), aVariableName});
}

QList<TPrintCategory> PrintCategories(TdmVados &aDM)
{
    QSqlQuery query = ExecBound(
        aDM,
        QStringLiteral("SELECT CATEGORYCODE, DESCRIPTION FROM RUNPRINTCATEGORIES ORDER BY SEQUENCENUMBER"));
    QList<TPrintCategory> categories;
    while (query.next())
        categories << TPrintCategory{query.value(0).toString(), query.value(1).toString()};
    return categories;
}

QList<TPrintVariable> PrintVariables(TdmVados &aDM, const QString &aCategory)
{
    const QString order = QStringLiteral(" ORDER BY C.SEQUENCENUMBER, D.VARIABLENAME");
    // An empty category means the variables of all categories; both forms share the same order.
    QSqlQuery query =
        aCategory.isEmpty()
            ? ExecBound(aDM, SelectVariables + order)
            : ExecBound(aDM, SelectVariables + QStringLiteral("WHERE D.CATEGORYCODE = ?") + order,
                        {aCategory});
    QList<TPrintVariable> variables;
    while (query.next()) {
        auto text = [&query](int aColumn) { return query.value(aColumn).toString(); };
        TPrintVariable v{text(0), text(1), text(2), text(3), text(4), text(5), {}};
        const QVariant conversion = query.value(10);
        // Filled by position: the variable name again from column 1, then columns 6 to 13, with
        // the conversion factor from column 10 in sixth place.
        v.Set = {text(1),  text(6),  text(7),
                 text(8),  text(9),  conversion.isNull() ? QString() : FloatText(conversion.toDouble()),
                 text(11), text(12), text(13)};
        variables << v;
    }
    return variables;
}

bool RunPrintsCumulatives(TdmVados &aDM, int aRunID)
{
    return IsYes(
        ScalarBound(aDM, QStringLiteral("SELECT PRINTCUMULATIVES FROM RUNS WHERE RUNID = ?"), {aRunID})
            .toString());
}

QString DescriptionTitle(bool aPrintCumulatives)
{
    return aPrintCumulatives ? QStringLiteral("Description Cumulative")
                             : QStringLiteral("Description Normal");
}

void CopyRunChoiceToDictionary(TdmVados &aDM, int aRunID)
{
    QSqlQuery run =
        ExecBound(aDM, QStringLiteral("SELECT * FROM RUNPRINTVARIABLES WHERE RUNID = ?"), {aRunID});
    // A run without a row leaves the dictionary's selection as it was.
    if (!run.next())
        return;
    const QSqlRecord record = run.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString column = record.fieldName(i);
        if (column.compare(QLatin1String("RUNID"), Qt::CaseInsensitive) == 0)
            continue;
        // A column with no matching variable updates no row, and a variable with no matching
        // column keeps its flag. A run value of "No" arrives in the dictionary as a blank.
        ExecBound(aDM,
                  QStringLiteral("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORPRINT = ? "
                                 "WHERE UPPER(VARIABLENAME) = ?"),
                  {SelectionFlag(IsYes(run.value(i).toString())), column.toUpper()});
    }
}

QStringList RunPrintedVariables(TdmVados &aDM, int aRunID)
{
    QSqlQuery run =
        ExecBound(aDM, QStringLiteral("SELECT * FROM RUNPRINTVARIABLES WHERE RUNID = ?"), {aRunID});
    QStringList printed;
    // The empty list stands both for a run without a row and for a run that prints nothing.
    if (!run.next())
        return printed;
    const QSqlRecord record = run.record();
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(QLatin1String("RUNID"), Qt::CaseInsensitive) != 0 &&
            IsYes(run.value(i).toString()))
            printed << record.fieldName(i).toUpper();
    return printed;
}

int StoreDictionaryChoiceInRun(TdmVados &aDM, int aRunID)
{
    int selected = 0;
    for (const QString &column : VariableColumns(aDM)) {
        const bool yes =
            IsYes(ScalarBound(aDM,
                              QStringLiteral("SELECT SELECTEDFORPRINT FROM RUNPRINTVARIABLESDICTIONARY "
                                             "WHERE UPPER(VARIABLENAME) = ?"),
                              {column})
                      .toString());
        // Counts the run table's columns that are selected in the dictionary. The UPDATE has no
        // part in it, so the count is the same when the run has no row to change.
        selected += yes ? 1 : 0;
        // The column name is the table's own (read from its record), quoted as an identifier.
        ExecBound(aDM, QStringLiteral("UPDATE RUNPRINTVARIABLES SET \"%1\" = ? WHERE RUNID = ?").arg(column),
                  {yes ? QStringLiteral("Yes") : QStringLiteral("No"), aRunID});
    }
    return selected;
}
