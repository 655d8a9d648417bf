/*
 * Fills a combo box and a parallel id list from one query, so that a box index also finds its id.
 */
#include "ComboFiller.h"

#include "DataModule.h"
#include "UserInteraction.h"

#include <QComboBox>

bool FillComboFromSQL(TdmVados &aDM, const QString &aSQL, QComboBox &aCombo, QStringList &aIDList)
{
    aCombo.clear();
    aIDList.clear();
    auto query = aDM.SelectQuery(aSQL);
    QSqlQuery &rows = query->Query();
    // The loop relies on SelectQuery leaving the query on its first row; calling next() first
    // would skip that row.
    for (bool row = rows.isValid(); row; row = rows.next()) {
        aCombo.addItem(rows.value(QStringLiteral("ITEM1")).toString());
        aIDList << rows.value(QStringLiteral("ITEM2")).toString();
    }
    if (aIDList.isEmpty()) {
        UserInteraction().Error(QStringLiteral("No items found for combo box %1").arg(aCombo.objectName()));
        return false;
    }
    aCombo.setMaxVisibleItems(int(aIDList.size()));
    aCombo.setCurrentIndex(0);
    return true;
}
