#pragma once
// Which page the relative-diffusion and lower-boundary views bring to the
// front, and which tables each page edits. Codes are compared upper-cased.

#include <QString>
#include <QStringList>

// The models of the relative-diffusion view in page order, as upper-cased TORTNAMECODE, and their tables.
const QStringList &TortuosityPageCodes();
const QStringList &TortuosityTables();
// The page of the code; -1 when no page has it.
int TortuosityPageOf(const QString &aTortNameCode);

// The lower-boundary options in page order, as upper-cased LBONAMECODE.
const QStringList &LowerBoundaryPageCodes();
int LowerBoundaryPageOf(const QString &aLboNameCode);
// The tables a lower-boundary page edits (none for the options without inputs).
QStringList LowerBoundaryPageTables(int aPage);
// All seven lower-boundary tables of a location.
const QStringList &LowerBoundaryTables();
