/*
 * Turns the bytes of a delimited text file into numbered records. ReadTableText takes the
 * separator from the first line that holds text and passes it with every later line to
 * SplitTableLine, which scans the line once. Lines are cut before quotes are read, so a quoted
 * field cannot run over a line break.
 */
#include "VariationTableFile.h"

#include "Exceptions.h"

#include <QFile>

QStringList SplitTableLine(const QString &aLine, QChar aSeparator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < aLine.size(); ++at) {
        const QChar c = aLine.at(at);
        if (quoted) {
            // A doubled quote inside quotes stands for one, and its partner is skipped: "a ""b"""
            // yields a "b".
            if (c == QLatin1Char('"') && at + 1 < aLine.size() && aLine.at(at + 1) == QLatin1Char('"')) {
                field += c;
                ++at;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == aSeparator) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // No separator follows the last field, so it is added here: "a," gives "a" and an empty field.
    fields << field.trimmed();
    return fields;
}

TTableText ReadTableText(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ETraxoError(
            QStringLiteral("The table \"%1\" cannot be read: %2").arg(aPath, file.errorString()));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));

    TTableText text;
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines.at(index);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Chosen once, while no record exists yet; a tie, as with a single column, goes to the
        // comma.
        if (text.Records.isEmpty())
            text.Separator = line.count(QLatin1Char(';')) > line.count(QLatin1Char(',')) ? QLatin1Char(';')
                                                                                         : QLatin1Char(',');
        text.Records << TTableRecord{index + 1, SplitTableLine(line, text.Separator)};
    }
    if (text.Records.isEmpty())
        throw ETraxoError(
            QStringLiteral("The table \"%1\" is empty; its first line names the columns").arg(aPath));
    return text;
}
