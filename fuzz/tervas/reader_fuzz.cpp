// libFuzzer target: any bytes given to the transfer-file reader must end in
// values or an ETraxoError, never in a crash, a sanitizer report or a hang.
#include "TervasTransferFile.h"

#include "Exceptions.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Decoded and split as the file reader does: Latin-1, CR LF, LF or a lone CR.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TReadTervasTransferFile reader(QStringLiteral("fuzz.tvf"));
    try {
        reader.ReadLines(text.split(lineEnd));
    } catch (const ETraxoError &) {
        return 0;
    }
    // A file that read: every getter within its count must answer.
    for (int i = 0; i < reader.MetabsCount(); ++i) {
        reader.GetMetabs(i);
        reader.GetMolMasMetabs(i);
        reader.GetDT50RefMetabs(i);
        reader.GetMolEntTraMetabs(i);
        reader.GetKomEqlMetabs(i);
        reader.GetSubstanceNameByCode(reader.GetMetabs(i));
    }
    for (int i = 0; i < reader.MolarFormationFractionsCount(); ++i)
        reader.GetMolarFormationFractions(i);
    for (int i = 0; i < reader.ApplicationsCount(); ++i)
        reader.GetApplications(i);
    for (int i = 0; i < reader.SubstanceTranslationList().size(); ++i)
        reader.GetSubstanceNameByIndex(i);
    return 0;
}
