/*
 * Prints Qt texts in quotes, with carriage returns and line feeds escaped so a value stays on one
 * line.
 */
#include "QtPrinters.h"

void PrintTo(const QString &aText, std::ostream *aStream)
{
    QString shown = aText;
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    *aStream << '"' << shown.toStdString() << '"';
}

void PrintTo(const QByteArray &aBytes, std::ostream *aStream)
{
    PrintTo(QString::fromLatin1(aBytes), aStream);
}
