/*
 * Turns colour settings text into a list of series styles that is never empty. LoadColorSet parses
 * the first file it can open and falls back on DefaultColorSet; ParseColorSet does the same for a
 * text without a valid line, but keeps its messages.
 */
#include "ColorSet.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

TColorSet DefaultColorSet()
{
    // Distinct on screen and in grey print: the solid colours first, then the same hues dashed.
    const QStringList colors = {"#1f4e9c", "#d1491f", "#2a8a3e", "#8a3fa0",
                                "#c29a00", "#1a9ab0", "#7a4b2a", "#d94f8c"};
    TColorSet set;
    // The line kind is the outer loop, so styles 0 to 7 are solid and 8 to 15 repeat the colours
    // dashed: the ninth series has the first one's colour.
    for (const QString &line : {QStringLiteral("solid"), QStringLiteral("dash")})
        for (const QString &color : colors)
            set.Styles.append({color, line, 2});
    return set;
}

TColorSet ParseColorSet(const QString &aText, const QString &aFileName)
{
    static const QRegularExpression color(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QStringList lineKinds = {"solid", "dash", "dot", "dashdot"};
    TColorSet result;
    QMap<int, TSeriesStyle> styles;
    const QStringList lines = QString(aText).replace('\r', ' ').split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        bool numberOk = false, widthOk = false;
        // value() gives an empty string for a missing word, so short lines reach the test below
        // without an index error.
        const int number = words.value(1).toInt(&numberOk);
        const double width = words.value(4).toDouble(&widthOk);
        if (words.size() != 5 || words[0].toLower() != "series" || !numberOk || number < 1 ||
            !color.match(words[2]).hasMatch() || !lineKinds.contains(words[3].toLower()) || !widthOk ||
            width <= 0 || width > 20) {
            result.Messages.append({aFileName, i + 1,
                                    QStringLiteral("expected \"series <number from 1> <#rrggbb> "
                                                   "<solid|dash|dot|dashdot> <width 0-20>\", found \"%1\"")
                                        .arg(line),
                                    true});
            continue;
        }
        // A later line with the same number replaces the earlier one.
        styles[number] = {words[2], words[3].toLower(), width};
    }
    // The map gives its values in order of number and closes gaps: lines numbered 5 and 2 become
    // styles 1 and 0.
    result.Styles = styles.values();
    // Style() divides by the number of styles, so the list must not stay empty.
    if (result.Styles.isEmpty())
        result.Styles = DefaultColorSet().Styles;
    return result;
}

TColorSet LoadColorSet(const QStringList &aPaths)
{
    for (const QString &path : aPaths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return ParseColorSet(QString::fromLatin1(file.readAll()), path);
    }
    return DefaultColorSet();
}
