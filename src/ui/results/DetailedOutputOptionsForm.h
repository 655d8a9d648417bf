#pragma once
// "Detailed Output Options": which variables the kernel prints for the main window's current run, at
// which depths (vertical-profile category: the depth type and the run's depth list) and on which dates
// (other categories: the run's profile dates). The depth type is posted to the run at once, the
// variables are stored when the dialog closes; there is no cancel. The decisions, and what a change
// does to the run's results, are TDetailedOutputChoice's.

#include "DetailedOutputChoice.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QWidget;

class TfrmDetailedOutputOptions2 : public QDialog
{
    Q_OBJECT
public:
    TfrmDetailedOutputOptions2(TdmVados &aDM, int aRunID, QWidget *aParent = nullptr);

    // A double click on the variable aVariableName of the current category.
    void VariableDoubleClicked(const QString &aVariableName);
    void SelectCategory(const QString &aCategoryCode);
    QString StatusText() const;
    void done(int aResult) override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Activate();
    void Status(const QString &aText);
    void ShowVariables();
    void CategoryChanged();
    void UpdateDepthControls();
    void UpdateCount();
    void FillLists();
    void SetAll(TDetailedOutputChoice::TSetAll aHow);
    void AddDepth();
    void DeleteDepth();
    void AddDate();
    void DeleteDate();

    TDetailedOutputChoice FChoice;
    bool FPrintCumulatives = false;
    QTableWidget *FCategories = nullptr;
    QTableWidget *FVariables = nullptr;
    QWidget *FDepthPanel = nullptr;
    QWidget *FDatePanel = nullptr;
    QComboBox *FDepthType = nullptr;
    QListWidget *FDepths = nullptr;
    QLineEdit *FDepthEdit = nullptr;
    QWidget *FDepthNavigator = nullptr;
    QListWidget *FDates = nullptr;
    QLineEdit *FDateEdit = nullptr;
    QLabel *FStatus = nullptr;
};
