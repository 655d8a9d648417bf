#pragma once
// Reads a soil-exposure transfer file (".tvf") of the sibling tool TERVAS:
// zone and end point, location, crop, soil, climate, the assessed substance
// with its metabolites, formation fractions, averaging depths and the
// application table. The file is a fixed sequence of lines; the first line
// that deviates ends reading with an exception naming the problem, and
// ParsedLine() keeps that line for the user.
//
//   TReadTervasTransferFile tvf(path);
//   tvf.Read();                       // raises on the first problem
//   for (int i = 0; i < tvf.MetabsCount(); ++i) use(tvf.GetMetabs(i));
//
// The files come from elsewhere: every input ends in values or an exception,
// never in a crash or an endless loop (fuzzed, see fuzz/tervas).

#include "LineParse.h"
#include "NumberLists.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TMolarFormationFraction {
    QString SubstIn;      // code of the forming substance
    QString SubstOut;     // code of the formed substance
    double FraPrtDau = 0; // molar fraction, 0 to 1
};

struct _TApplications {
    int Day = 0;
    double Dosage = 0;
    double FraCrp = 0;
};

class TReadTervasTransferFile
{
public:
    static constexpr const char *ClassName = "TReadTervasTransferFile";

    // Raises "File name cannot be empty" for an empty or blank path.
    explicit TReadTervasTransferFile(const QString &aFilePath);

    // Reads and checks the whole file; may be called again.
    void Read();
    // The same on lines already in memory (FilePath() only names the file in messages).
    void ReadLines(const QStringList &aLines);

    const QString &FilePath() const { return FFilePath; }
    // The line being read, trimmed; empty before reading and after a complete read.
    const QString &ParsedLine() const { return FParsedLine; }
    const QString &RegZone() const { return FRegZone; }
    const QString &TypeOfEP() const { return FTypeOfEP; }
    const QString &Location() const { return FLocation; }
    const QString &SubstanceAss() const { return FSubstanceAss; }
    double fRef() const { return FfRef; }
    int TERVASCropNr() const { return FTERVASCropNr; }
    const QString &SoilTypeID() const { return FSoilTypeID; }
    double CntOmSca() const { return FCntOmSca; }
    double pHInp() const { return FpHInp; }
    double Prc() const { return FPrc; }
    double Temp() const { return FTemp; }
    double MolMas() const { return FMolMas; }
    double DT50Ref() const { return FDT50Ref; }
    double MolEntTra() const { return FMolEntTra; }
    double KomEql() const { return FKomEql; }
    double ZEADTop() const { return FZEADTop; }
    double ZEADBot() const { return FZEADBot; }
    int DelTimEvt() const { return FDelTimEvt; }
    int IntPostApp() const { return FIntPostApp; }
    const QString &OptApp() const { return FOptApp; }
    double ZApp() const { return FZApp; }
    int NrApp() const { return FNrApp; }
    // code=name pairs of the parent and the present metabolites.
    const QStringList &SubstanceTranslationList() const { return FSubstanceTranslationList; }

    int MetabsCount() const { return static_cast<int>(FMetabs.size()); }
    int MolMasMetabsCount() const { return FMolMasMetabs.Count(); }
    int DT50RefMetabsCount() const { return FDT50RefMetabs.Count(); }
    int MolEntTraMetabsCount() const { return FMolEntTraMetabs.Count(); }
    int KomEqlMetabsCount() const { return FKomEqlMetabs.Count(); }
    int MolarFormationFractionsCount() const { return static_cast<int>(FMolarFormationFractions.size()); }
    int ApplicationsCount() const { return static_cast<int>(FApplications.size()); }

    // Index from 0; outside the list an internal error.
    QString GetMetabs(int aIndex) const;
    double GetMolMasMetabs(int aIndex) const;
    double GetDT50RefMetabs(int aIndex) const;
    double GetMolEntTraMetabs(int aIndex) const;
    double GetKomEqlMetabs(int aIndex) const;
    TMolarFormationFraction GetMolarFormationFractions(int aIndex) const;
    _TApplications GetApplications(int aIndex) const;

    // The name paired with the code; empty when absent.
    QString GetSubstanceNameByCode(const QString &aCode) const;
    // The name of the aIndex-th pair (from 0).
    QString GetSubstanceNameByIndex(int aIndex) const;

private:
    void Clear();
    void ReadAll();
    void NextLine();
    void NeedWords(int aCount) const;
    void CheckWord(int aIndex, const QString &aExpected) const;
    double Number(const QString &aWord) const;
    int Integer(const QString &aWord) const;
    void CheckRange(double aValue, const QString &aKey, double aLow, double aHigh) const;
    QString ReadTextFromList(const QString &aKey, const QStringList &aAllowed);
    QString ReadText(const QString &aKey);
    double ReadReal(const QString &aKey, const QString &aUnit, double aLow, double aHigh);
    double CurrentReal(const QString &aKey, const QString &aUnit, double aLow, double aHigh);
    int ReadInteger(const QString &aKey);
    int ReadIntegerWithUnit(const QString &aKey, const QString &aUnit);
    QStringList KeyParts() const;
    void ReadNamesBlock();
    void ReadMetaboliteBlock(TDoubleList &aValues, double aLow, double aHigh);
    void ReadFormationBlock();
    void ReadApplications();
    void CheckCounts() const;

    QString FFilePath;
    QString FParsedLine;
    QString FRegZone;
    QString FTypeOfEP;
    QString FLocation;
    QString FSubstanceAss;
    double FfRef = 0;
    int FTERVASCropNr = 0;
    QString FSoilTypeID;
    double FCntOmSca = 0;
    double FpHInp = 0;
    double FPrc = 0;
    double FTemp = 0;
    QStringList FMetabs;
    double FMolMas = 0;
    TDoubleList FMolMasMetabs;
    QList<TMolarFormationFraction> FMolarFormationFractions;
    double FDT50Ref = 0;
    TDoubleList FDT50RefMetabs;
    double FMolEntTra = 0;
    TDoubleList FMolEntTraMetabs;
    double FKomEql = 0;
    TDoubleList FKomEqlMetabs;
    double FZEADTop = 0;
    double FZEADBot = 0;
    int FDelTimEvt = 0;
    int FIntPostApp = 0;
    QString FOptApp;
    double FZApp = 0;
    int FNrApp = 0;
    QList<_TApplications> FApplications;
    QStringList FSubstanceTranslationList;

    // Reading state: the lines left after dropping comments and blanks, and the split current line.
    QStringList FLines;
    int FNextLine = 0;
    int FSlotCount = 0; // metabolite slots of the names block, present or not
    TLineParse FParse;
};
