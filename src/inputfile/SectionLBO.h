#pragma once
// Section 4a: the initial groundwater level and the location's lower-boundary
// option with its parameters. Time-series options write their series into
// <RunID>.bot in FIODir; a groundwater series is interpolated at the start and
// end of the simulation period.

#include "Section.h"

#include <QDate>

class TSectionLBO : public TSection
{
public:
    TSectionLBO(TdmVados &aDM, const QString &aNr, const QString &aName, const QString &aIODir);
    void AddSectionLines(QStringList *aList, int RunNr) override;

private:
    void WriteBottomFile(const QString &aLbo, const QString &aLocationCode, int aRunID);
    QString FIODir;
};

// The location's groundwater level at aDate, linear in days between the
// nearest rows at or before and at or after it; the nearest row's level
// outside the series; -99 for an empty series.
double GroundWaterLevelAt(TdmVados &aDM, const QString &aLocationCode, const QDate &aDate);

// A day-in-year key written as "01-Oct"; "0-" for a key the calendar table does not know.
QString DayAndMonthText(TdmVados &aDM, const QString &aDateInYear);
