#pragma once
// The drawing-time warning before a weather chart: the estimate is the
// number of records divided by 10000, in minutes; from 0.05 (500 records)
// the user is asked first.

#include <QString>

double MeteoGraphEstimateMinutes(int aRecords);

// "Showing a graph for this station takes around :" + estimate + " minutes",
// or an empty text when the chart is drawn without asking.
QString MeteoGraphWarning(int aRecords);
