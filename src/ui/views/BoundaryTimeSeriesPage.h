#pragma once
// A time-series page of the lower-boundary view (groundwater levels,
// pressure heads): "Comments..." of the location's row, the series in a grid
// with its navigator, "Comments..." of the series row and "Import Datafile...",
// and the edit group of the series row.

#include <QString>

#include <functional>

class QWidget;
class TdmVados;

struct TBoundaryTimeSeries {
    QString OwnerTable;  // the location's row: LOCATIONLBOGROUNDWATERS, LOCATIONLBODIRICHLETS
    QString SeriesTable; // its dated values
    QString ValueColumn;
    QString ValueCaption; // grid
    QString ValueLabel;   // edit group
    // The navigator asks "Delete record ?" before a delete.
    bool AskBeforeDelete = false;
    // The data module's import of the series for a location code.
    std::function<void(TdmVados &aDM, const QString &aLocationCode)> Import;
};

QWidget *BoundaryTimeSeriesPage(TdmVados &aDM, const TBoundaryTimeSeries &aSeries, QWidget *aParent);

// "Import Datafile..." of a time-series page: refused for a locked (predefined) row of aOwnerTable with
// "Data cannot be imported for a predefined record", else the import for the current location.
void ImportBoundaryTimeSeries(TdmVados &aDM, const TBoundaryTimeSeries &aSeries);
