/*
 * Writes the control lines of the kernel's input and works out how often a soil-exposure run
 * repeats its simulation period. AddSectionLines reads the run's settings through TRunValues and
 * appends them line by line, value before label. Unless the run is a groundwater one it asks
 * CalcNumRep, which goes through the compounds with the run's overrides and keeps the highest
 * class. NumRepClass brings one compound's half-life and sorption to the annual temperature, and
 * NumRepOfHalfLifeAndSorption looks the pair up in the class table.
 */
#include "SectionControl.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "FieldFormat.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunCompoundAttributes.h"
#include "RunValues.h"
#include "UserInteraction.h"

#include <algorithm>
#include <cmath>

namespace
{

bool IsGroundwaterRun(const TRunValues &aRun)
{
    // Case is ignored, and any other code, an empty one included, makes the run a soil-exposure
    // run.
    return aRun.Text(QStringLiteral("OPTEXPOSURETYPECODE")).toUpper() == QLatin1String("GROUNDWATER");
}

QString TextOrUnknown(const QString &aText)
{
    return aText.isEmpty() ? QStringLiteral("unknown") : aText;
}

} // namespace

void TSectionControl::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionControl");
    const TRunValues run(DM(), RunNr);
    const bool groundwater = IsGroundwaterRun(run);
    QStringList &lines = *aList;

    lines << KeyLine(QStringLiteral("TRAXOVADOS"), QStringLiteral("CallingProgram"))
          << KeyLine(QStringLiteral("5.5.5"), QStringLiteral("CallingProgramVersion"))
          << KeyLine(groundwater ? QStringLiteral("Groundwater") : QStringLiteral("SoilExposure"),
                     QStringLiteral("ExposureType"));
    // An empty setting still yields its line, with "unknown" as the value.
    if (!groundwater) {
        lines << KeyLine(TextOrUnknown(run.Text(QStringLiteral("TERVASTYPEOFENDPOINT"))),
                         QStringLiteral("ExposureEndPoint"))
              << KeyLine(TextOrUnknown(run.Text(QStringLiteral("TERVASLOCATION"))),
                         QStringLiteral("TERVASLocation"));
    }
    lines << KeyLine(run.Text(QStringLiteral("SUBSTANCEASS")), QStringLiteral("AssessmentSubstance"))
          << KeyLine(QStringLiteral("6"), QStringLiteral("InitYears (y)"));
    // Groundwater runs repeat nothing, so they never need the substance library here.
    const int numRep = groundwater ? 0 : CalcNumRep(DM(), RunNr, run.Number(QStringLiteral("ANNUALTEM")));
    // A groundwater run prints 0 repetitions here. The closing line holds one blank rather than
    // being empty.
    lines << KeyLine(QString::number(numRep), QStringLiteral("NumRep (-)"))
          << KeyLine(ModelDateText(run.Date(QStringLiteral("TIMSTART"))), QStringLiteral("TimStart"))
          << KeyLine(ModelDateText(run.Date(QStringLiteral("TIMEND"))), QStringLiteral("TimEnd"))
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("THETATOL"))) +
                 QStringLiteral("ThetaTol (m3.m-3)")
          << KeyLine(run.Text(QStringLiteral("OPTDELTIMPRNCODE")), QStringLiteral("OptDelTimPrn"))
          << KeyLine(QString::number(run.Integer(QStringLiteral("DELTIMPRN"))),
                     QStringLiteral("DelTimPrn  (d)"))
          << KeyLine(run.Text(QStringLiteral("OPTHYD")), QStringLiteral("OptHyd"))
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("DELTIMQOLMIN"))) +
                 QStringLiteral("DelTimQolMin (d)")
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("DELTIMQOLMAX"))) +
                 QStringLiteral("DelTimQolMax (d)")
          << YesNoLeftAlign(run.Flag(QStringLiteral("PRINTCUMULATIVES")), ValueColumnWidth) +
                 QStringLiteral("PrintCumulatives")
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("GWLTOL"))) +
                 QStringLiteral("GWLTol (m)")
          << KeyLine(QString::number(run.Integer(QStringLiteral("MAXITQOL"))), QStringLiteral("MaxItQol"))
          << KeyLine(run.Text(QStringLiteral("OPTHYSTERESISCODE")), QStringLiteral("OptHysteresis"))
          << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("PREHEAWETDRYMIN"))) +
                 QStringLiteral("PreHeaWetDryMin (cm)")
          << KeyLine(run.Text(QStringLiteral("OPTSYSCODE")), QStringLiteral("OptSys"))
          << KeyLine(QStringLiteral("Yes"), QStringLiteral("OptScreen"))
          << KeyLine(QStringLiteral("No"), QStringLiteral("OptPaddy"))
          << KeyLine(QStringLiteral("No"), QStringLiteral("OptMacropore"))
          << KeyLine(QStringLiteral("None"), QStringLiteral("OptAux")) << QStringLiteral(" ");
}

int CalcNumRep(TdmVados &aDM, int aRunID, double aAnnualTemperature)
{
    const QString parent = aDM.GetRunSubstanceGUID(aRunID);
    if (parent.isEmpty()) {
        // EAbort is thrown without a text, so the box has to come first to give the user the
        // reason. AddSectionLines has appended its first lines by then, and they stay in its list.
        UserInteraction().ShowMessage(TMessageKind::mkError, QStringLiteral("No substance chosen."), mbOK,
                                      mbOK);
        throw EAbort();
    }
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    // Read once and passed along for every compound below, parent and metabolites alike.
    const TRunOverrideSet overrides = ReadRunOverrides(aDM, aRunID);
    // 0 is the lowest class in the table, so it can start the maximum: compounds in classes 1, 4
    // and 2 give 4.
    int result = 0;
    for (const QString &guid : KEMOCompoundList(kemo, parent, TParentPlacement::ppInsertWhenMissing)) {
        const TKEMOAttributeList info = RunCompoundAttributes(kemo, guid, overrides);
        result =
            std::max(result, NumRepClass(info.FloatValue(QStringLiteral("DT50Ref")),
                                         info.FloatValue(QStringLiteral("KomEql")),
                                         info.FloatValue(QStringLiteral("TemRefTra")),
                                         info.FloatValue(QStringLiteral("TemRefSor")),
                                         info.FloatValue(QStringLiteral("MolEntTra")),
                                         info.FloatValue(QStringLiteral("MolEntSor")), aAnnualTemperature));
    }
    return result;
}

int NumRepClass(double aDT50Ref, double aKomEql, double aTemRefTra, double aTemRefSor, double aMolEntTra,
                double aMolEntSor, double aTargetTemperature)
{
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    const double sorption = kemo.VanTHoffTempConversion(aKomEql, aTemRefSor, aTargetTemperature, aMolEntSor);
    // The temperature conversion works on the rate, not on the half-life, hence ln 2 / DT50. A
    // half-life of 100 days is a rate of about 0.00693 per day; if the conversion halves it, the
    // way back below gives 200 days.
    const double rate =
        kemo.VanTHoffTempConversion(std::log(2.0) / aDT50Ref, aTemRefTra, aTargetTemperature, aMolEntTra);
    // The round trip through a rate leaves 1000 days as 999.9999999999999; rounded to 12 digits a
    // half-life on a class bound falls into the higher class, as the table means.
    auto rounded = [](double aValue) { return QString::number(aValue, 'g', 12).toDouble(); };
    return NumRepOfHalfLifeAndSorption(rounded(std::log(2.0) / rate), rounded(sorption));
}

int NumRepOfHalfLifeAndSorption(double aHalfLife, double aSorption)
{
    // Rows: half-life below 100, 200, 500, 1000 days and above; columns: K below 100, 500 and above.
    static const int classes[5][3] = {{0, 0, 0}, {1, 1, 1}, {1, 3, 4}, {2, 4, 4}, {3, 4, 8}};
    // Each test relies on the ones before it having failed, so a value on a bound goes to the
    // higher row: 100 days is row 1, 1000 days is row 4.
    const int row = aHalfLife < 100    ? 0
                    : aHalfLife < 200  ? 1
                    : aHalfLife < 500  ? 2
                    : aHalfLife < 1000 ? 3
                                       : 4;
    const int column = aSorption < 100 ? 0 : aSorption < 500 ? 1 : 2;
    // 300 days and a K of 250 give row 2, column 1 and so 3 repetitions; at a K of 500 the column
    // is 2 and the result 4. Below 100 days the result is 0 whatever the sorption.
    return classes[row][column];
}
