#pragma once
// "User Defined Graphs": printed variables of the main window's current (calculated) run drawn by the
// graph program from a set file, or exported to a text file by the export shell. The user picks
// variables (never normal and profile ones together), output depths, one substance and one profile
// date; "Graph Using Templ..." draws with a graph template. The decisions are TDetailedOutputGraphs'.

#include "DetailedOutputGraphs.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;

class TfrmDetailedOutputGraphs2 : public QDialog
{
    Q_OBJECT
public:
    // aXYVadosDir: the graph program's folder; aViewerExe: the export shell.
    TfrmDetailedOutputGraphs2(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID, const QString &aXYVadosDir,
                              const QString &aViewerExe, QWidget *aParent = nullptr);

    // Writes the set file from the check lists (with aTemplate when given); returns its path, empty when
    // it failed (the error was shown).
    QString CreateXYSetFile(const std::optional<TXYGraphTemplate> &aTemplate = std::nullopt);
    void ShowXYGraph(const QString &aXYSetDirFileNameExt);

    void VariableDoubleClicked(const QString &aVariableName);
    void SelectCategory(const QString &aCategoryCode);
    // "Graph...", "Export to file ...", "Graph Using Templ...", "Clear All Variables".
    QString Graph();
    QString Export();
    void GraphUsingTemplate();
    void ClearAllVariables();
    void Recount();
    QString StatusText() const;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Activate();
    void Status(const QString &aText);
    void ShowVariables();
    void UpdateListVisibility();
    void SingleChoice(QListWidget *aList, QListWidgetItem *aItem);
    static std::vector<TXYCheckItem> Items(const QListWidget *aList);
    static void Fill(QListWidget *aList, const QStringList &aTexts, int aChecked, bool aAllChecked = false);

    TDetailedOutputGraphs FGraphs;
    TdmVados &FDM;
    QString FXYVadosDir, FViewerExe;
    TGraphCount FCount;
    bool FPrintCumulatives = false;
    QTableWidget *FCategories = nullptr;
    QTableWidget *FVariables = nullptr;
    QListWidget *FDepths = nullptr;
    QListWidget *FSubstances = nullptr;
    QListWidget *FDates = nullptr;
    QWidget *FDepthBox = nullptr;
    QWidget *FSubstanceBox = nullptr;
    QWidget *FDateBox = nullptr;
    QPushButton *FGraph = nullptr;
    QPushButton *FExport = nullptr;
    QPushButton *FTemplate = nullptr;
    QPushButton *FClearAll = nullptr;
    QLabel *FStatus = nullptr;
};
