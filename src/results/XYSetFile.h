#pragma once
// The set file of a user-defined graph ("UserDefinedGraph.set"): the graph program's commands that draw
// the chosen variables of a run's detailed output, either as time series (per output depth for depth
// variables) or as vertical profiles on one date, optionally with a graph template's axes and free
// commands. Widgets-free and database-free: the caller gathers what the dialog shows into
// TXYSetSelection, so the text can be checked line by line.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One variable selected for the graph, as its dictionary row reads (flags compared without regard to
// case; numbers as texts, written as they are).
struct TXYSetVariable {
    QString VariableName;
    QString DescriptionNormal, DescriptionCumulative;
    QString UnitXYNormal, UnitXYCumulative;
    QString Conversion; // BASICTODISPLAYUNITCONVERSION
    QString HasDepth, IsCompound, IsVertProf;
};

// One row of XYGraphTemplates; an empty division is written as "!".
struct TXYGraphTemplate {
    QString XUse, XMin, XMax, XMajorDiv, XMinorDiv;
    QString YUse, Y1Min, Y1Max, Y1MajorDiv, Y1MinorDiv;
    QString FreeText;
};

// An entry of one of the dialog's check lists.
struct TXYCheckItem {
    QString Text;
    bool Checked = false;
};

struct TXYSetSelection {
    int RunID = 0;
    QString OutFileName; // the detailed output as the kernel spelled its name; "<RunID>.out" when empty
    QString RunName;
    QString ParentCode; // code of the run's substance, "" when there is none
    bool PrintCumulatives = false;
    QString DateAxisLabel;                 // x_as_label of the run's date format
    double ProfileDepth = 0;               // sum of the layer thicknesses of the run's soil profile, m
    std::vector<TXYCheckItem> Depths;      // the detailed output's depths, as its header spells them
    std::vector<TXYCheckItem> Substances;  // codes, the parent first
    std::vector<TXYCheckItem> Dates;       // profile dates as "dd-Mon-yyyy"
    std::vector<TXYSetVariable> Variables; // selected for the graph, in dictionary order
    std::optional<TXYGraphTemplate> Template;
};

// "Yes" in any letter case.
bool IsYes(const QString &aFlag);

// The column of a vertical-profile variable in the profile records (5 for "THETA_VPRF" ... 12 for
// "CONGAS_VPRF", any case); raises ETraxoError
// "TfrmDetailedOutputGraphs2.CreateXYSetFile : internal error" for any other name.
int VertProfColumn(const QString &aVariableName);

// The lines of the set file. A profile graph when any selected variable is a vertical-profile variable,
// else a time-series graph. Raises ETraxoError for two checked substances, a profile graph without
// dates or without a checked date, and a time-series variable mixed into a profile graph (or the
// reverse).
QStringList XYSetFileLines(const TXYSetSelection &aSelection);

// "UserDefinedGraph.set".
QString XYSetFileName();

// Writes the lines into aRunDir/"UserDefinedGraph.set" (each ended by CR LF), replacing an older file;
// returns its full path. Raises EInOutError when it cannot be written.
QString CreateXYSetFile(const TXYSetSelection &aSelection, const QString &aRunDir);
