/*
 * Resolves the codes a groundwater run is asked for by into the names, stored codes and GUID that
 * a run needs. Crops and locations share ResolveNames, which looks up a row per code and lets a
 * refusal function judge it; the other three are checked on their own. A fault does not stop the
 * work but is collected in Problems, so the results are complete only while that list is empty.
 */
#include "GroundwaterRequest.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "GroundwaterWizardChoices.h"
#include "KEMOInterface.h"

#include <QSqlRecord>

namespace
{

// The first row of the select as a list of its columns, empty when there is no row. The %1 in aSQL
// receives the code as a quoted literal.
QVariantList Row(TdmVados &aDM, const QString &aSQL, const QString &aCode)
{
    auto query = aDM.SelectQuery(aSQL.arg(QuotedSQLStr(aCode)));
    QVariantList values;
    if (query->Query().isValid())
        for (int column = 0; column < query->Query().record().count(); ++column)
            values << query->Query().value(column);
    return values;
}

} // namespace

void TGroundwaterRequest::ResolveCrops(TdmVados &aDM, const QStringList &aCodes)
{
    ResolveNames(
        aDM,
        QStringLiteral("SELECT NAME, CROPCODE, WIZARDSELECTED FROM CROPS WHERE UPPER(CROPCODE) = UPPER(%1)"),
        aCodes, QStringLiteral("crop"),
        [](const QVariantList &aRow, const QString &aCode) {
            // An empty text means accepted. Only -1 is refused; a NULL converts to 0 and passes.
            return aRow.at(2).toInt() != -1
                       ? QString()
                       : QStringLiteral("The crop \"%1\" is not offered by the wizard").arg(aCode);
        },
        CropNames, CropCodes);
}

void TGroundwaterRequest::ResolveLocations(TdmVados &aDM, const QStringList &aCodes)
{
    ResolveNames(
        aDM,
        QStringLiteral(
            "SELECT NAME, LOCATIONCODE, LOCATIONTYPE FROM LOCATIONS WHERE UPPER(LOCATIONCODE) = UPPER(%1)"),
        aCodes, QStringLiteral("location"),
        [](const QVariantList &aRow, const QString &aCode) {
            return aRow.at(2).toString() == QLatin1String("TRAXO")
                       ? QString()
                       : QStringLiteral("The location \"%1\" is no standard (TRAXO) location").arg(aCode);
        },
        LocationNames, LocationCodes);
}

void TGroundwaterRequest::ResolveSubstance(TKEMOInterface &aKEMO, const QString &aCode)
{
    SubstanceGUID = aCode.trimmed().isEmpty() ? QString() : aKEMO.GetGUIDBySubstanceCode(aCode);
    if (SubstanceGUID.isEmpty())
        Problems << QStringLiteral("The substance library has no substance \"%1\"").arg(aCode);
}

void TGroundwaterRequest::ResolveScheme(TdmVados &aDM, const QString &aCode)
{
    const auto row = Row(aDM,
                         QStringLiteral("SELECT APPLICATIONSCHEMECODE FROM APPLICATIONSCHEMES WHERE "
                                        "UPPER(APPLICATIONSCHEMECODE) = UPPER(%1)"),
                         aCode);
    // NO in any letter case is refused like a missing scheme; otherwise the stored spelling is
    // kept, not the typed one.
    if (row.isEmpty() || row.at(0).toString().toUpper() == QLatin1String("NO"))
        Problems << QStringLiteral("There is no application scheme \"%1\"").arg(aCode);
    else
        Settings.ApplicationSchemeCode = row.at(0).toString();
}

void TGroundwaterRequest::ResolveInterval(TdmVados &aDM, const QString &aInterval)
{
    const QStringList intervals = WizardRepeatIntervals(aDM);
    if (!intervals.contains(aInterval))
        Problems << QStringLiteral("There is no repeat interval \"%1\"; the wizard offers %2")
                        .arg(aInterval, intervals.join(QStringLiteral(", ")));
    // Set even when the interval was refused, so Problems has to be looked at before Settings is
    // used.
    Settings.RepeatInterval = aInterval;
}

void TGroundwaterRequest::ResolveNames(
    TdmVados &aDM, const QString &aSelect, const QStringList &aCodes, const QString &aWhat,
    const std::function<QString(const QVariantList &, const QString &)> &aRefusal, QStringList &aNames,
    QStringList &aStoredCodes)
{
    for (const QString &code : aCodes) {
        const QVariantList row = Row(aDM, aSelect, code);
        // aRefusal is asked only when a row was found, so it can index the columns without a
        // check.
        const QString refusal =
            row.isEmpty() ? QStringLiteral("There is no %1 \"%2\"").arg(aWhat, code) : aRefusal(row, code);
        if (refusal.isEmpty()) {
            // Name and code are appended together, which keeps both lists parallel. For "maize"
            // typed and "Maize" stored, "Maize" is kept.
            aNames << row.at(0).toString();
            aStoredCodes << row.at(1).toString();
        } else {
            Problems << refusal;
        }
    }
}
