#pragma once
// The dictionary of printable variables (RUNPRINTVARIABLESDICTIONARY) as the detailed-output dialogs
// use it: its rows in category order, and the run's stored choice (RUNPRINTVARIABLES, one "Yes"/"No"
// column per variable) copied into and out of its work column SELECTEDFORPRINT. The two work columns
// hold "Yes" or a single blank and are shared by all runs.

#include "XYSetFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class TdmVados;

// "VadosVerticalProfiles".
QString VertProfCategory();
// "Yes" or a single blank: a work column's value.
QString SelectionFlag(bool aSelected);

// Sets a work column ("SELECTEDFORPRINT" or "SELECTEDFORGRAPH") of one variable.
void SetSelection(TdmVados &aDM, const char *aWorkColumn, const QString &aVariableName, bool aSelected);

struct TPrintVariable {
    QString Category, Name;
    QString DefaultValue, IsFluvex;
    QString SelectedForPrint, SelectedForGraph;
    TXYSetVariable Set; // the columns the set file needs

    bool Printed() const { return IsYes(SelectedForPrint); }
    bool InGraph() const { return IsYes(SelectedForGraph); }
};

struct TPrintCategory {
    QString Code, Description;
};

QList<TPrintCategory> PrintCategories(TdmVados &aDM);
// The rows of one category (all when aCategory is empty), by category sequence, then variable name.
QList<TPrintVariable> PrintVariables(TdmVados &aDM, const QString &aCategory = {});

// The run's PRINTCUMULATIVES reads "Yes": the dialogs then show the cumulative descriptions.
bool RunPrintsCumulatives(TdmVados &aDM, int aRunID);
// "Description Cumulative" or "Description Normal", the title of the description column.
QString DescriptionTitle(bool aPrintCumulatives);

// Opening: every variable column of the run's row sets SELECTEDFORPRINT of the variable of that name to
// "Yes" when it reads "YES" (any case), else to a blank. A run without a row leaves nothing selected.
void CopyRunChoiceToDictionary(TdmVados &aDM, int aRunID);
// The variables run aRunID prints: its variable columns reading "YES" (any case), upper-cased, in the
// table's column order. Empty for a run without a row.
QStringList RunPrintedVariables(TdmVados &aDM, int aRunID);
// Closing the options dialog: every variable column of the run's row gets "Yes" when the variable's
// SELECTEDFORPRINT reads "YES", else "No". Returns the number of columns now "Yes".
int StoreDictionaryChoiceInRun(TdmVados &aDM, int aRunID);
