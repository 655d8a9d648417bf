#pragma once
// The bounds of what the graph program reads (docs/graph-files.md). Each lies far above any graph the
// system writes; input beyond one is refused with a message naming the file, the line and the limit,
// so that no file can make the program run out of memory or time. The expression limits are in
// TColumnExpression.

#include <QtGlobal>

namespace GraphLimits
{

constexpr qint64 MaxGraphFileBytes = 1 << 20; // a job or set file (the system's are under 2 KB)
constexpr int MaxLineLength = 10000;          // characters in a line of a job or set file
constexpr int MaxDataLineLength = 100000;     // characters in a line of an output file
constexpr int MaxSeries = 1000;               // data, leaching, percentile and exposure lines
constexpr int MaxPoints = 2000000;            // points of all series together
constexpr int MaxCategories = 10000;          // distinct x values of a bar chart
constexpr int MaxMinorDivisions = 100;        // minor divisions between two major ones of an axis
constexpr int MaxPictureSide = 10000;         // pixels of a picture's width or height ("--size")

} // namespace GraphLimits
