/*
 * Fills the scenario's run settings and its output selection from the key lines and tables of the
 * input. Lengths and depths are given in m and stored in cm, so a factor 100 follows those reads.
 * Later readers depend on what is set here: s.plantOnly from readControl steers the canopy and
 * crop readers, and s.compounds from readOutput drives the compound reader. After a problem is
 * reported reading goes on, so one run can collect several messages.
 */
#include "section_readers.h"

#include <algorithm>

namespace vados
{

void readControl(Fields &f, Scenario &s)
{
    s.exposureType = f.text("ExposureType");
    s.assessmentSubstance = f.text("AssessmentSubstance", false);
    s.timStart = f.date("TimStart");
    s.timEnd = f.date("TimEnd");
    // A date that was not read tests false, and then the order is not judged. Equal dates pass.
    if (const KeyLine *k = f.doc().find("TimEnd"); k && s.timEnd < s.timStart && s.timStart && s.timEnd)
        f.problem(k->line, "TimEnd lies before TimStart; the simulation period must end after it starts");
    s.thetaTol = f.number("ThetaTol", 1e-4, true, 1e-9, 0.1);
    const std::string prn = f.text("OptDelTimPrn");
    s.delTimPrn = static_cast<int>(f.number("DelTimPrn", 1, true, 1, 100000));
    // Other takes DelTimPrn as the number of days, so Other with 10 means steps of 10 days; Day
    // forces 1 whatever DelTimPrn says. Month and Year leave delTimPrn as read.
    if (iequals(prn, "Other") || iequals(prn, "Day") || iequals(prn, "Daily")) {
        s.printStep = PrintStep::Days;
        if (!iequals(prn, "Other"))
            s.delTimPrn = 1;
    } else if (iequals(prn, "Month") || iequals(prn, "Monthly")) {
        s.printStep = PrintStep::Month;
    } else if (iequals(prn, "Year") || iequals(prn, "Yearly") || iequals(prn, "Annual")) {
        s.printStep = PrintStep::Year;
    } else if (const KeyLine *k = f.doc().find("OptDelTimPrn")) {
        f.problem(k->line, "OptDelTimPrn \"" + prn + "\" is unknown; use Other, Day, Month or Year");
    }
    s.delTimQolMin = f.number("DelTimQolMin", 1e-5, true, 1e-10, 1);
    s.delTimQolMax = f.number("DelTimQolMax", 0.2, true, 1e-10, 1);
    // The range checks look at one value at a time, so a reversed pair shows up only here; equal
    // values pass.
    if (s.delTimQolMax < s.delTimQolMin)
        f.problem(f.lineOf("DelTimQolMax"), "DelTimQolMax is smaller than DelTimQolMin; swap the two values");
    s.printCumulatives = f.yesNo("PrintCumulatives", true, true);
    s.gwlTol = f.number("GWLTol", 0.01, true, 1e-9, 100) * 100;
    s.maxItQol = static_cast<int>(f.number("MaxItQol", 30, true, 2, 10000));
    s.plantOnly = f.text("OptSys", false) == "PlantOnly";
    s.hysteresis = f.text("OptHysteresis", false, "No");
    s.numRep = static_cast<int>(f.number("NumRep", 0, false, 0, 100));
    s.exposureEndPoint = f.text("ExposureEndPoint", false);
}

void readOutput(Fields &f, Scenario &s)
{
    s.dateFormat = f.text("DateFormat", false, "DaysFromSta");
    s.deleteDetailedOutput = f.yesNo("OptDelOutFiles", false, false);
    const std::string pattern = f.text("RealFormat", false, "G12.4");
    if (const auto format = RealFormat::parse(pattern))
        s.realFormat = *format;
    else
        f.problem(f.lineOf("RealFormat"),
                  "RealFormat \"" + pattern +
                      "\" is not a format like G12.4, E12.4 or F10.3 (G, E or F, a width "
                      "from 1 to " +
                      std::to_string(RealFormat::kMaxWidth) + ", \".\" and 0 to " +
                      std::to_string(RealFormat::kMaxDigits) + " digits)");
    s.zTgt = f.number("ZTgt", 1, false, 0, 100) * 100;
    s.leachingReport = f.yesNo("LeachingReport", false, false);
    s.soilReport = f.yesNo("SoilReport", false, false);
    s.targetPercentile = f.number("TargetPercentile", 80, false, 0, 100);
    s.zEadTop = f.number("ZEADTop", 0, false, 0, 100) * 100;
    s.zEadBot = f.number("ZEADBot", 0, false, 0, 100) * 100;
    // Depths count downward, so the bottom has the larger number: top 0.5 with bottom 0.2 is
    // refused, while two equal depths pass.
    if (s.zEadBot < s.zEadTop)
        f.problem(f.lineOf("ZEADTop"), "ZEADTop lies below ZEADBot; give the top of the exposure layer above "
                                       "its bottom (depths in m, positive downward)");
    s.thiLayEad = f.number("ThiLayEAD", 0.2, false, 0.0001, 100) * 100;
    s.thiLayPer = f.number("ThiLayPer", 0.2, false, 0.0001, 100) * 100;
    s.fRef = f.number("TERVAS_fRef", 1, false, 0, 1);
    // The member is set only when the key is in the file; without it the initial value stays and
    // is not overwritten with 0.
    if (f.get("IntPostApp", false))
        s.intPostApp = static_cast<int>(f.number("IntPostApp", 0, false, 0, 100000));
    if (const Table *t = f.doc().table("VerticalProfiles"))
        for (const TableRow *r : rowsOf(f, t, 1)) {
            const auto d = parseModelDate(r->words[0]);
            if (!d)
                f.problem(r->line,
                          "\"" + r->words[0] + "\" is not a date like 31-Dec-1994; correct the profile date");
            else
                s.profileDates.push_back(*d);
        }
    // Rows may stand in any order in the table; from here on the dates ascend. A date given twice
    // stays twice.
    std::sort(s.profileDates.begin(), s.profileDates.end());
    // A key line goes before a table of the same name. With the table, depthSelection keeps its
    // initial value and the depths are listed, 1.5 m as 150; with neither, None is chosen.
    if (const KeyLine *k = f.doc().find("OutputDepths")) {
        if (iequals(k->value, "All"))
            s.depthSelection = DepthSelection::All;
        else if (iequals(k->value, "None"))
            s.depthSelection = DepthSelection::None;
        else
            f.problem(k->line, "OutputDepths must be All or None, or a table OutputDepths (m)");
    } else if (const Table *t = f.doc().table("OutputDepths")) {
        for (const TableRow *r : rowsOf(f, t, 1))
            if (auto v = f.checkedNumber(r->words[0], r->line, "output depth (m)", 0, 1000))
                s.outputDepths.push_back(*v * 100);
        std::sort(s.outputDepths.begin(), s.outputDepths.end());
    } else {
        s.depthSelection = DepthSelection::None;
    }
    for (const auto &k : f.doc().keys) {
        // The prefix has 6 characters, so a bare print_ has no variable name and is passed over.
        // print_Abc with Yes adds Abc to the list; No adds nothing.
        if (!startsWith(k.key, "print_") || k.key.size() == 6)
            continue;
        if (iequals(k.value, "Yes"))
            s.printVariables.push_back(k.key.substr(6));
        else if (!iequals(k.value, "No"))
            f.problem(k.line, k.key + " must be Yes or No, not \"" + k.value + "\"");
    }
    s.substanceName = f.text("SubstanceName", false);
    s.applicationScheme = f.text("ApplicationScheme", false);
    s.irrigationScheme = f.text("IrrigationScheme", false);
    s.depositionScheme = f.text("DepositionScheme", false);
    if (const Table *t = f.doc().table("compounds"))
        for (const TableRow *r : rowsOf(f, t, 1))
            s.compounds.push_back(r->words[0]);
    checkKeySuffixes(f, KeyKind::Compound, s.compounds, "compound", "compounds");
}

} // namespace vados
