/*
 * Turns a run's applications, tillages, initial contents and depositions into the text tables of
 * the input file. AddSectionLines writes them from top to bottom; for each table ForEachRow opens
 * a query, lets a getter of the data module fill it and hands the rows to a lambda that appends
 * one line per row. Absolute and relative applications share one counter for the dosage overrides,
 * so the order of those two loops matters. ApplicationParameterColumns decides which parameters
 * follow a dosage, by application type and kind of run.
 */
#include "SectionManagement.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "FieldFormat.h"
#include "RunOverrides.h"
#include "RunValues.h"

#include <cstdlib>
#include <functional>

namespace
{

// aValue with leading zeros to aWidth digits.
QString ZeroPadded(int aValue, int aWidth)
{
    // 7 at width 3 becomes 007; a number with more digits than aWidth is not cut.
    return QStringLiteral("%1").arg(aValue, aWidth, 10, QLatin1Char('0'));
}

double Number(TDACQuery &aQuery, const char *aColumn)
{
    // A null column, or a text that is no number, reads as 0.
    return aQuery.Query().value(QLatin1String(aColumn)).toDouble();
}

// The rows of one query getter; an error box was shown when it failed, and the table stays empty.
template <typename TGetter>
void ForEachRow(TdmVados &aDM, TGetter aGetter, const std::function<void(TDACQuery &)> &aRow)
{
    TDACQuery query(aDM.GetFDConnection());
    if (!aGetter(query))
        return;
    // The loop starts from the row the getter has left the query on; calling next() first would
    // skip that row. Without a valid row aRow is not called at all.
    for (bool row = query.Query().isValid(); row; row = query.Query().next())
        aRow(query);
}

QString Parameters(TDACQuery &aQuery, bool aGroundwaterRun)
{
    QString text;
    for (const QString &column : ApplicationParameterColumns(
             ColumnText(aQuery, QStringLiteral("APPLICATIONTYPECODE")), aGroundwaterRun))
        text += FloatLeftAlign(9, aQuery.Query().value(column).toDouble());
    return text;
}

} // namespace

QStringList ApplicationParameterColumns(const QString &aType, bool aGroundwaterRun)
{
    // The order of the tests matters: APPCRPUSR has to be caught first, or a soil-exposure run
    // would leave at the second test with one column instead of two. For a groundwater run
    // APPSOLINJ and APPSOLTIL keep their parameter, while a type not named here gets none. The
    // order in the list is the order in the output line.
    const QString type = aType.toUpper();
    if (type == QLatin1String("APPCRPUSR"))
        return aGroundwaterRun ? QStringList{"APPLICATIONPARAMETER2"}
                               : QStringList{"APPLICATIONPARAMETER2", "APPLICATIONPARAMETER"};
    if (type == QLatin1String("APPSOLINJ") || type == QLatin1String("APPSOLTIL") || !aGroundwaterRun)
        return {"APPLICATIONPARAMETER"};
    return {};
}

void TSectionManagement::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionManagement");
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    const TRunValues run(dm, RunNr);
    const bool groundwater =
        run.Text(QStringLiteral("OPTEXPOSURETYPECODE")).toUpper() == QLatin1String("GROUNDWATER");

    lines << run.Text(QStringLiteral("APPLICATIONSCHEMECODE")) + QStringLiteral(" ApplicationScheme")
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("ZTGT"))) + QStringLiteral("ZTgt (m)")
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("ZEADTOP"))) +
                 QStringLiteral("ZEADTop (m)")
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("ZEADBOT"))) +
                 QStringLiteral("ZEADBot (m)")
          << KeyLine(run.Text(QStringLiteral("OPTDELTIMEVT")), QStringLiteral("DelTimEvt (a)"))
          << QStringLiteral("table Applications");
    // Applications are numbered as listed here, absolute ones first; a run's override replaces the dosage.
    const TRunOverrideSet overrides = ReadRunOverrides(dm, RunNr);
    int applicationNo = 0;
    // Call this exactly once per row, because each call moves the counter on. With two absolute
    // applications the first relative one is number 3, so an override for 3 replaces its dosage;
    // without an override the DOSAGE column is used.
    auto dosage = [&](TDACQuery &q) {
        return overrides.Dosage(++applicationNo).value_or(Number(q, "DOSAGE"));
    };
    ForEachRow(
        dm, [&](TDACQuery &q) { return dm.GetApplicationsAbsolute(RunNr, q); },
        [&](TDACQuery &q) {
            lines << DateLeftAlign(13, q.Query().value(QStringLiteral("MDATE")).toDate()) +
                         LeftAlign(ColumnText(q, QStringLiteral("APPLICATIONTYPECODE")), 9) +
                         FloatLeftAlign(9, dosage(q)) + Parameters(q, groundwater);
        });
    ForEachRow(
        dm, [&](TDACQuery &q) { return dm.GetApplicationsRelative(RunNr, q); },
        [&](TDACQuery &q) {
            // Sign and digits are written separately, so the offset always has a sign and at least
            // three digits: -5 becomes -005, 12 becomes +012 and 0 becomes +000.
            const int offset = q.Query().value(QStringLiteral("DATERELATIVE")).toInt();
            // One arg call fills all six places in a single pass, so a percent sign inside a
            // database code is not taken for another place.
            lines << QStringLiteral("%1-%2%3%4 %5 %6")
                             .arg(ZeroPadded(q.Query().value(QStringLiteral("CROPCALENDARSEQNO")).toInt(), 2),
                                  ColumnText(q, QStringLiteral("CROPEVENTCODE")),
                                  offset < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                                  ZeroPadded(std::abs(offset), 3),
                                  ColumnText(q, QStringLiteral("APPLICATIONTYPECODE")),
                                  FloatLeftAlign(9, dosage(q))) +
                         Parameters(q, groundwater);
        });
    lines << QStringLiteral("end_table") << QStringLiteral("table TillageDates");
    // Relative tillages first; both come in the database's order.
    ForEachRow(
        dm, [&](TDACQuery &q) { return dm.GetTillagesRelative(RunNr, q); },
        [&](TDACQuery &q) {
            // The calendar number is fixed at 01 here, unlike for applications, and the depth gets
            // two decimals: 0.2 is written as 0.20.
            lines << QStringLiteral("01-%1%2 %3")
                         .arg(ColumnText(q, QStringLiteral("CROPEVENTCODE")),
                              QString::number(q.Query().value(QStringLiteral("DATERELATIVE")).toInt()),
                              QString::number(Number(q, "DEPTH"), 'f', 2));
        });
    ForEachRow(
        dm, [&](TDACQuery &q) { return dm.GetTillagesAbsolute(RunNr, q); },
        [&](TDACQuery &q) {
            lines << DateLeftAlign(13, q.Query().value(QStringLiteral("MDATE")).toDate()) +
                         FloatLeftAlign(9, Number(q, "DEPTH"));
        });
    lines << QStringLiteral("end_table");
    for (const char *content : {"CntSysEql", "CntSysNeq"}) {
        // The mixed-case name goes into the table heading; its upper-case form names the column to
        // read and also selects the getter below.
        const QString column = QString::fromLatin1(content).toUpper();
        lines << QStringLiteral("table interpolate %1 (mg.kg-1)").arg(QLatin1String(content));
        ForEachRow(
            dm,
            [&](TDACQuery &q) {
                return column == QLatin1String("CNTSYSEQL") ? dm.GetCntSysEql(RunNr, q)
                                                            : dm.GetCntSysNeq(RunNr, q);
            },
            [&](TDACQuery &q) {
                lines << FloatLeftAlign(9, Number(q, "Z")) +
                             FloatLeftAlign(9, q.Query().value(column).toDouble());
            });
        lines << QStringLiteral("end_table");
    }
    // The code is printed and is also the key that fetches the deposition rows, so heading and
    // table belong to the same scheme.
    const QString deposition = run.Text(QStringLiteral("DEPOSITIONSCHEMECODE"));
    lines << deposition + QStringLiteral(" DepositionScheme")
          << QStringLiteral("table    FlmDep   (kg.ha-1.d-1)");
    ForEachRow(
        dm, [&](TDACQuery &q) { return dm.GetDepositions(deposition, q); },
        [&](TDACQuery &q) {
            // The date is padded to 13 characters; FLMDEP follows as the column's text, without
            // the number formatting used in the other tables.
            lines << DateLeftAlign(13, q.Query().value(QStringLiteral("MDATE")).toDate()) +
                         ColumnText(q, QStringLiteral("FLMDEP"));
        });
    lines << QStringLiteral("end_table");
}
