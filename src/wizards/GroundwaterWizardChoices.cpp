/*
 * Reads and stores what the wizard's pages let the user choose. Crops and locations carry their
 * choice as a mark in their own tables, which the Store functions rewrite with SQL and ListEntries
 * sorts into the two lists. The substance and the repeat interval are kept as the single row of a
 * settings table. Readers go through shared datasets that are opened or refreshed first and put
 * back on their first row afterwards. A refused UPDATE ends the operation with EAbort.
 */
#include "GroundwaterWizardChoices.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "KEMOConstants.h"
#include "KEMOSubstances.h"

#include <functional>

namespace
{

const QString WizardSelected = QStringLiteral("WIZARDSELECTED");
const QString Name = QStringLiteral("NAME");

// One table's rows sorted into the two lists by their mark; aOffered picks the rows at all.
TWizardListEntries ListEntries(TdmVados &aDM, const QString &aTable, const QString &aInternalError,
                               const std::function<bool(const TTableDataset &)> &aOffered)
{
    TTableDataset &table = aDM.Table(aTable);
    // The marks are changed by SQL that bypasses this dataset, so it has to be brought up to date
    // before it is read.
    aDM.OpenOrRefresh(table);
    TWizardListEntries entries;
    for (table.First(); !table.Eof(); table.Next()) {
        if (!aOffered(table))
            continue;
        // A row marked -1 goes into neither list. Values other than -1, 0 and 1 are an internal
        // error, reported with the identifier the caller passed.
        switch (table.AsInteger(WizardSelected)) {
        case 0:
            entries.Available << table.AsString(Name);
            break;
        case 1:
            entries.Selected << table.AsString(Name);
            break;
        case -1:
            break;
        default:
            RaiseInternalError(aInternalError);
        }
    }
    // The walk ends behind the last row, and the dataset is shared, so it is put back on a row.
    table.First();
    return entries;
}

// Turns a refused statement into an exception, so the statements that would follow it are not run.
void Execute(TdmVados &aDM, const QStringList &aSQL)
{
    // ExecQuery has shown the database's message already.
    if (!aDM.ExecQuery(aSQL))
        throw EAbort();
}

void MarkSelected(TdmVados &aDM, const QString &aTable, const QStringList &aNames)
{
    // Rows are found by name: all rows sharing a name are marked together, and a name that matches
    // no row changes nothing without an error.
    for (const QString &name : aNames)
        Execute(aDM, {QStringLiteral("UPDATE %1 SET WIZARDSELECTED=1").arg(aTable),
                      QStringLiteral(" WHERE NAME = ") + QuotedSQLStr(name)});
}

// The first column of every row of aSQL.
QStringList FirstColumn(TdmVados &aDM, const QString &aSQL)
{
    auto query = aDM.SelectQuery(aSQL);
    QStringList values;
    // The query is already on its first row, so next() is called only after that row has been
    // read.
    for (bool row = query->Query().isValid(); row; row = query->Query().next())
        values << query->Query().value(0).toString();
    return values;
}

// aColumn of every row of aTable, in table order, except rows whose aKeyColumn is aExcluded (upper-cased).
QStringList ColumnOfRowsExcept(TdmVados &aDM, const QString &aTable, const QString &aKeyColumn,
                               const QString &aExcluded, const QString &aColumn)
{
    TTableDataset &table = aDM.Table(aTable);
    aDM.OpenOrRefresh(table);
    QStringList values;
    for (table.First(); !table.Eof(); table.Next())
        if (table.AsString(aKeyColumn).toUpper() != aExcluded)
            values << table.AsString(aColumn);
    table.First();
    return values;
}

// An empty table gives a null string, which a caller cannot tell from an empty stored value by
// isEmpty().
QString SingleRowValue(TdmVados &aDM, const QString &aTable, const QString &aColumn)
{
    TTableDataset &table = aDM.Table(aTable);
    aDM.OpenOrRefresh(table);
    table.First();
    return table.IsEmpty() ? QString() : table.AsString(aColumn);
}

// The one row of a settings table holds aValue afterwards (posted only when it changed).
void StoreSingleRowValue(TdmVados &aDM, const QString &aTable, const QString &aColumn, const QString &aValue)
{
    TTableDataset &table = aDM.Table(aTable);
    aDM.OpenOrRefresh(table);
    table.First();
    // The emptiness test matters here: a table without a row gets one even when aValue is empty.
    if (!table.IsEmpty() && table.AsString(aColumn) == aValue)
        return;
    if (table.IsEmpty())
        table.Append();
    else
        table.Edit();
    table.SetValue(aColumn, aValue);
    table.Post();
}

} // namespace

TWizardListEntries WizardCropEntries(TdmVados &aDM)
{
    return ListEntries(aDM, QStringLiteral("CROPS"), QStringLiteral("3E3CE9F3-6EC4-4366-B878-494DE12C431F"),
                       [](const TTableDataset &) { return true; });
}

TWizardListEntries WizardLocationEntries(TdmVados &aDM)
{
    return ListEntries(
        aDM, QStringLiteral("LOCATIONS"), QStringLiteral("A5163B09-BE54-47F6-A879-E0A0BC17F53A"),
        [](const TTableDataset &aLocations) {
            // The type is compared exactly, including its case. Locations of other types appear in
            // neither list.
            return aLocations.AsString(QStringLiteral("LOCATIONTYPE")) == QLatin1String("TRAXO");
        });
}

void StoreSelectedCrops(TdmVados &aDM, const QStringList &aNames)
{
    // Old marks must go before the new ones are set, or a crop taken off the list would stay
    // selected. A crop marked -1 is not touched by this statement.
    Execute(aDM, {QStringLiteral("UPDATE CROPS SET WIZARDSELECTED=0 WHERE WIZARDSELECTED=1")});
    MarkSelected(aDM, QStringLiteral("CROPS"), aNames);
}

void StoreSelectedLocations(TdmVados &aDM, const QStringList &aNames)
{
    // Clears the mark of each location, whatever its type, before the chosen names are marked.
    Execute(aDM, {QStringLiteral("UPDATE LOCATIONS SET WIZARDSELECTED=0")});
    MarkSelected(aDM, QStringLiteral("LOCATIONS"), aNames);
}

QStringList WizardApplicationSchemes(TdmVados &aDM)
{
    return ColumnOfRowsExcept(aDM, QStringLiteral("APPLICATIONSCHEMES"),
                              QStringLiteral("APPLICATIONSCHEMECODE"), QStringLiteral("NO"),
                              QStringLiteral("DESCRIPTION"));
}

// Descriptions are what the page shows, and codes are what a run stores. If several schemes share
// a description, the first row the query returns wins.
QString ApplicationSchemeCodeOf(TdmVados &aDM, const QString &aDescription)
{
    const QStringList codes = FirstColumn(
        aDM, QStringLiteral("SELECT APPLICATIONSCHEMECODE FROM APPLICATIONSCHEMES WHERE DESCRIPTION=") +
                 QuotedSQLStr(aDescription));
    TRAXO_ASSERT(!codes.isEmpty(),
                 QStringLiteral("No application scheme has the description \"%1\"").arg(aDescription));
    return codes.first();
}

// The interval's code is both the key that is tested and the text that is listed, so a chosen
// entry can be stored without translation.
QStringList WizardRepeatIntervals(TdmVados &aDM)
{
    return ColumnOfRowsExcept(aDM, QStringLiteral("OPTDELTIMEVTS"), QStringLiteral("OPTDELTIMEVT"),
                              QStringLiteral("NOREPEAT"), QStringLiteral("OPTDELTIMEVT"));
}

QString StoredSubstanceGUID(TdmVados &aDM)
{
    return SingleRowValue(aDM, QStringLiteral("TRAXOSUBSTANCE"), QStringLiteral("SUBSTANCEGUID"));
}

void StoreSubstanceGUID(TdmVados &aDM, const QString &aGUID)
{
    StoreSingleRowValue(aDM, QStringLiteral("TRAXOSUBSTANCE"), QStringLiteral("SUBSTANCEGUID"), aGUID);
}

QString StoredRepeatInterval(TdmVados &aDM)
{
    return SingleRowValue(aDM, QStringLiteral("TRAXOOPTDELTIMEVT"), QStringLiteral("OPTDELTIMEVT"));
}

void StoreRepeatInterval(TdmVados &aDM, const QString &aInterval)
{
    // GeneratingStatement joins this table without a condition, so it must keep to a single row or
    // runs would be generated more than once.
    StoreSingleRowValue(aDM, QStringLiteral("TRAXOOPTDELTIMEVT"), QStringLiteral("OPTDELTIMEVT"), aInterval);
}

QList<TWizardSubstance> WizardSubstances(TKEMOInterface &aKEMO)
{
    return KEMOSubstancePickerEntries(aKEMO);
}

int WizardSubstanceIndex(const QList<TWizardSubstance> &aSubstances, const QString &aGUID)
{
    for (int index = 0; index < aSubstances.size(); ++index)
        if (aSubstances.at(index).GUID == aGUID)
            return index;
    // An unknown GUID falls back to the first substance, so with three substances the result is 0.
    // Only an empty list gives -1.
    return aSubstances.isEmpty() ? -1 : 0;
}

QString WithoutExtendedCharacters(const QString &aText)
{
    QString text;
    // Works on UTF-16 units and drops those from 128 upwards without a replacement: "Crème"
    // becomes "Crme". A character outside the basic plane consists of two such units and
    // disappears completely.
    for (const QChar character : aText)
        if (character.unicode() < 128)
            text += character;
    return text;
}
