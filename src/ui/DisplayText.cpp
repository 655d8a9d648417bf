/*
 * Turns \r\n, then any lone \r, into \n; the reverse order would double breaks.
 */
#include "DisplayText.h"

QString DisplayText(QString aText)
{
    aText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    aText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return aText;
}
