#pragma once
// The series of a graph as a text table, for "Copy data" and the export shell: a header line naming the
// x column and each series, then one row per x value (in increasing order), tab-separated, "." decimals;
// a series without a value at that x leaves its cell empty.

#include "GraphData.h"

QString SeriesTable(const TGraphData &aData);
