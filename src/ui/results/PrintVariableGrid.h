#pragma once
// The two grids the detailed-output dialogs share: the categories of printable variables and the
// variables of the current category, with the description column of the run's kind of output.

#include "PrintDictionary.h"

class QTableWidget;

QTableWidget *NewCategoryGrid(const QString &aObjectName);
void FillCategoryGrid(QTableWidget *aGrid, const QList<TPrintCategory> &aCategories);
void SelectCategoryRow(QTableWidget *aGrid, const QString &aCategoryCode);
// The code of the current category; empty when there is none.
QString CurrentCategory(const QTableWidget *aGrid);

// aFlagCaption: "Output" (SELECTEDFORPRINT) or "Graph" (SELECTEDFORGRAPH); aKindCaptions: the captions
// of the kind columns that follow the description.
QTableWidget *NewVariableGrid(const QString &aObjectName, const QString &aFlagCaption,
                              const QStringList &aKindCaptions, const QString &aHint);
// One row per variable: its flag, its description (cumulative or normal), then its kinds; keeps the
// current row when it can.
void FillVariableGrid(QTableWidget *aGrid, const QList<TPrintVariable> &aVariables, bool aForGraph,
                      bool aPrintCumulatives);
// The variable name of a row (kept in the flag cell); empty for no row.
QString VariableOfRow(const QTableWidget *aGrid, int aRow);
