#pragma once
// The report blocks the kernel writes at the end of a summary file: a block runs from the line
// "* VADOS REPORT: <name>" to "* End of VADOS REPORT: <name>" (words split at blanks, a single quote
// enclosing a word with blanks, compared exactly), and the run report made of the three text blocks.

#include "GridwayReport.h"

#include <QString>
#include <QStringList>

class TLineParse;

// The parser the block lines are read with: blanks between words, ' as quote.
TLineParse ReportLineParse();
bool IsReportBlockStart(const TLineParse &aParse, const QString &aBlockName);
bool IsReportBlockEnd(const TLineParse &aParse, const QString &aBlockName);

// The index of the start line of block aBlockName in aLines, from aFrom on; aLines.size() when there is
// none.
qsizetype FindReportBlockStart(const QStringList &aLines, const QString &aBlockName, qsizetype aFrom = 0);

// The message of a file that ends inside a block: "<aUnit>.<aRoutine> : Unexpected end of file in
// file <aPath>".
QString UnexpectedEndOfFileMessage(const QString &aUnit, const QString &aRoutine, const QString &aPath);

// The block aBlockName of aLines with its start and end lines; empty when its start line is missing.
// Raises ETraxoError with UnexpectedEndOfFileMessage when the lines end inside it.
QStringList ReportBlock(const QStringList &aLines, const QString &aBlockName, const QString &aPath);

// The run report's lines from a summary file: "Header", an empty line, "Leaching", an empty line,
// "Soil". Raises "Internal error: run is not a TRAXO run." when the file has no report block.
QStringList RunReportLines(const QString &aSumPath);

// The lines that follow the report blocks of a run with overrides (RunOverrideTexts): a heading and
// one indented line each; nothing without overrides.
QStringList RunReportOverrideLines(const QStringList &aOverrides);

// The run report's page "TRAXOVADOS_TraxoReport", titled with the program's version text (needs the
// version information), not yet saved; the run's overrides, when it has any, after the blocks.
TGridwayReport RunReport(const QString &aSumPath, const QStringList &aOverrides = {});
// What the "Report of this run only" choice does: the page written and opened in the browser, under
// the busy cursor; when no browser could be started, the page is for the program's own viewer.
TReportPage ShowReport(const QString &aSumPath, const QStringList &aOverrides = {});
