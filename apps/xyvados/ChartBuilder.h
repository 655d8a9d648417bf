#pragma once
// Turns the series of a graph into a Qt chart: lines on value axes, or bars (grouped or stacked) with
// one category per x value; titles, axis texts and settings, legend and the series styles of XYCOLOR.SET.

#include "ColorSet.h"
#include "GraphData.h"

class QChart;

// A new chart owned by the caller.
QChart *BuildChart(const TGraphData &aData, const TColorSet &aColors);
