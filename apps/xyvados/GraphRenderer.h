#pragma once
// Renders a chart to a PNG or SVG file without showing a window (the offscreen platform serves).

#include <QSize>
#include <QString>

class QChart;

// False with aError set when the file cannot be written.
bool RenderChartToPng(QChart &aChart, const QSize &aSize, const QString &aPath, QString *aError);
bool RenderChartToSvg(QChart &aChart, const QSize &aSize, const QString &aPath, const QString &aTitle,
                      QString *aError);
