#pragma once
// What the soil exposure wizard accepts as a transfer file, shared by the
// dialog's "Add files..." and the command line: a complete read whose
// application table holds NrApp lines.

#include <QString>

class TReadTervasTransferFile;

// Reads aFile; raises the reader's exception, or
// "Inconsistency in tvf file <path>, NrApp <> count of table Applications".
void ReadTervasFileForWizard(TReadTervasTransferFile &aFile);

// The rejection shown for a file: "This is not a valid Tervas transfer file.",
// the error and, when there is one, the line being read.
QString TervasRejectionMessage(const QString &aError, const QString &aParsedLine);

// One line describing a file that read: zone, end point, crop, soil, substances, applications.
QString TervasFileSummary(const TReadTervasTransferFile &aFile);
