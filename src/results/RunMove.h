#pragma once
// Moving a run to another project of the same database. Only the run's PROJECTID changes: its files
// stay in the run folder, which depends on the RunID alone.

#include <QList>
#include <QString>
#include <QStringList>

class TdmVados;

// The entries of a drop-down list filled from a query's ITEM1 (shown) and ITEM2 (the id).
struct TComboItems {
    QStringList Items;
    QList<int> IDs;
};

// Runs aSQL; no rows shows the error "No items found for combo box <aComboName>".
TComboItems FillComboItems(TdmVados &aDM, const QString &aSQL, const QString &aComboName);
// Every project as "<description> (ID=<id>)" with its id, in the database's order.
TComboItems ProjectComboItems(TdmVados &aDM, const QString &aComboName);

// Makes project aNewProjectID current and moves run aRunID to it when it differs from aProjectIDOld;
// true when it moved. Raises "Internal error" when the project does not exist.
bool MoveRunToProject(TdmVados &aDM, int aRunID, int aNewProjectID, int aProjectIDOld);
