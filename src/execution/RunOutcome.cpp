#include "RunOutcome.h"

#include "LineParse.h"
#include "TextFiles.h"

#include <QFileInfo>

bool SummaryHasReport(const QString &aSumFilePath)
{
    if (!QFileInfo::exists(aSumFilePath))
        return false;
    TLineParse parse;
    parse.SetSeparators(QStringLiteral(" "));
    parse.SetQuoteChar(QStringLiteral("'"));
    for (const QString &line : ReadTextLines(aSumFilePath, QStringLiteral("SummaryHasReport"))) {
        parse.SetLine(line);
        if (parse.Count() < 4)
            continue;
        const QString block = parse.GetWord(3);
        if (parse.GetWord(0) == QLatin1String("*") && parse.GetWord(1) == QLatin1String("VADOS") &&
            parse.GetWord(2) == QLatin1String("REPORT:") &&
            (block.compare(QLatin1String("Header"), Qt::CaseInsensitive) == 0 ||
             block.compare(QLatin1String("Leaching"), Qt::CaseInsensitive) == 0 ||
             block.compare(QLatin1String("Soil"), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

QString ModelErrorText(const QString &aErrFilePath, int aDeclaredSize)
{
    constexpr int NoteReserve = 200;
    QString text = ReadTextLines(aErrFilePath, QStringLiteral("ReadModelErrorText")).join(QStringLiteral("\r\n"));
    text.removeIf([](QChar aChar) { return aChar.unicode() >= 128; });
    const int room = aDeclaredSize - NoteReserve;
    if (text.size() <= room)
        return text;
    return text.left(room) + QLatin1Char('\r') +
           QStringLiteral("< Listing not complete, see the QOLF log file \"%1\" for complete information >")
               .arg(aErrFilePath);
}
