/*
 * Writes substances and formation fractions as comma-separated text and hands each file to the
 * library's import. The Lines functions build the text, and the Import functions pass it to
 * ImportFile with the number of rows they expect to be taken. Separator, decimal point and quote
 * character are named again in each import call, so they must stay in step with the text built
 * here.
 */
#include "SoilExposureLibraryFiles.h"

#include "Exceptions.h"
#include "KEMOInterface.h"
#include "SoilExposureRunGenerator.h"
#include "TempFiles.h"
#include "TextFiles.h"

#include <QFile>
#include <QLocale>

#include <functional>

namespace
{

// Gives the shortest digits that read back as the same double, with a point as decimal sign
// whatever the system's locale, as the import calls expect. Small values may come out with an
// exponent: 0.00001 becomes "1e-05".
QString Number(double aValue)
{
    return QString::number(aValue, 'g', QLocale::FloatingPointShortest);
}

// The properties the transfer file does not give, the same for every substance.
const QList<QPair<QString, QString>> &FixedProperties()
{
    static const QList<QPair<QString, QString>> properties = {
        {"PreVapRef", "0.00000001"},
        {"TemRefVap", "20"},
        {"MolEntVap", "95"},
        {"SlbWatRef", "0.1"},
        {"TemRefSlb", "20"},
        {"MolEntSlb", "27"},
        {"MolEntSor", "0"},
        {"TemRefSor", "20"},
        {"ConLiqRef", "1"},
        {"ExpFre", "0.9"},
        {"FacSorNeqEql", "0"},
        {"CofDesRat", "0"},
        {"OptCofFreCode", "3"},
        {"TemRefTra", "20"},
        {"OptCntLiqTraRef", "Yes"},
        {"ExpLiqTra", "0.7"},
        {"CntLiqTraRef", "1"},
        {"OptDT50", "1"},
        {"FacUpt", "0"},
        {"FacWasCrp", "100"},
        {"DT50DspCrp", "10"},
        {"OptDspCrp", "1"},
        {"CofDifAirRef", "0.43"},
        {"CofDifWatRef", "0.000043"},
        {"TemRefDif", "20"},
    };
    return properties;
}

// Writes the lines to a fresh temporary path, imports them and removes the file on every path out.
void ImportFile(const QStringList &aLines, int aExpected, const std::function<int(const QString &)> &aImport)
{
    const QString path = GetTmpFilePath(QStringLiteral(".csv"));
    // The destructor removes the file on a normal return and on an exception alike. The object
    // exists before the file is written, so a file left by a failed write is removed as well.
    struct TRemove {
        QString Path;
        ~TRemove() { QFile::remove(Path); }
    } remove{path};
    WriteNewTextLines(path, aLines, QLatin1String(TSoilExposureRunGenerator::FinishWhere));
    // The import returns a count. A partly taken file is an error too: 2 of 3 formations raises
    // it.
    if (aImport(path) != aExpected)
        throw ETraxoError(QStringLiteral("KEMO ERROR: Could not load file \"%1\"").arg(path));
}

} // namespace

QStringList LibrarySubstanceLines(const TLibrarySubstance &aSubstance)
{
    QStringList header = {"SubstanceCode", "Name", "MolMass", "DT50Ref", "MolEntTra", "KomEql"};
    // The name is put in the quote character that the import is given, while the code is written
    // bare.
    QStringList values = {aSubstance.Code,
                          QStringLiteral("\"Tervas substance %1\"").arg(aSubstance.Code),
                          Number(aSubstance.MolMass),
                          Number(aSubstance.DT50Ref),
                          Number(aSubstance.MolEntTra),
                          Number(aSubstance.KomEql)};
    // Header and value are appended in the same pass, which keeps the two lines in step. A
    // property added to the fixed list needs no change here.
    for (const auto &[name, value] : FixedProperties()) {
        header << name;
        values << value;
    }
    return {header.join(QLatin1Char(',')), values.join(QLatin1Char(','))};
}

QStringList LibraryFormationLines(const QList<TLibraryFormation> &aFormations)
{
    QStringList lines = {QStringLiteral("PARENTCODE,METABOLITECODE,COMPARTMENTID,FRAPRTDAU")};
    // The compartment is always 1. A parent P1 that forms M1 with fraction 0.25 gives
    // "P1,M1,1,0.25".
    for (const TLibraryFormation &formation : aFormations)
        lines << QStringLiteral("%1,%2,1,%3")
                     .arg(formation.ParentCode, formation.MetaboliteCode, Number(formation.FraPrtDau));
    return lines;
}

void ImportLibrarySubstance(TKEMOInterface &aKEMO, const TLibrarySubstance &aSubstance)
{
    ImportFile(LibrarySubstanceLines(aSubstance), 1, [&](const QString &aPath) {
        return aKEMO.ImportSubstances(aPath, QStringLiteral(","), QStringLiteral("."), QStringLiteral("\""),
                                      false, true);
    });
}

void ImportLibraryFormations(TKEMOInterface &aKEMO, const QList<TLibraryFormation> &aFormations)
{
    // The header is not counted, so the expected number is that of the formations alone.
    ImportFile(LibraryFormationLines(aFormations), static_cast<int>(aFormations.size()),
               [&](const QString &aPath) {
                   return aKEMO.ImportMetabolites(aPath, QStringLiteral(","), QStringLiteral("."),
                                                  QStringLiteral("\""), false);
               });
}
