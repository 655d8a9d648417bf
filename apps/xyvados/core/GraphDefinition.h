#pragma once
// What a job or set file asks for: one graph with its texts, axes, legend and data sources. The parser
// fills it; the data reader turns its sources into series; the window and the renderers draw it.

#include "ColumnExpression.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A message about a job, set or data file: the file, the line (0 when none applies) and the text.
struct TGraphMessage {
    QString File;
    int Line = 0;
    QString Text;
    bool IsError = true;       // false for notes such as a data line that selects nothing
    bool ExceedsLimit = false; // the input goes beyond one of GraphLimits: the graph is refused
    QString Formatted() const;
};

// True when one of aMessages refuses the input for going beyond a limit.
bool ExceedsLimit(const QList<TGraphMessage> &aMessages);

// "x_axis" / "y1_axis": start, end, major and minor divisions; "!" leaves a value to the data.
struct TAxisSettings {
    std::optional<double> Start, End, MajorDivision, MinorDivisions;
};

// One record selector of a data line: column Column equals Value (without regard to case), or, for a
// value written with a leading "+", holds a number of at least that value.
struct TRecordSelector {
    int Column = 0;
    QString Value;
    bool AtLeast = false;
    double Minimum = 0;
};

enum class TSourceKind {
    skColumns,    // "data": records of an output file, x and y from column expressions
    skLeaching,   // "leaching": a compound's table in the Leaching report block
    skPercentile, // "percentile": the compound's percentile line of the same block
    skExposure    // "exposure": a compound's figure rows in the Soil report block
};

struct TDataSource {
    TSourceKind Kind = TSourceKind::skColumns;
    QString File;
    int Line = 0; // the line of the job or set file that asked for it
    TColumnExpression X, Y;
    QList<TRecordSelector> Selectors;
    QString Compound; // leaching, percentile, exposure
    QString Measure;  // leaching: water, mass, concentration; exposure: content, porewater
};

enum class TChartKind { ckLines, ckBars, ckStackedBars };

struct TGraphDefinition {
    QString SourceFile;
    TChartKind Chart = TChartKind::ckLines;
    QString Title1, Title2, XText, Y1Text;
    TAxisSettings XAxis, Y1Axis;
    QStringList Legend;
    int LegendColumns = 1;
    bool LegendBox = true;
    QList<TDataSource> Sources;
};
