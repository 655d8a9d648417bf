#pragma once
// The members of a stored ensemble with their sampled values (their overrides) and, for each member
// that is calculated, its results from its summary file: the table the report, the CSV and the results
// window are made of.

#include "EnsembleStore.h"
#include "EnsembleTable.h"

class TdmVados;

// The table of aEnsemble's members in member order; a member whose results are not available (not
// calculated, or changed since) has none. Raises ETraxoError naming the run when a member no longer
// holds a sampled value (its overrides were changed by hand).
TEnsembleTable ReadEnsembleTable(TdmVados &aDM, const TStoredEnsemble &aEnsemble);

// The members' CSV (TEnsembleTable::Cells) written to aPath.
void WriteEnsembleCSV(const TEnsembleTable &aTable, const QString &aPath);

// "Ensemble 3 (project 5): 20 members, 20 calculated".
QString EnsembleCaption(const TStoredEnsemble &aEnsemble, const TEnsembleTable &aTable);
