/*
 * Reads a job or set file line by line into a graph definition, together with messages about what
 * it could not understand. ParseGraphFile loads a bounded number of bytes and passes the text to
 * ParseGraphText, which feeds numbered lines to one TLineReader and finally checks that there is a
 * data source. The reader splits off the command word and hands the rest to the method for that
 * command; the escape character, the graph count and the definition carry over from line to line.
 * An error skips only its own line, whereas a refusal for a limit ends the parsing at once, and
 * ExceedsLimit lets later stages recognise it.
 */
#include "GraphFileParser.h"

#include "GraphLimits.h"

#include <QFile>

#include <algorithm>
#include <tuple>

namespace
{

// Serves only the message for an unknown command. The commands are recognised by the comparisons
// in ReadCommand, so a new one must be added in both places.
const QStringList Commands = {"escape=", "open_graph", "no_legendbox", "legend_columns", "x_axis", "y1_axis",
                              "title_1", "title_2",    "x_text",       "y1_text",        "legend", "data",
                              "chart",   "leaching",   "percentile",   "exposure"};

// Splits at blanks only, which is enough because ReadCommand has already turned tabs into blanks.
// Runs of blanks yield no empty words.
QStringList Words(const QString &aText)
{
    return aText.split(' ', Qt::SkipEmptyParts);
}

// One object reads a whole file, with Read called for the lines in order and Finish once after the
// last. It writes into the result it was given, which must outlive it.
class TLineReader
{
public:
    TLineReader(TParsedGraphFile &aResult, const QString &aFileName) : FResult(aResult), FFileName(aFileName)
    {
    }

    // False when the line is refused for a limit: the file is not read further.
    bool Read(int aLine, QString aText)
    {
        // Set before anything else, since Error, Refuse and the data sources take their line
        // number from here.
        FLine = aLine;
        if (aText.size() > GraphLimits::MaxLineLength)
            Refuse(QStringLiteral("the line has %1 characters, more than the limit of %2")
                       .arg(aText.size())
                       .arg(GraphLimits::MaxLineLength));
        else
            ReadCommand(aText);
        return !FRefused;
    }

    void Finish()
    {
        // Each open_graph line only adds to the count; the commands after it go into the same
        // definition, which is why the user is told.
        if (FGraphs > 1)
            Note(0, QStringLiteral("the file opens %1 graphs; one window shows them all as one graph")
                        .arg(FGraphs));
    }

private:
    void ReadCommand(QString aText)
    {
        // This applies to the whole line, so a tab inside a quoted title or legend text becomes a
        // blank as well.
        aText.replace('\t', ' ');
        const QString line = aText.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            return;
        // Tested before the split at the first blank, because the character follows the "="
        // directly; 7 is the length of "escape=".
        if (line.startsWith(QLatin1String("escape="), Qt::CaseInsensitive))
            return ReadEscape(line.mid(7));
        const qsizetype blank = line.indexOf(' ');
        // Only the command word is put in lower case. The rest keeps its spelling, as it may hold
        // file names and texts.
        const QString command = (blank < 0 ? line : line.left(blank)).toLower();
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        if (command == "open_graph")
            return ExpectNothing(command, rest, [this] { ++FGraphs; });
        if (command == "no_legendbox")
            return ExpectNothing(command, rest, [this] { FResult.Definition.LegendBox = false; });
        if (command == "legend_columns")
            return ReadLegendColumns(rest);
        if (command == "x_axis")
            return ReadAxis(command, rest, FResult.Definition.XAxis);
        if (command == "y1_axis")
            return ReadAxis(command, rest, FResult.Definition.Y1Axis);
        // The cast to void lets the assignment and the return share one statement. A repeated
        // title or axis text replaces the earlier one.
        if (command == "title_1")
            return void(FResult.Definition.Title1 = Unquoted(rest));
        if (command == "title_2")
            return void(FResult.Definition.Title2 = Unquoted(rest));
        if (command == "x_text")
            return void(FResult.Definition.XText = Unquoted(rest));
        if (command == "y1_text")
            return void(FResult.Definition.Y1Text = Unquoted(rest));
        if (command == "legend")
            return ReadLegend(rest);
        if (command == "data")
            return ReadData(rest);
        if (command == "chart")
            return ReadChart(rest);
        if (command == "leaching" || command == "percentile" || command == "exposure")
            return ReadReportSource(command, rest);
        Error(
            QStringLiteral("unknown command \"%1\"; expected one of: %2").arg(command, Commands.join(", ")));
    }

    void Error(const QString &aText) { FResult.Messages.append({FFileName, FLine, aText, true}); }
    void Refuse(const QString &aText)
    {
        // The two flags mark the message as an error and as going beyond a limit; FRefused then
        // makes Read return false.
        FResult.Messages.append(
            {FFileName, FLine, aText + QStringLiteral("; the file is refused"), true, true});
        FRefused = true;
    }
    // A further series would go beyond the series limit.
    bool RefusedAnotherSeries()
    {
        // Asked before a source is appended, so the list can reach MaxSeries but not pass it.
        if (FResult.Definition.Sources.size() < GraphLimits::MaxSeries)
            return false;
        Refuse(QStringLiteral("more than the limit of %1 data, leaching, percentile and exposure lines")
                   .arg(GraphLimits::MaxSeries));
        return true;
    }
    void Note(int aLine, const QString &aText) { FResult.Messages.append({FFileName, aLine, aText, false}); }

    // Runs aApply only when nothing follows the command, so a faulty line leaves the definition as
    // it was.
    template <typename F> void ExpectNothing(const QString &aCommand, const QString &aRest, F aApply)
    {
        if (!aRest.isEmpty())
            return Error(QStringLiteral("expected nothing after \"%1\", found \"%2\"").arg(aCommand, aRest));
        aApply();
    }

    void ReadEscape(const QString &aRest)
    {
        if (aRest.size() != 1)
            return Error(QStringLiteral("expected one character after \"escape=\", found \"%1\"").arg(aRest));
        // Holds from the next line on, for titles, axis texts and legend entries alike, until
        // another "escape=" line changes it.
        FEscape = aRest[0];
    }

    void ReadLegendColumns(const QString &aRest)
    {
        bool ok = false;
        const int columns = aRest.toInt(&ok);
        if (!ok || columns < 1)
            return Error(
                QStringLiteral("expected a whole number of 1 or more after \"legend_columns\", found \"%1\"")
                    .arg(aRest));
        FResult.Definition.LegendColumns = columns;
    }

    void ReadAxis(const QString &aCommand, const QString &aRest, TAxisSettings &aAxis)
    {
        // At least start and end must be given, though either may be "!". In "x_axis 0 100 20" the
        // start is 0, the end 100 and the major division 20, while the minor divisions are left to
        // the data.
        const QStringList words = Words(aRest);
        if (words.size() < 2)
            return Error(QStringLiteral("expected \"%1 <start> <end> [<major division> [<minor divisions>]]\""
                                        " (a number or \"!\" each), found \"%2\"")
                             .arg(aCommand, aRest));
        std::optional<double> values[4];
        for (int i = 0; i < words.size(); ++i) {
            if (words[i] == "!")
                continue;
            bool ok = false;
            const double value = words[i].toDouble(&ok);
            if (!ok)
                return Error(QStringLiteral("expected a number or \"!\" as value %1 of \"%2\", found \"%3\"")
                                 .arg(i + 1)
                                 .arg(aCommand, words[i]));
            // Further words are accepted only as "!", which was skipped above. A fifth number must
            // stop here, before it would be written past the end of the four values.
            if (i >= 4)
                return Error(QStringLiteral("expected \"!\" after the fourth value of \"%1\", found \"%2\"")
                                 .arg(aCommand, words[i]));
            values[i] = value;
        }
        // Each minor division is drawn: their count is bounded like the major divisions'.
        if ((values[2] && *values[2] <= 0) ||
            (values[3] && !(*values[3] >= 0 && *values[3] <= GraphLimits::MaxMinorDivisions)))
            return Error(
                QStringLiteral("expected a positive major division and a minor division count from 0 "
                               "to %1 in \"%2\"")
                    .arg(GraphLimits::MaxMinorDivisions)
                    .arg(aCommand));
        // Assigned only when the whole line is valid, and as a whole: a second line for the same
        // axis also clears values that it leaves open.
        aAxis = {values[0], values[1], values[2], values[3]};
    }

    // Drops one pair of enclosing quotes and resolves escapes.
    QString Unquoted(const QString &aText) const
    {
        QString text = aText;
        // The length test keeps a lone quote from being taken as both the opening and the closing
        // one. Quotes that differ at the two ends stay in the text.
        if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
            text = text.mid(1, text.size() - 2);
        QString result;
        // The escape character is dropped and the next one taken literally: with "^", the text
        // "a^^b" becomes "a^b". At the very end there is nothing to escape, so it stays.
        for (qsizetype i = 0; i < text.size(); ++i)
            result += (text[i] == FEscape && i + 1 < text.size()) ? text[++i] : text[i];
        return result;
    }

    void ReadLegend(const QString &aRest)
    {
        // Entries are gathered here first, so a line with a fault in its last entry adds none of
        // them.
        QStringList entries;
        qsizetype i = 0;
        while (i < aRest.size()) {
            if (aRest[i].isSpace()) {
                ++i;
                continue;
            }
            const QChar quote = aRest[i];
            if (quote != '\'' && quote != '"')
                return Error(QStringLiteral("expected legend entries in single quotes, found \"%1\"")
                                 .arg(aRest.mid(i)));
            QString entry;
            bool closed = false;
            for (++i; i < aRest.size(); ++i) {
                // The escape is tested before the quote, so that an escaped quote becomes part of
                // the entry instead of ending it.
                if (aRest[i] == FEscape && i + 1 < aRest.size()) {
                    entry += aRest[++i];
                } else if (aRest[i] == quote) {
                    closed = true;
                    // Steps past the closing quote, so the outer loop goes on with the next entry;
                    // no blank is needed between two entries.
                    ++i;
                    break;
                } else {
                    entry += aRest[i];
                }
            }
            if (!closed)
                return Error(
                    QStringLiteral("expected a closing quote after the legend entry \"%1\"").arg(entry));
            entries.append(entry);
        }
        // Appended, not replaced: several legend lines together make up one list, matched to the
        // series by position.
        FResult.Definition.Legend.append(entries);
    }

    void ReadData(const QString &aRest)
    {
        const QStringList words = Words(aRest);
        const QString usage =
            QStringLiteral("\"data <file> <x expression> <y expression> [<column> <value>]...\"");
        // Three words plus pairs of column and value always make an odd number, so an even count
        // means an incomplete pair.
        if (words.size() < 3 || words.size() % 2 == 0)
            return Error(QStringLiteral("expected %1, found \"%2\"").arg(usage, aRest));
        if (RefusedAnotherSeries())
            return;
        TDataSource source;
        source.File = words[0];
        source.Line = FLine;
        // Each tuple holds the axis name for messages, the text to parse and the place for the
        // result, so x and y share the same handling.
        for (const auto &[axis, text, expression] :
             {std::tuple{"x", words[1], &source.X}, std::tuple{"y", words[2], &source.Y}}) {
            QString problem;
            bool exceedsLimit = false;
            const auto parsed = TColumnExpression::Parse(text, &problem, &exceedsLimit);
            // Tested before the plain failure, because an expression beyond a limit must refuse
            // the file and not merely skip the line.
            if (exceedsLimit)
                return Refuse(QStringLiteral("%1 expression: %2").arg(QLatin1String(axis), problem));
            if (!parsed)
                return Error(QStringLiteral("%1 expression: %2").arg(QLatin1String(axis), problem));
            *expression = *parsed;
        }
        for (int i = 3; i + 1 < words.size(); i += 2) {
            TRecordSelector selector;
            bool ok = false;
            // Columns count from 1. The data reader subtracts 1 without a further check, so
            // smaller numbers must not get through.
            selector.Column = words[i].toInt(&ok);
            if (!ok || selector.Column < 1)
                return Error(
                    QStringLiteral("expected a column number of 1 or more before \"%1\", found \"%2\"")
                        .arg(words[i + 1], words[i]));
            selector.Value = words[i + 1];
            // The pair "3 +10" selects records whose third column is at least 10, while "3 10"
            // compares the text. A value that begins with "+" cannot be matched as text.
            if (selector.Value.startsWith('+')) {
                selector.Minimum = selector.Value.mid(1).toDouble(&ok);
                if (!ok)
                    return Error(
                        QStringLiteral("expected a number after \"+\" in \"%1\"").arg(selector.Value));
                selector.AtLeast = true;
            }
            source.Selectors.append(selector);
        }
        // Reached only when both expressions and the selectors are valid, so an incomplete source
        // does not get into the definition.
        FResult.Definition.Sources.append(source);
    }

    void ReadChart(const QString &aRest)
    {
        const QString kind = aRest.toLower();
        if (kind == "lines")
            FResult.Definition.Chart = TChartKind::ckLines;
        else if (kind == "bars")
            FResult.Definition.Chart = TChartKind::ckBars;
        else if (kind == "stacked_bars")
            FResult.Definition.Chart = TChartKind::ckStackedBars;
        else
            Error(QStringLiteral(
                      "expected \"lines\", \"bars\" or \"stacked_bars\" after \"chart\", found \"%1\"")
                      .arg(aRest));
    }

    void ReadReportSource(const QString &aCommand, const QString &aRest)
    {
        const QStringList words = Words(aRest);
        TDataSource source;
        source.Line = FLine;
        // Stays empty for a percentile, which has no measure. That decides both the usage text and
        // whether two or three words are expected.
        QStringList measures;
        if (aCommand == "leaching") {
            source.Kind = TSourceKind::skLeaching;
            measures = {"water", "mass", "concentration"};
        } else if (aCommand == "exposure") {
            source.Kind = TSourceKind::skExposure;
            measures = {"content", "porewater"};
        } else {
            source.Kind = TSourceKind::skPercentile;
        }
        const QString usage =
            measures.isEmpty()
                ? QStringLiteral("\"%1 <file> <substance code>\"").arg(aCommand)
                : QStringLiteral("\"%1 <file> <substance code> %2\"").arg(aCommand, measures.join('|'));
        if (words.size() != (measures.isEmpty() ? 2 : 3))
            return Error(QStringLiteral("expected %1, found \"%2\"").arg(usage, aRest));
        if (RefusedAnotherSeries())
            return;
        source.File = words[0];
        source.Compound = words[1];
        if (!measures.isEmpty()) {
            // Put in lower case because the data reader compares the measure with lower-case
            // names, case included.
            source.Measure = words[2].toLower();
            if (!measures.contains(source.Measure))
                return Error(QStringLiteral("expected %1, found \"%2\"").arg(usage, aRest));
        }
        FResult.Definition.Sources.append(source);
    }

    TParsedGraphFile &FResult;
    QString FFileName;
    int FLine = 0;
    int FGraphs = 0;
    QChar FEscape = '^';
    bool FRefused = false;
};

} // namespace

QString TGraphMessage::Formatted() const
{
    if (Line > 0)
        return QStringLiteral("%1, line %2: %3").arg(File).arg(Line).arg(Text);
    return QStringLiteral("%1: %2").arg(File, Text);
}

bool ExceedsLimit(const QList<TGraphMessage> &aMessages)
{
    return std::any_of(aMessages.begin(), aMessages.end(),
                       [](const TGraphMessage &m) { return m.ExceedsLimit; });
}

TParsedGraphFile ParseGraphText(const QString &aText, const QString &aFileName)
{
    TParsedGraphFile result;
    result.Definition.SourceFile = aFileName;
    TLineReader reader(result, aFileName);
    QString text = aText;
    // The pairs must go first: replacing single "\r" characters before them would turn each "\r\n"
    // into two line ends and throw off the reported line numbers.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    const QStringList lines = text.split('\n');
    // Lines are numbered from 1. After a refusal the result is returned as it stands, without the
    // closing checks, so the refusal is the last message.
    for (int i = 0; i < lines.size(); ++i)
        if (!reader.Read(i + 1, lines[i]))
            return result;
    reader.Finish();
    // Also true when data lines were present but each had an error; this message then follows
    // theirs.
    if (result.Definition.Sources.isEmpty())
        result.Messages.append({aFileName, 0,
                                QStringLiteral("the file asks for no data (no \"data\", \"leaching\", "
                                               "\"percentile\" or \"exposure\" line); the graph is empty"),
                                true});
    return result;
}

namespace
{

// Gives a definition that holds only the file name, with one message explaining why. The flag
// separates a file that is too large from one that cannot be opened.
TParsedGraphFile UnreadFile(const QString &aPath, const QString &aText, bool aExceedsLimit)
{
    TParsedGraphFile result;
    result.Definition.SourceFile = aPath;
    result.Messages.append({aPath, 0, aText, true, aExceedsLimit});
    return result;
}

} // namespace

TParsedGraphFile ParseGraphFile(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return UnreadFile(aPath,
                          QStringLiteral("cannot read the file (%1); check the name and the folder")
                              .arg(file.errorString()),
                          false);
    // Read through the limit only, so that neither a huge file nor a device costs more.
    const QByteArray bytes = file.read(GraphLimits::MaxGraphFileBytes + 1);
    // The one byte read beyond the limit shows that the file is too large; a file of exactly the
    // limit is still parsed.
    if (bytes.size() > GraphLimits::MaxGraphFileBytes)
        return UnreadFile(aPath,
                          QStringLiteral("the file is larger than the limit of %1 bytes; the file is refused")
                              .arg(GraphLimits::MaxGraphFileBytes),
                          true);
    // Latin-1 turns each byte into one character, so the decoding cannot fail and the line length
    // limit counts bytes.
    return ParseGraphText(QString::fromLatin1(bytes), aPath);
}
