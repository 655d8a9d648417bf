/*
 * Turns the lines of a transfer file into checked values by walking them once, in a fixed order.
 * Blank and comment lines are dropped first; then each read step moves to the next line, splits it
 * into words and checks key, unit and range before storing anything. The names block comes before
 * the other metabolite data because it sets the list of present metabolites and the number of
 * slots that the later blocks rely on. Two blocks end by running into the next parent value, which
 * is then taken from the current line without advancing. A failure while parsing empties the
 * object except for the offending line.
 */
#include "TervasTransferFile.h"

#include "Exceptions.h"
#include "SpecialStrUtils.h"
#include "TextFiles.h"

#include <cmath>

namespace
{

// Compared as text, before any conversion: "-99.0" does not count as absent and goes on to the
// number and range checks.
const QString Absent = QStringLiteral("-99");

[[noreturn]] void Raise(const QString &aMessage)
{
    throw ETraxoError(aMessage);
}

// The code list's own complaint when a block holds more values than present metabolites.
[[noreturn]] void RaiseListIndex(int aIndex)
{
    Raise(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

// Expects trimmed text, so an indented comment is recognised too. An asterisk further along the
// line has no effect.
bool IsDataLine(const QString &aTrimmed)
{
    return !aTrimmed.isEmpty() && !aTrimmed.startsWith(QLatin1Char('*'));
}

// Each getter passes its own GUID, which tells the lists apart when an index is wrong.
template <class TItem> TItem ItemAt(const QList<TItem> &aList, int aIndex, const char *aGuid)
{
    if (aIndex < 0 || aIndex >= aList.size())
        RaiseInternalError(QLatin1String(aGuid));
    return aList.at(aIndex);
}

double ItemAt(const TDoubleList &aList, int aIndex, const char *aGuid)
{
    if (aIndex < 0 || aIndex >= aList.Count())
        RaiseInternalError(QLatin1String(aGuid));
    return aList.Items(aIndex);
}

} // namespace

TReadTervasTransferFile::TReadTervasTransferFile(const QString &aFilePath) : FFilePath(aFilePath)
{
    if (IsBlankStr(aFilePath))
        Raise(QStringLiteral("File name cannot be empty"));
    // Set once for the life of the object: Clear does not touch FParse, and NextLine only gives it
    // a new line.
    FParse.SetSeparators(QStringLiteral(" \t"));
}

// The blocks append to their lists, so a second read would add to the first one's values without
// this. The path stays.
void TReadTervasTransferFile::Clear()
{
    FParsedLine.clear();
    FRegZone.clear();
    FTypeOfEP.clear();
    FLocation.clear();
    FSubstanceAss.clear();
    FfRef = 0;
    FTERVASCropNr = 0;
    FSoilTypeID.clear();
    FCntOmSca = FpHInp = FPrc = FTemp = 0;
    FMetabs.clear();
    FMolMas = FDT50Ref = FMolEntTra = FKomEql = 0;
    FMolMasMetabs.Clear();
    FDT50RefMetabs.Clear();
    FMolEntTraMetabs.Clear();
    FKomEqlMetabs.Clear();
    FMolarFormationFractions.clear();
    FZEADTop = FZEADBot = 0;
    FDelTimEvt = FIntPostApp = 0;
    FOptApp.clear();
    FZApp = 0;
    FNrApp = 0;
    FApplications.clear();
    FSubstanceTranslationList.clear();
    FLines.clear();
    FNextLine = 0;
    FSlotCount = 0;
}

void TReadTervasTransferFile::Read()
{
    // The lines are loaded before ReadLines clears anything, so an exception from ReadTextLines
    // leaves the values of an earlier read in place.
    ReadLines(ReadTextLines(FFilePath, QStringLiteral("%1.Read").arg(QLatin1String(ClassName))));
}

void TReadTervasTransferFile::ReadLines(const QStringList &aLines)
{
    Clear();
    for (const QString &line : aLines) {
        const QString trimmed = line.trimmed();
        if (IsDataLine(trimmed))
            FLines.append(trimmed);
    }
    try {
        ReadAll();
    } catch (...) {
        // Only the offending line outlives a failed read.
        const QString parsed = FParsedLine;
        // Clear empties FParsedLine as well, hence the copy taken before and put back after.
        Clear();
        FParsedLine = parsed;
        throw;
    }
    FLines.clear();
}

// The order of the statements is the file format: each call consumes the next line or block, so
// moving or adding one shifts everything behind it.
void TReadTervasTransferFile::ReadAll()
{
    FRegZone = ReadTextFromList(QStringLiteral("RegZone"),
                                {QStringLiteral("North"), QStringLiteral("Centre"), QStringLiteral("South")});
    FTypeOfEP =
        ReadTextFromList(QStringLiteral("TypeOfEP"), {QStringLiteral("TotSol"), QStringLiteral("PoreWat")});
    FLocation = ReadText(QStringLiteral("Location"));
    FSubstanceAss = ReadTextFromList(QStringLiteral("SubstanceAss"),
                                     {QStringLiteral("P"), QStringLiteral("M1A"), QStringLiteral("M1B"),
                                      QStringLiteral("M1C"), QStringLiteral("M1D"), QStringLiteral("M2A"),
                                      QStringLiteral("M2B"), QStringLiteral("M2C"), QStringLiteral("M2D")});
    FfRef = ReadReal(QStringLiteral("fRef"), QStringLiteral("(-)"), 0, 1);
    FTERVASCropNr = ReadInteger(QStringLiteral("TERVASCropNr"));
    FSoilTypeID =
        ReadTextFromList(QStringLiteral("SoilTypeID"),
                         {QStringLiteral("Coarse"), QStringLiteral("Medium"), QStringLiteral("MediumFine"),
                          QStringLiteral("Fine"), QStringLiteral("VeryFine"), QStringLiteral("Organic")});
    FCntOmSca = ReadReal(QStringLiteral("CntOmSca"), QStringLiteral("(kg.kg-1)"), 0.001, 99.9);
    FpHInp = ReadReal(QStringLiteral("pHInp"), QStringLiteral("(-)"), 1, 13);
    FPrc = ReadReal(QStringLiteral("Prc"), QStringLiteral("(mm)"), 30, 2000);
    FTemp = ReadReal(QStringLiteral("Temp"), QStringLiteral("(C)"), 0, 30);

    ReadNamesBlock();
    // The names block stopped on the molar-mass line of the parent.
    FMolMas = CurrentReal(QStringLiteral("MolMas_P"), QStringLiteral("(g.mol-1)"), 10, 1000);
    // Needs FMetabs and FSlotCount from the names block, as do the three metabolite blocks below.
    ReadMetaboliteBlock(FMolMasMetabs, 10, 1000);
    ReadFormationBlock();
    // The formation block stopped on the DT50 line of the parent.
    FDT50Ref = CurrentReal(QStringLiteral("DT50Ref_P"), QStringLiteral("(d)"), 1, 1000000);
    ReadMetaboliteBlock(FDT50RefMetabs, 1, 1000000);
    // Read with its own advance, unlike the two parent values above: a metabolite block consumes
    // exactly its slots and never runs into the following line.
    FMolEntTra = ReadReal(QStringLiteral("MolEntTra_P"), QStringLiteral("(kJ.mol-1)"), 1, 1000000);
    ReadMetaboliteBlock(FMolEntTraMetabs, 1, 1000000);
    FKomEql = ReadReal(QStringLiteral("KomEql_P"), QStringLiteral("(L.kg-1)"), 0, 100000);
    ReadMetaboliteBlock(FKomEqlMetabs, 0, 100000);

    FZEADTop = ReadReal(QStringLiteral("ZEADTop"), QStringLiteral("(m)"), 0, 1);
    FZEADBot = ReadReal(QStringLiteral("ZEADBot"), QStringLiteral("(m)"), 0, 1);
    FDelTimEvt = ReadIntegerWithUnit(QStringLiteral("DelTimEvt"), QStringLiteral("(a)"));
    FIntPostApp = ReadIntegerWithUnit(QStringLiteral("IntPostApp"), QStringLiteral("(d)"));
    FOptApp = ReadTextFromList(QStringLiteral("OptApp"),
                               {QStringLiteral("AppSolSur"), QStringLiteral("AppCrpUsr"),
                                QStringLiteral("AppSolInj"), QStringLiteral("AppSolTil")});
    FZApp = ReadReal(QStringLiteral("ZApp"), QStringLiteral("(m)"), 0, 0.5);
    FNrApp = ReadIntegerWithUnit(QStringLiteral("NrApp"), QStringLiteral("(-)"));
    // Only checks that the heading line is there; the returned word is always a spelling of
    // "table" and is not kept.
    ReadTextFromList(QStringLiteral("Applications"), {QStringLiteral("table")});
    ReadApplications();

    // The counts concern the file as a whole, so an error from CheckCounts leaves ParsedLine()
    // empty instead of blaming the last line.
    FParsedLine.clear();
    CheckCounts();
}

void TReadTervasTransferFile::NextLine()
{
    // At this point FParsedLine still holds the last line that was read, and that is what the user
    // gets to see when the file ends too early.
    if (FNextLine >= FLines.size())
        Raise(QStringLiteral("Reading beyond end of file for file \"%1\"").arg(FFilePath));
    FParsedLine = FLines.at(FNextLine++);
    FParse.SetLine(FParsedLine);
}

// A minimum only: extra words at the end of a line are ignored. Callers check this before they ask
// for a word by index.
void TReadTervasTransferFile::NeedWords(int aCount) const
{
    if (FParse.Count() < aCount)
        Raise(QStringLiteral("Error: Illegal number of items, expecting >= %1, found %2")
                  .arg(aCount)
                  .arg(FParse.Count()));
}

// Words count from 0: in "0.5 fRef (-)" the value is word 0, the key word 1 and the unit word 2.
void TReadTervasTransferFile::CheckWord(int aIndex, const QString &aExpected) const
{
    const QString found = FParse.GetWord(aIndex);
    if (found.compare(aExpected, Qt::CaseInsensitive) != 0)
        Raise(QStringLiteral("Illegal format, expecting \"%1\" found \"%2\"").arg(aExpected, found));
}

// Uses the C locale whatever the system setting, so "0.5" and "5e-1" convert and "0,5" does not.
// Bad numbers raise EConvertError, not the ETraxoError that Raise throws.
double TReadTervasTransferFile::Number(const QString &aWord) const
{
    bool ok = false;
    const double value = aWord.toDouble(&ok);
    // "nan" would slip through every range check, "inf" is no quantity either.
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(aWord));
    return value;
}

// The whole word must be a decimal integer that fits an int; "3.0" and overflowing values raise.
int TReadTervasTransferFile::Integer(const QString &aWord) const
{
    bool ok = false;
    const int value = aWord.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(aWord));
    return value;
}

// Both limits are allowed: for Prc, 30 and 2000 pass and 29.9 raises. The key is passed as UTF-8
// because that is what %s in asprintf expects.
void TReadTervasTransferFile::CheckRange(double aValue, const QString &aKey, double aLow, double aHigh) const
{
    if (aValue < aLow || aValue > aHigh)
        Raise(QString::asprintf("Illegal value (%g) for key=%s exceeds valid range (%g, %g)", aValue,
                                aKey.toUtf8().constData(), aLow, aHigh));
}

// Matching ignores case, but the word is returned as the file spells it: "north" is accepted for
// RegZone and stays "north". Code that compares these values has to allow for that.
QString TReadTervasTransferFile::ReadTextFromList(const QString &aKey, const QStringList &aAllowed)
{
    NextLine();
    NeedWords(2);
    CheckWord(1, aKey);
    const QString value = FParse.GetWord(0);
    if (!aAllowed.contains(value, Qt::CaseInsensitive))
        Raise(QStringLiteral("Illegal value (%1) for key=%2 not in allowed strings").arg(value, aKey));
    return value;
}

// Takes a single word. In a value of two words separated by a blank, the second would land in the
// key's place and CheckWord would raise.
QString TReadTervasTransferFile::ReadText(const QString &aKey)
{
    NextLine();
    NeedWords(2);
    CheckWord(1, aKey);
    return FParse.GetWord(0);
}

double TReadTervasTransferFile::ReadReal(const QString &aKey, const QString &aUnit, double aLow, double aHigh)
{
    NextLine();
    return CurrentReal(aKey, aUnit, aLow, aHigh);
}

// Works on the line already split in FParse and does not advance. That lets ReadAll take the
// parent value on which the names or the formation block stopped; calling ReadReal there would
// skip it.
double TReadTervasTransferFile::CurrentReal(const QString &aKey, const QString &aUnit, double aLow,
                                            double aHigh)
{
    NeedWords(3);
    CheckWord(1, aKey);
    CheckWord(2, aUnit);
    const double value = Number(FParse.GetWord(0));
    CheckRange(value, aKey, aLow, aHigh);
    return value;
}

int TReadTervasTransferFile::ReadInteger(const QString &aKey)
{
    NextLine();
    NeedWords(2);
    CheckWord(1, aKey);
    return Integer(FParse.GetWord(0));
}

int TReadTervasTransferFile::ReadIntegerWithUnit(const QString &aKey, const QString &aUnit)
{
    NextLine();
    NeedWords(3);
    CheckWord(1, aKey);
    CheckWord(2, aUnit);
    return Integer(FParse.GetWord(0));
}

// Splits with a parser of its own, because giving the key to FParse would lose the current line,
// from which the caller still takes the name.
QStringList TReadTervasTransferFile::KeyParts() const
{
    TLineParse parse;
    parse.SetSeparators(QStringLiteral("_"));
    parse.SetLine(FParse.GetWord(1));
    QStringList parts;
    for (int i = 0; i < parse.Count(); ++i)
        parts.append(parse.GetWord(i));
    return parts;
}

// Reads "name key_code" lines until the MolMas line, since the file does not state their number.
// The first line is the parent and must have a name; each further line is a metabolite slot,
// present or not. Example: P, M1A, M1B with -99 and M1C give FMetabs = M1A, M1C and FSlotCount =
// 3.
void TReadTervasTransferFile::ReadNamesBlock()
{
    int blockLines = 0;
    for (;;) {
        NextLine();
        NeedWords(2);
        // Tested first so that the molar-mass line is not counted as a name. This match is
        // case-sensitive, unlike the key checks in CheckWord.
        if (FParse.GetWord(1).section(QLatin1Char('_'), 0, 0) == QLatin1String("MolMas"))
            break;
        const QStringList parts = KeyParts();
        const QString name = FParse.GetWord(0);
        const bool isParent = blockLines == 0;
        // Counted before the absent test, because later blocks still have a line for an absent
        // metabolite.
        ++blockLines;
        if (isParent && name == Absent)
            Raise(QStringLiteral("Error: Illegal value for first word (%1)").arg(name));
        if (name == Absent)
            continue;
        if (parts.size() != 2)
            Raise(
                QStringLiteral("Error: Illegal number of items, expecting <> 2, found %1").arg(parts.size()));
        // The parent is always pair 0, so the metabolite at index i of FMetabs is pair i + 1.
        FSubstanceTranslationList.append(parts.at(1) + QLatin1Char('=') + name);
        if (!isParent)
            FMetabs.append(parts.at(1));
    }
    // Without a parent line the molar-mass line came first: the parent is absent.
    if (blockLines == 0)
        Raise(QStringLiteral("Error: Illegal value for first word (%1)").arg(QString()));
    FSlotCount = blockLines - 1;
}

// Reads one line per slot and keeps the values of present metabolites, in the order of FMetabs.
// With FMetabs = M1A, M1C and three slots, the values 250 for M1A, -99 for M1B and 180 for M1C
// store 250, 180. A value for M1B would raise, because M1C is expected once M1A is taken.
void TReadTervasTransferFile::ReadMetaboliteBlock(TDoubleList &aValues, double aLow, double aHigh)
{
    int present = 0;
    for (int slot = 0; slot < FSlotCount; ++slot) {
        NextLine();
        NeedWords(3);
        const QString valueText = FParse.GetWord(0);
        if (valueText == Absent)
            continue;
        const QString key = FParse.GetWord(1);
        const qsizetype underscore = key.indexOf(QLatin1Char('_'));
        // Without the test, a missing underscore (-1) would make mid start at 0 and return the
        // whole key as the code.
        const QString code = underscore < 0 ? QString() : key.mid(underscore + 1);
        if (present >= FMetabs.size())
            RaiseListIndex(present);
        const QString expected = FMetabs.at(present);
        if (code != expected)
            Raise(QStringLiteral("Error: Illegal item, expecting %1, found %2").arg(expected, code));
        const double value = Number(valueText);
        CheckRange(value, key, aLow, aHigh);
        aValues.Add(value);
        // Moves on only for a stored value, while slot counts every line; present is therefore the
        // index into both FMetabs and aValues.
        ++present;
    }
}

// Reads lines such as "0.5 P -> M1A" until the DT50Ref_P line, which stays current for ReadAll;
// there may be none at all. The codes are taken as written, and a fraction of -99 drops its line.
void TReadTervasTransferFile::ReadFormationBlock()
{
    for (;;) {
        NextLine();
        // Comes before the stop test, so the DT50Ref_P line needs four words as well, although
        // CurrentReal asks for only three.
        NeedWords(4);
        if (FParse.GetWord(1).compare(QLatin1String("DT50Ref_P"), Qt::CaseInsensitive) == 0)
            return;
        const QString valueText = FParse.GetWord(0);
        if (valueText == Absent)
            continue;
        TMolarFormationFraction fraction;
        fraction.SubstIn = FParse.GetWord(1);
        fraction.SubstOut = FParse.GetWord(3);
        fraction.FraPrtDau = Number(valueText);
        // The three words joined, for example "P->M1A", serve as the key in the message.
        CheckRange(fraction.FraPrtDau, FParse.GetWord(1) + FParse.GetWord(2) + FParse.GetWord(3), 0, 1);
        FMolarFormationFractions.append(fraction);
    }
}

// Takes exactly NrApp lines: too few end in the end-of-file error, and lines after them are not
// looked at. Zero or a negative NrApp reads none.
void TReadTervasTransferFile::ReadApplications()
{
    for (int i = 0; i < FNrApp; ++i) {
        NextLine();
        NeedWords(3);
        _TApplications application;
        application.Day = Integer(FParse.GetWord(0));
        application.Dosage = Number(FParse.GetWord(1));
        application.FraCrp = Number(FParse.GetWord(2));
        FApplications.append(application);
    }
}

// A block can only come out short here, since surplus values already raise while reading. With M1A
// and M1C present, a DT50 of -99 for M1C leaves one value for two metabolites and is caught here.
// After a complete read, index i therefore means the same metabolite in FMetabs and in the four
// value lists.
void TReadTervasTransferFile::CheckCounts() const
{
    const int metabs = MetabsCount();
    if (FMolMasMetabs.Count() != metabs)
        RaiseInternalError(QStringLiteral("0CF4A939-4E27-4968-B29D-16303209E3E5"));
    if (FDT50RefMetabs.Count() != metabs)
        RaiseInternalError(QStringLiteral("379CCB7B-7754-43EC-A2BC-0967CF1C53F8"));
    if (FMolEntTraMetabs.Count() != metabs)
        RaiseInternalError(QStringLiteral("2C463081-7913-4FE3-9F85-6391C104DFE3"));
    if (FKomEqlMetabs.Count() != metabs)
        RaiseInternalError(QStringLiteral("DB97C673-305D-4FDA-9D40-58020C298DB6"));
}

QString TReadTervasTransferFile::GetMetabs(int aIndex) const
{
    return ItemAt(FMetabs, aIndex, "891A99B5-8895-4886-A169-52DE0510604D");
}

// The index is that of GetMetabs, not the slot in the file: absent metabolites have no entry.
double TReadTervasTransferFile::GetMolMasMetabs(int aIndex) const
{
    return ItemAt(FMolMasMetabs, aIndex, "6AC41CEB-36AE-4C35-8593-119894EC79D5");
}

double TReadTervasTransferFile::GetDT50RefMetabs(int aIndex) const
{
    return ItemAt(FDT50RefMetabs, aIndex, "105791D4-CDE0-4F52-BC8F-AFFE89F0B539");
}

double TReadTervasTransferFile::GetMolEntTraMetabs(int aIndex) const
{
    return ItemAt(FMolEntTraMetabs, aIndex, "02649DA5-1CA1-453A-86EE-1F075FC1D00F");
}

double TReadTervasTransferFile::GetKomEqlMetabs(int aIndex) const
{
    return ItemAt(FKomEqlMetabs, aIndex, "FA839972-A28A-4B7C-A669-A22DD497E654");
}

TMolarFormationFraction TReadTervasTransferFile::GetMolarFormationFractions(int aIndex) const
{
    return ItemAt(FMolarFormationFractions, aIndex, "003F3E53-F20C-4627-9942-DBCD73719F0E");
}

_TApplications TReadTervasTransferFile::GetApplications(int aIndex) const
{
    return ItemAt(FApplications, aIndex, "EB30ACA5-908B-47F1-9482-74C3EF5863E3");
}

QString TReadTervasTransferFile::GetSubstanceNameByCode(const QString &aCode) const
{
    // The equals sign belongs to the prefix so that "M1" does not match the pair of "M1A". The
    // comparison is case-sensitive.
    const QString prefix = aCode + QLatin1Char('=');
    for (const QString &pair : FSubstanceTranslationList)
        if (pair.startsWith(prefix))
            return pair.mid(prefix.size());
    return {};
}

QString TReadTervasTransferFile::GetSubstanceNameByIndex(int aIndex) const
{
    // Raises the list index error as an ETraxoError, where the other indexed getters report an
    // internal error.
    if (aIndex < 0 || aIndex >= FSubstanceTranslationList.size())
        RaiseListIndex(aIndex);
    const QString &pair = FSubstanceTranslationList.at(aIndex);
    // Cuts at the first equals sign, so a name that contains one itself stays whole.
    return pair.mid(pair.indexOf(QLatin1Char('=')) + 1);
}
