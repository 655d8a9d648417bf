#pragma once
// What the "User Defined Graphs" dialog decides for one calculated run: which printed variables are in
// the graph (the dictionary's SELECTEDFORGRAPH), which kinds they are, the depths, substances and profile
// dates the check lists offer, the set file written from the dialog's choice, and the hand-over to the
// graph program and to the export shell. Widgets-free; the dialog shows and asks.

#include "PrintDictionary.h"
#include "XYSetFile.h"

#include <QDate>

#include <optional>

class TdmVados;
class TKEMOInterface;

// The header line of a detailed output file: the words from the third on of the first line that does
// not start with "*", at most 254; empty for a header of two words or fewer. The file is read only up
// to that line. Nothing when the file does not exist; raises EInOutError when it cannot be read.
std::optional<QStringList> ReadOutputDepths(const QString &aOutPath);
// "%.2d-%s-%.4d" with the English month abbreviation: "05-Mar-1994".
QString ProfileDateText(const QDate &aDate);

// What the dialog's recount finds.
struct TGraphCount {
    int Count = 0;
    bool WithDepth = false;     // the depth list is enabled
    bool WithSubstance = false; // the substance list is enabled (compound or profile variables)
    bool WithVertProf = false;  // the date list is enabled
};

enum class TGraphClick {
    gcDeselected,
    gcSelected,
    gcAskNormalIntoProfiles, // a normal variable while profile variables are selected
    gcAskProfileIntoNormals  // a profile variable while normal variables are selected
};
// The question the dialog asks for a mixing click; empty for the other outcomes.
QString GraphClickQuestion(TGraphClick aClick);

class TDetailedOutputGraphs
{
public:
    TDetailedOutputGraphs(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID);

    int RunID() const { return FRunID; }
    // Each activation: the run's print choice into the dictionary, then no variable that the run does not
    // print stays selected for the graph.
    void Open();

    // The run's folder and its detailed output file.
    QString RunDir() const;
    QString OutPath() const;
    // All depths start checked unless the run's depth type is "ALL".
    bool DepthsStartChecked();
    // The run's substance and its metabolites, parent first.
    QStringList SubstanceCodes();
    // The run's profile dates as the date list shows them.
    QStringList ProfileDates();

    // The printed variables of a category, as the grid shows them.
    QList<TPrintVariable> PrintedVariables(const QString &aCategory);
    TGraphCount Recount();
    // A double click on a printed variable. For the two questions nothing changes: on OK the dialog
    // calls ClearAllAndSelect.
    TGraphClick DoubleClick(const QString &aVariableName);
    void ClearAllAndSelect(const QString &aVariableName);
    void ClearAll();

    // The selection of the set file from the dialog's check lists (and a template row).
    TXYSetSelection Selection(const std::vector<TXYCheckItem> &aDepths,
                              const std::vector<TXYCheckItem> &aSubstances,
                              const std::vector<TXYCheckItem> &aDates,
                              const std::optional<TXYGraphTemplate> &aTemplate = std::nullopt);
    // Writes "UserDefinedGraph.set" into the run folder; returns its path.
    QString CreateXYSetFile(const TXYSetSelection &aSelection);

private:
    void SetGraph(const QString &aVariableName, bool aSelected);

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FRunID;
};

// The graph program's arguments for a set file: "-c" and the path in double quotes (the program drops
// them).
QStringList XYGraphArguments(const QString &aSetPath);
// "Graph...": makes sure the run folder has the colour settings and starts the graph program there on
// the set file, not waiting. False when it cannot be started.
bool ShowXYGraph(const QString &aSetPath, const QString &aXYVadosDir);
// The set file rendered to a PNG file without a window, waited for (RenderGraphFile): an empty text on
// success, else what went wrong.
QString RenderXYGraph(const QString &aSetPath, const QString &aXYVadosDir, const QString &aPngPath);
// The export shell's arguments: the set file's name, "-o", the target in single quotes, "-xy".
QStringList ExportArguments(const QString &aSetFileName, const QString &aTarget);
// "Export to file ...": runs the export shell aViewerExe in the run folder and waits for it (recorded
// in run.bat). False when it cannot be started.
bool ExportXYSeries(const QString &aSetPath, const QString &aTarget, const QString &aViewerExe);
