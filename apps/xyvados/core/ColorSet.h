#pragma once
// The graph program's colour settings, "XYCOLOR.SET": one line per series style, used in turn by the
// series of a graph (and from the first again when a graph has more series than styles).
//
//   # comment
//   series <n> <#rrggbb> <solid|dash|dot|dashdot> <width in pixels>
//
// The program reads it at start from the folder it was started in, else from its own folder; without
// either it uses its built-in styles, which are those of the shipped file.

#include "GraphDefinition.h"

#include <QList>
#include <QString>

struct TSeriesStyle {
    QString Color; // "#rrggbb"
    QString Line;  // solid, dash, dot, dashdot
    double Width = 2;
};

struct TColorSet {
    QList<TSeriesStyle> Styles;
    QList<TGraphMessage> Messages;
    const TSeriesStyle &Style(int aSeries) const { return Styles[aSeries % Styles.size()]; }
};

TColorSet DefaultColorSet();
// The settings of a file's text; lines in error are reported and skipped, and a file without a valid
// line leaves the built-in styles.
TColorSet ParseColorSet(const QString &aText, const QString &aFileName);
// The first of aPaths that exists, else the built-in styles.
TColorSet LoadColorSet(const QStringList &aPaths);
