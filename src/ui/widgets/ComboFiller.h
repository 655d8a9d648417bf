#pragma once
// The combo filler every dialog with a pick list of database rows shares: a
// statement whose rows have the columns ITEM1 (the text shown) and ITEM2 (the
// id) fills the box and, in the same order, the list of ids.

#include <QString>
#include <QStringList>

class QComboBox;
class TdmVados;

// Clears aCombo and aIDList, adds one entry and one id per row, shows as many
// rows as there are and selects the first. Without rows it shows the error
// "No items found for combo box %s" with the box's name and returns false.
bool FillComboFromSQL(TdmVados &aDM, const QString &aSQL, QComboBox &aCombo, QStringList &aIDList);

// The wizards' list of existing projects: "<description> (ID=<id>)" with the id.
inline const QString WizardProjectListSQL =
    QStringLiteral("SELECT CAST(DESCRIPTION AS VARCHAR(200))||' (ID='||PROJECTID||')' AS "
                   "ITEM1,PROJECTID AS ITEM2 FROM PROJECTS");
