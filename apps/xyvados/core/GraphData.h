#pragma once
// The series a graph shows, read from the run's output files as its job or set file directs. Data file
// names are taken relative to a base folder (the folder the program was started in, the run folder).

#include "GraphDefinition.h"

#include <QPointF>

struct TSeries {
    QString Name;
    QList<QPointF> Points;
    // Labels of the x positions 0, 1, ... when the x values are categories rather than numbers
    // (the figures of the exposure block); empty otherwise.
    QStringList Categories;
    bool IsReferenceLine = false; // a percentile: drawn as a dashed line across the graph
};

// The label of the x position aX among aCategories: aX must be one of the whole positions 0, 1, ...
// Null for any other x, however large, so no x is ever cast out of range.
const QString *CategoryAt(const QStringList &aCategories, double aX);

struct TGraphData {
    TGraphDefinition Definition;
    QList<TSeries> Series;
    QList<TGraphMessage> Messages;
    bool HasErrors() const;
    // The input goes beyond one of GraphLimits; nothing is drawn or written.
    bool IsRefused() const;
};

// Reads every source of aDefinition; aMessages (those of the parser) come first in the result.
TGraphData ReadGraphData(const TGraphDefinition &aDefinition, const QList<TGraphMessage> &aMessages,
                         const QString &aBaseDir);
