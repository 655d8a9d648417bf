/*
 * Adds the wizard's count check to a plain read and turns the outcome into text, either a
 * rejection or a one-line summary. The summary needs a file that has already been read.
 */
#include "TervasFileCheck.h"

#include "Exceptions.h"
#include "TervasTransferFile.h"

void ReadTervasFileForWizard(TReadTervasTransferFile &aFile)
{
    aFile.Read();
    // Only a negative NrApp can get here with a shorter table: the reader takes NrApp lines otherwise.
    if (aFile.ApplicationsCount() != aFile.NrApp())
        throw ETraxoError(QStringLiteral("Inconsistency in tvf file %1, NrApp <> count of table Applications")
                              .arg(aFile.FilePath()));
}

QString TervasRejectionMessage(const QString &aError, const QString &aParsedLine)
{
    QString message = QStringLiteral("This is not a valid Tervas transfer file.\r\rError=\"%1\"").arg(aError);
    // A wrong NrApp is found after a complete read, when ParsedLine() is already empty, so that
    // rejection carries no Line part.
    if (!aParsedLine.isEmpty())
        message += QStringLiteral("\r\rLine=\"%1\"").arg(aParsedLine);
    return message;
}

QString TervasFileSummary(const TReadTervasTransferFile &aFile)
{
    // Each arg call fills the lowest-numbered markers left, so the calls must keep the order of
    // the text.
    return QStringLiteral("zone %1, end point %2, location %3, crop %4, soil %5, substance %6 (%7) with %8 "
                          "metabolite(s) and %9 formation(s), %10 application(s) %11")
        .arg(aFile.RegZone(), aFile.TypeOfEP(), aFile.Location())
        .arg(aFile.TERVASCropNr())
        .arg(aFile.SoilTypeID(), aFile.SubstanceAss(), aFile.GetSubstanceNameByCode(aFile.SubstanceAss()))
        .arg(aFile.MetabsCount())
        .arg(aFile.MolarFormationFractionsCount())
        .arg(aFile.ApplicationsCount())
        .arg(aFile.OptApp());
}
