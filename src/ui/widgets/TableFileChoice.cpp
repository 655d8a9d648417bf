/*
 * Lets the user pick a CSV table for a line edit, which keeps its text when no path comes back.
 */
#include "TableFileChoice.h"

#include "UserInteraction.h"

#include <QFileInfo>
#include <QLineEdit>

void ChooseTableFileInto(QLineEdit *aEdit, const QString &aTitle)
{
    const QString path = UserInteraction().ChooseOpenFile(
        {aTitle, QStringLiteral("Tables (*.csv);;All files (*)"), QFileInfo(aEdit->text()).absolutePath(),
         aEdit->text(), QStringLiteral("csv")});
    if (!path.isEmpty())
        aEdit->setText(path);
}
