/*
 * Takes the values of a dataset's current row, moves the day column on by one and has the result
 * appended as a new row.
 */
#include "DetailRowCopy.h"

#include "DataModule.h"
#include "RowCopy.h"

#include <QDate>

namespace
{

QVariant OneDayLater(const QVariant &aDay)
{
    if (aDay.metaType().id() == QMetaType::QDate)
        return aDay.toDate().addDays(1);
    if (aDay.metaType().id() == QMetaType::QDateTime)
        return aDay.toDateTime().addDays(1);
    // A relative day is a plain number: 14 becomes 15, and a null reads as 0 and becomes 1.
    return aDay.toInt() + 1;
}

} // namespace

void CopyDetailRowOneDayLater(TdmVados &aDM, TTableDataset &aDetail, const QString &aDayColumn)
{
    aDM.PostOrProtect(aDetail);
    if (aDetail.IsEmpty())
        return;
    TColumnValues values = CurrentValues(aDetail);
    SetColumnValue(values, aDayColumn, OneDayLater(aDetail.Value(aDayColumn)));
    AppendCopiedRow(aDM, aDetail, values);
}
