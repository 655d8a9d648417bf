#pragma once
// "Predefined Graphs": the five summary graphs of the main window's current run. The user picks a graph
// and one substance (the run's own or one of its metabolites); "Graph..." writes the job file into the
// run folder and starts the graph program there. What the job says and which substances are offered
// is decided by TSummaryGraphJobs.

#include "SummaryGraphs.h"

#include <QDialog>

#include <array>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class TfrmTraxoGraphs : public QDialog
{
    Q_OBJECT
public:
    // aXYVadosDir: the graph program's folder, with "XYCOLOR.SET".
    TfrmTraxoGraphs(TSummaryGraphJobs &aJobs, const QString &aXYVadosDir, QWidget *aParent = nullptr);

    bool IsGroundWaterRun() const { return FJobs.IsGroundWaterRun(); }
    // The checked substance's code; empty when none is.
    QString CheckedSubstance() const;
    // What "Graph..." does; the path of the job file written, empty when it failed (the error was shown).
    QString Graph();
    // What "Save picture..." does: the graph rendered to a PNG file the user names; its path, empty when
    // cancelled or failed (the error was shown).
    QString SavePicture();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void FillSubstances();
    void SubstanceChanged(QListWidgetItem *aItem);
    void UpdateGraphButton();
    // The checked graph; none (an internal error shown) when no choice is checked.
    std::optional<TSummaryGraph> ChosenGraph() const;

    TSummaryGraphJobs &FJobs;
    QString FXYVadosDir;
    std::array<QRadioButton *, 5> FChoices{};
    QListWidget *FSubstances = nullptr;
    QPushButton *FGraph = nullptr;
    QPushButton *FSavePicture = nullptr;
    bool FFilled = false;
};
