#pragma once
// Long time series drawn fast: a chart needs no more than the lowest and the
// highest value per pixel column to look exactly like the full series, and
// nothing outside the window shown. A line chart then draws a few thousand
// points instead of tens of thousands at every zoom and pan.

#include <QList>
#include <QPointF>

// The points of aPoints (ascending in x) that draw the window aFirst..aLast on aColumns pixel
// columns: all of them when they are few, else per column its first, lowest, highest and last
// point in x order, so every peak stays and the line joins the columns as the full series does.
// One point beyond each end of the window keeps the line running to the edges.
QList<QPointF> PointsToDraw(const QList<QPointF> &aPoints, double aFirst, double aLast, int aColumns);
