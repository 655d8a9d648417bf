#pragma once
// The pieces the data views (relative diffusion, lower boundary) build their
// pages from: a form of bound fields on one dataset, "Comments..." of its
// current row, a day-in-the-year box, and the posting of pending edits when
// a view closes.

#include "ScenarioEditorDescription.h"

#include <QList>

class QComboBox;
class QFormLayout;
class QPushButton;
class QWidget;
class TTableDataset;
class TdmVados;

// One row per field: its label ("lbl" + column) and an edit ("dbedt" + column), a lookup box ("dbcbx" +
// column) or the field's own control (fkCustom), bound to the current row of aDataset. Lookup tables are
// opened or refreshed.
QFormLayout *BoundFieldsForm(TdmVados &aDM, TTableDataset &aDataset, const QList<TEditorField> &aFields,
                             QWidget *aParent);

// "Comments..." on the COMMENTS of aDataset's current row.
QPushButton *CommentsButton(TTableDataset &aDataset, const QString &aObjectName, QWidget *aParent);

// A box listing the days of the year ("1 Jan" ... from DATETIMECOUNTING) that stores the day's text in
// aColumn, named "dbcbx" + column. The day-in-year columns hold the text, not the table's day number.
QComboBox *DayInYearBox(TdmVados &aDM, TTableDataset &aDataset, const QString &aColumn, QWidget *aParent);
// The same box as a field of an edit group.
TEditorField DayInYearField(const QString &aLabel, const QString &aColumn);
