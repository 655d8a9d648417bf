/*
 * Replaces CR LF pairs before single CRs, so that a pair gives one line break and not two.
 */
#include "MessageDisplayText.h"

QString MessageDisplayText(QString aText)
{
    aText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    aText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return aText;
}
