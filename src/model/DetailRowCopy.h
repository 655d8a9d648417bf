#pragma once
// "Copy" of a detail row (absolute and relative applications and tillages):
// a new row in the same scheme with the fields of the current one, LOCKED
// "No", and its day one later (a date column one day on, a relative period
// one day more) so that it does not collide with the copied row's key. The
// copy is current afterwards, so copying again lands one day later still.
//
//   CopyDetailRowOneDayLater(dm, dm.Table("TILLAGESABSOLUTE"), "MDATE");

#include <QString>

class TdmVados;
class TTableDataset;

// Posts a pending edit of the row first (the data module may ask).
void CopyDetailRowOneDayLater(TdmVados &aDM, TTableDataset &aDetail, const QString &aDayColumn);
