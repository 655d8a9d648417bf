/*
 * Cuts named blocks out of a run's summary file and builds the run report page from three of them.
 * The lines are read into one list and each block is searched from its top, so the report keeps
 * its own order whatever the order in the file. A block that isn't there gives no lines, while one
 * that starts and never ends raises ETraxoError. RunReport only builds the page in memory;
 * ShowReport also saves and opens it.
 */
#include "ReportBlocks.h"

#include "Exceptions.h"
#include "GridwayReport.h"
#include "InputFile.h"
#include "LineParse.h"
#include "RunOutcome.h"
#include "TextFiles.h"
#include "UserInteraction.h"
#include "VersionInfo.h"

namespace
{

// Compares only the leading words, so a line with further words still matches: "* VADOS REPORT:
// Soil extra" passes for the block "Soil".
bool WordsAre(const TLineParse &aParse, const QStringList &aWords)
{
    // Tested first, so the loop asks only for words the line has.
    if (aParse.Count() < aWords.size())
        return false;
    for (int i = 0; i < aWords.size(); ++i)
        if (aParse.GetWord(i) != aWords[i])
            return false;
    return true;
}

} // namespace

TLineParse ReportLineParse()
{
    TLineParse parse;
    parse.SetSeparators(QStringLiteral(" "));
    parse.SetQuoteChar(QStringLiteral("'"));
    return parse;
}

bool IsReportBlockStart(const TLineParse &aParse, const QString &aBlockName)
{
    return WordsAre(aParse,
                    {QStringLiteral("*"), QStringLiteral("VADOS"), QStringLiteral("REPORT:"), aBlockName});
}

bool IsReportBlockEnd(const TLineParse &aParse, const QString &aBlockName)
{
    return WordsAre(aParse, {QStringLiteral("*"), QStringLiteral("End"), QStringLiteral("of"),
                             QStringLiteral("VADOS"), QStringLiteral("REPORT:"), aBlockName});
}

qsizetype FindReportBlockStart(const QStringList &aLines, const QString &aBlockName, qsizetype aFrom)
{
    TLineParse parse = ReportLineParse();
    for (qsizetype at = aFrom; at < aLines.size(); ++at) {
        parse.SetLine(aLines[at]);
        if (IsReportBlockStart(parse, aBlockName))
            return at;
    }
    return aLines.size();
}

QString UnexpectedEndOfFileMessage(const QString &aUnit, const QString &aRoutine, const QString &aPath)
{
    return QStringLiteral("%1.%2 : Unexpected end of file in file %3").arg(aUnit, aRoutine, aPath);
}

// Only the end line of the same name closes the block; marks of other blocks in between are copied
// as plain text. With the start at index 10 and the end at 14, five lines come back.
QStringList ReportBlock(const QStringList &aLines, const QString &aBlockName, const QString &aPath)
{
    qsizetype at = FindReportBlockStart(aLines, aBlockName);
    if (at == aLines.size())
        return {};
    TLineParse parse = ReportLineParse();
    QStringList block{aLines[at]};
    // Steps past the start line, which is already in the block.
    for (++at; at < aLines.size(); ++at) {
        block << aLines[at];
        parse.SetLine(aLines[at]);
        if (IsReportBlockEnd(parse, aBlockName))
            return block;
    }
    throw ETraxoError(
        UnexpectedEndOfFileMessage(QStringLiteral("Report_Unit"), QStringLiteral("ShowReport"), aPath));
}

QStringList RunReportLines(const QString &aSumPath)
{
    // Must come before the blocks are fetched: ReportBlock is silent about a missing block, so a
    // file without report would otherwise give a nearly empty page.
    if (!SummaryHasReport(aSumPath))
        throw ETraxoError(QStringLiteral("Internal error: run is not a TRAXO run."));
    const QStringList lines = ReadTextLines(aSumPath, QStringLiteral("Report_Unit.ShowReport"));
    // The separators are added regardless of what the blocks hold; without a "Leaching" block two
    // empty lines stand between the other two.
    return ReportBlock(lines, QStringLiteral("Header"), aSumPath) + QStringList{QString()} +
           ReportBlock(lines, QStringLiteral("Leaching"), aSumPath) + QStringList{QString()} +
           ReportBlock(lines, QStringLiteral("Soil"), aSumPath);
}

QStringList RunReportOverrideLines(const QStringList &aOverrides)
{
    if (aOverrides.isEmpty())
        return {};
    // The leading empty string sets the heading apart from the last block. Two overrides give four
    // lines.
    QStringList lines{QString(),
                      QStringLiteral("* Overrides of this run (its input file used these values instead "
                                     "of the substance library's and the application scheme's):")};
    for (const QString &text : aOverrides)
        lines << QStringLiteral("*   ") + text;
    return lines;
}

TGridwayReport RunReport(const QString &aSumPath, const QStringList &aOverrides)
{
    const QStringList lines = RunReportLines(aSumPath) + RunReportOverrideLines(aOverrides);
    TGridwayReport report(QStringLiteral("TRAXOVADOS_TraxoReport"),
                          QStringLiteral("%1 Traxo Report")
                              .arg(ProgramVersionWithDateText(QLatin1String(TInputFile::ApplicationTitle))));
    for (const QString &line : lines)
        report.AddBodyText(line);
    return report;
}

TReportPage ShowReport(const QString &aSumPath, const QStringList &aOverrides)
{
    // Lives until the function is left, by return or by exception, so it spans reading, building
    // and opening.
    TBusyCursor busy;
    TGridwayReport report = RunReport(aSumPath, aOverrides);
    return report.SaveAndOpen();
}
