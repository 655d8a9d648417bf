/*
 * Builds s.crops, one entry per accepted row of table Crops, and then completes the entries from
 * the tables and keys that carry their crop id. The rows come first because irrigation periods,
 * stages, root density and parameters are looked up by id. s.plantOnly decides whether a fixed
 * cover and height are read, so readControl has to run before. Keys and tables that may name an
 * unknown crop are checked last, against the finished list.
 */
#include "section_readers.h"

#include <algorithm>

namespace vados
{

void readCrops(Fields &f, Scenario &s)
{
    s.cropCalendar = f.text("CropCalendar", false);
    if (s.plantOnly) {
        s.fraCovCrpInp = f.number("FraCovCrpInp", 0, true, 0, 1);
        s.hgtCrpInp = f.number("HgtCrpInp", 0, true, 0, 100) * 100;
    }
    s.repeatCrops = f.yesNo("RepeatCrops", false, true);
    // A missing key counts as Fixed; a word other than Fixed makes the temperature sums checked
    // below mandatory.
    s.fixedCropLength = iequals(f.text("OptLenCrp", true, "Fixed"), "Fixed");
    const Table *crops = requireTable(f, "Crops");
    for (const TableRow *r : rowsOf(f, crops, 3)) {
        CropOccurrence c;
        c.id = r->words[2];
        if (s.repeatCrops) {
            // Emergence and harvest are not compared for these rows: a crop that stands over New
            // Year is harvested on an earlier day in the year than it emerges.
            const auto e = parseDayInYear(r->words[0]), h = parseDayInYear(r->words[1]);
            if (!e || !h) {
                f.problem(
                    r->line,
                    "with RepeatCrops Yes the dates must be days in the year like 15-Apr; correct the row");
                continue;
            }
            c.yearless = true;
            c.emergenceInYear = *e;
            c.harvestInYear = *h;
        } else {
            const auto e = parseModelDate(r->words[0]), h = parseModelDate(r->words[1]);
            if (!e || !h) {
                f.problem(
                    r->line,
                    "with RepeatCrops No the dates must be full dates like 15-Apr-1994; correct the row");
                continue;
            }
            c.emergence = *e;
            c.harvest = *h;
            if (c.harvest <= c.emergence) {
                f.problem(r->line, "harvest is not after emergence; correct the dates of crop " + c.id);
                continue;
            }
            // The comparison is with the last accepted crop, as refused rows are not stored.
            // Emergence on the very day of the earlier harvest passes.
            if (!s.crops.empty() && !s.crops.back().yearless && c.emergence < s.crops.back().harvest) {
                f.problem(r->line, "crop " + c.id +
                                       " emerges before the crop before it is harvested; put the crops in "
                                       "date order without overlap");
                continue;
            }
        }
        s.crops.push_back(c);
    }
    if (const Table *irr = f.doc().table("IrrigationPeriods")) {
        for (const TableRow *r : rowsOf(f, irr, 3)) {
            auto it =
                std::find_if(s.crops.begin(), s.crops.end(), [&](auto &c) { return c.id == r->words[2]; });
            const auto a = parseDayInYear(r->words[0]), b = parseDayInYear(r->words[1]);
            if (it == s.crops.end())
                f.problem(r->line,
                          "crop " + r->words[2] + " is not in table Crops; remove the row or add the crop");
            else if (!a || !b)
                f.problem(r->line,
                          "irrigation period dates must be days in the year like 01-May; correct the row");
            else {
                it->hasIrrigationPeriod = true;
                it->irrigationFrom = *a;
                it->irrigationTo = *b;
            }
        }
    }
    // A crop id that occurs in several rows has its tables read once for each occurrence, so each
    // entry owns a full set of stages.
    for (auto &c : s.crops) {
        if (const Table *t = requireTable(f, "CrpPar_" + c.id)) {
            for (const TableRow *r : rowsOf(f, t, 5)) {
                CropStage st;
                const auto v = [&](size_t i, const char *w, double lo, double hi) {
                    return f.checkedNumber(r->words[i], r->line, w, lo, hi).value_or(0);
                };
                st.stage = v(0, "development stage", 0, 2);
                st.lai = v(1, "LAI", 0, 30);
                st.facCrp = v(2, "crop factor", 0, 5);
                st.zRoot = v(3, "rooting depth (m)", 0, 100) * 100;
                st.height = v(4, "crop height (m)", 0, 200) * 100;
                // Equal stages in a row pass; only a step back is reported, and the row is stored
                // all the same. A cell that failed its check counts as 0 here.
                if (!c.stages.empty() && st.stage < c.stages.back().stage)
                    f.problem(
                        r->line,
                        "development stages are not in increasing order; sort the rows of table CrpPar_" +
                            c.id);
                c.stages.push_back(st);
            }
            if (c.stages.empty())
                f.problem(t->line,
                          "table CrpPar_" + c.id + " has no rows; give the crop's development stages");
        }
        if (const Table *t = f.doc().table("RootDensity_" + c.id))
            for (const TableRow *r : rowsOf(f, t, 2)) {
                // A row counts only when both values are good; a pair with a filled-in 0 would
                // change the root profile.
                const auto a = f.checkedNumber(r->words[0], r->line, "relative depth", 0, 1);
                const auto b = f.checkedNumber(r->words[1], r->line, "root density", 0, 1e6);
                if (a && b)
                    c.rootDensity.push_back({*a, *b});
            }
        // Crop parameters with the factor from the file's unit to the kernel's.
        const struct {
            const char *stem;
            double CropOccurrence::*field;
            double scale;
        } params[] = {{"HLim1_", &CropOccurrence::hLim1, 1},
                      {"HLim2_", &CropOccurrence::hLim2, 1},
                      {"HLim3U_", &CropOccurrence::hLim3U, 1},
                      {"HLim3L_", &CropOccurrence::hLim3L, 1},
                      {"HLim4_", &CropOccurrence::hLim4, 1},
                      {"CofExtDif_", &CropOccurrence::cofExtDif, 1},
                      {"CofIntCrp_", &CropOccurrence::cofIntCrp, 1},
                      {"TemSumSta_", &CropOccurrence::temSumSta, 1},
                      {"TemSumEmgAnt_", &CropOccurrence::temSumEmgAnt, 1},
                      {"TemSumAntMat_", &CropOccurrence::temSumAntMat, 1},
                      {"ZTensiometer_", &CropOccurrence::zTensiometer, 100}, // m -> cm
                      {"PreHeaIrrSta_", &CropOccurrence::preHeaIrrSta, 1},
                      {"IrgThreshold_", &CropOccurrence::irgThreshold, 0.1}}; // mm -> cm
        // These keys are optional: one left out, or with a value that fails the check, leaves the
        // member at its initial value.
        for (const auto &p : params)
            if (const KeyLine *k = f.doc().find(p.stem + c.id))
                if (auto v = f.checkedNumber(k->value, k->line, k->key, -1e9, 1e9))
                    c.*p.field = *v * p.scale;
        // Has to follow the loop above, which reads both sums. A key left out has no line, so the
        // message points at the end of the input.
        if (!s.fixedCropLength && (c.temSumEmgAnt <= 0 || c.temSumAntMat <= 0))
            f.problem(f.doc().lineCount,
                      "crop " + c.id +
                          " needs positive TemSumEmgAnt_ and TemSumAntMat_ when OptLenCrp is not Fixed");
    }
    std::vector<std::string> ids;
    for (const auto &c : s.crops)
        ids.push_back(c.id);
    checkKeySuffixes(f, KeyKind::Crop, ids, "crop", "Crops");
    // A table name must be exactly stem plus id. Crops refused above are not in s.crops, so their
    // tables are reported here as well.
    for (const auto &t : f.doc().tables)
        for (const char *stem : {"CrpPar_", "RootDensity_"})
            if (startsWith(t.name, stem) &&
                std::none_of(s.crops.begin(), s.crops.end(), [&](auto &c) { return t.name == stem + c.id; }))
                f.problem(t.line, "table " + t.name +
                                      " belongs to no crop of table Crops; add the crop or remove the table");
}

} // namespace vados
