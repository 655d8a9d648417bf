/*
 * Turns the compound part of the input into s.compoundData, one entry per code in s.compounds, and
 * the table of formation fractions into s.formations. The codes come from readOutput and the
 * number of horizons from readSoil, so both have to run before. Depth factors are matched to
 * compounds by column, which ties them to the order of the input table; that is why sorting
 * parents before daughters is the last step. s.compounds and s.compoundData are parallel vectors
 * and are reordered together.
 */
#include "section_readers.h"

namespace vados
{

namespace
{

// Depth factor tables hold one row per horizon and one column per compound, in the
// order of table compounds.
void readDepthFactors(Fields &f, Scenario &s, const std::string &name,
                      std::vector<double> CompoundInput::*member)
{
    const Table *t = f.doc().table(name);
    if (!t)
        return;
    const size_t nc = s.compoundData.size(), nh = s.horizons.size();
    // Each horizon starts at factor 1, so one without a row keeps it. Without the table the
    // function has returned above and the vectors stay as they were.
    for (CompoundInput &c : s.compoundData)
        (c.*member).assign(nh, 1.0);
    for (const TableRow *r : rowsOf(f, t, nc + 1)) {
        const auto hor = parseInteger(r->words[0]);
        if (!hor || *hor < 1 || static_cast<size_t>(*hor) > nh) {
            f.problem(r->line, "horizon number \"" + r->words[0] + "\" in table " + name +
                                   " is not between 1 and " + std::to_string(nh) +
                                   "; number the horizons as in table SoilProfile");
            continue;
        }
        // Column 0 is the horizon number, so compound i stands in column i + 1: in the row of
        // horizon 2 the third compound's word is words[3] and goes to compoundData[2], element 1.
        // A value that fails its check counts as 1.
        for (size_t i = 0; i < nc; ++i)
            (s.compoundData[i].*member)[*hor - 1] =
                f.checkedNumber(r->words[i + 1], r->line, name, 0, 1e6).value_or(1.0);
    }
}

// Temperature dependence of sorption, vapour pressure and solubility (Henry coefficient), and diffusion
// in air, m2/d in the file.
void readGasPhase(Fields &f, CompoundInput &c)
{
    auto num = [&](const char *stem, double lo, double hi) {
        return f.number(stem + c.code, 0, true, lo, hi);
    };
    c.molEntSor = num("MolEntSor_", -1000, 1000);
    c.temRefSor = num("TemRefSor_", -50, 100);
    Volatility &v = c.volatility;
    v.preVapRef = num("PreVapRef_", 0, 1e7);
    v.temRefVap = num("TemRefVap_", -50, 100);
    v.molEntVap = num("MolEntVap_", -1000, 1000);
    v.slbWatRef = num("SlbWatRef_", 0, 1e7);
    v.temRefSlb = num("TemRefSlb_", -50, 100);
    v.molEntSlb = num("MolEntSlb_", -1000, 1000);
    // The find limits the message to a solubility written in the file; a key left out also gives 0
    // but has no line to point at.
    if (v.preVapRef > 0 && v.slbWatRef <= 0 && f.doc().find("SlbWatRef_" + c.code))
        f.problem(f.lineOf("SlbWatRef_" + c.code),
                  "SlbWatRef_" + c.code +
                      " is 0 while the vapour pressure is not: the gas phase needs the "
                      "solubility in water; enter the compound's solubility");
    c.temRefDif = num("TemRefDif_", -50, 100);
    c.cofDifAirRef = num("CofDifAirRef_", 0, 100) * 1e4;
}

// The input lists a parent's metabolites in the library's order, so a chain's second metabolite may
// come before the first. The solver forms a daughter from what its parents transformed earlier in the
// same step, so every parent is put before its metabolites here; otherwise the table's order stays.
// False when the formations form a cycle.
bool putParentsFirst(Scenario &s)
{
    const size_t n = s.compounds.size();
    std::vector<bool> placed(n, false);
    std::vector<size_t> order;
    // True when no parent of compound i is still waiting. Parents are looked up by code, and a
    // compound that is no step's daughter passes at once.
    const auto parentsPlaced = [&](size_t i) {
        for (const FormationStep &step : s.formations)
            if (step.daughter == s.compounds[i])
                for (size_t j = 0; j < n; ++j)
                    if (s.compounds[j] == step.parent && !placed[j])
                        return false;
        return true;
    };
    // Each round starts again at the top and takes the first compound that is ready, which keeps
    // the table's order where it can. With A, C, B in the table and A -> B -> C, the rounds pick
    // 0, 2, 1 and give A, B, C.
    while (order.size() < n) {
        size_t next = 0;
        while (next < n && (placed[next] || !parentsPlaced(next)))
            ++next;
        // Compounds are left but each waits for another. Nothing has been moved yet, so s is
        // unchanged on failure.
        if (next == n)
            return false;
        placed[next] = true;
        order.push_back(next);
    }
    std::vector<std::string> codes;
    std::vector<CompoundInput> data;
    for (size_t i : order) {
        codes.push_back(s.compounds[i]);
        // The data moves along with its code; the guard covers a compoundData shorter than
        // compounds.
        if (i < s.compoundData.size())
            data.push_back(std::move(s.compoundData[i]));
    }
    s.compounds = std::move(codes);
    s.compoundData = std::move(data);
    return true;
}

} // namespace

void readCompounds(Fields &f, Scenario &s)
{
    for (const std::string &code : s.compounds) {
        CompoundInput c;
        c.code = code;
        auto num = [&](const char *stem, double fallback, bool required, double lo, double hi) {
            return f.number(std::string(stem) + code, fallback, required, lo, hi);
        };
        c.molMas = num("MolMas_", 0, true, 1, 1e5);
        const KeyLine *moisture = f.get("OptCntLiqTraRef_" + code, true);
        // A missing key and an unknown word both count as optimum moisture; the unknown word is
        // reported next.
        c.optimumMoisture = !moisture || !iequals(moisture->value, "NonOptimumConditions");
        if (moisture && c.optimumMoisture && !iequals(moisture->value, "OptimumConditions"))
            f.problem(moisture->line, "OptCntLiqTraRef_" + code + " \"" + moisture->value +
                                          "\" is unknown; use OptimumConditions or NonOptimumConditions");
        if (!c.optimumMoisture)
            c.cntLiqTraRef = num("CntLiqTraRef_", 0, true, 0, 10);
        // At optimum moisture the exponent may be left out and is then 0.7; otherwise the key is
        // required.
        c.expLiqTra = num("ExpLiqTra_", 0.7, c.optimumMoisture ? false : true, 0, 100);
        c.dt50Ref = num("DT50Ref_", 1e30, true, 1e-6, 1e30);
        c.temRefTra = num("TemRefTra_", 20, true, -50, 100);
        c.molEntTra = num("MolEntTra_", 65.4, true, -1000, 1000);
        const KeyLine *opt = f.get("OptCofFre_" + code, true);
        const std::string sorption = opt ? opt->value : "pH-independent";
        if (iequals(sorption, "UserDefined")) {
            c.sorption = SorptionOption::UserDefined;
            c.kSorEql = num("KSorEql_", 0, true, 0, 1e9);
        } else if (iequals(sorption, "pH-dependent")) {
            c.sorption = SorptionOption::PhDependent;
            c.komEqlAcid = num("KomEqlAcid_", 0, true, 0, 1e9);
            c.komEqlBase = num("KomEqlBase_", 0, true, 0, 1e9);
            c.pKa = num("pKa_", 0, true, -10, 30);
            // One correction serves the whole scenario: the key has no compound code, and each
            // pH-dependent compound reads the same value again.
            s.pHCorrection = f.number("pHCorrection", 0, true, -14, 14);
        } else if (iequals(sorption, "pH-independent")) {
            c.komEql = num("KomEql_", 0, true, 0, 1e9);
        } else if (opt) {
            f.problem(opt->line, "OptCofFre_" + code + " \"" + sorption +
                                     "\" is unknown; use UserDefined, pH-dependent or pH-independent");
        }
        c.conLiqRef = num("ConLiqRef_", 1, true, 1e-12, 1e9);
        c.expFre = num("ExpFre_", 1, true, 0.1, 2);
        c.cofDesRat = num("CofDesRat_", 0, false, 0, 1e6);
        c.facSorNeqEql = num("FacSorNeqEql_", 0, false, 0, 1e6);
        c.facUpt = num("FacUpt_", 0, true, 0, 10);
        // The factor 1e4 goes from m2 to cm2: 4.3e-5 in the file becomes 0.43.
        c.cofDifWatRef = num("CofDifWatRef_", 0, true, 0, 1) * 1e4;
        readGasPhase(f, c);
        s.compoundData.push_back(std::move(c));
    }
    if (!s.compounds.empty())
        s.thiAirBouLay = f.number("ThiAirBouLay", 0.01, true, 0, 100) * 100;
    if (const Table *t = f.doc().table("FraPrtDau"))
        for (const TableRow *r : rowsOf(f, t, 4)) {
            FormationStep step{r->words[1], r->words[3],
                               f.checkedNumber(r->words[0], r->line, "FraPrtDau", 0, 1).value_or(0)};
            const auto at = [&](const std::string &code) {
                for (size_t i = 0; i < s.compounds.size(); ++i)
                    if (s.compounds[i] == code)
                        return static_cast<long>(i);
                return -1L;
            };
            // A compound formed from itself is kept out of s.formations: it would wait for itself
            // in putParentsFirst and be reported a second time as a cycle.
            const long p = at(step.parent), d = at(step.daughter);
            if (r->words[2] != "->" || p < 0 || d < 0)
                f.problem(r->line,
                          "a formation line reads \"<fraction> <parent> -> <daughter>\" with codes of "
                          "table compounds; correct the line");
            else if (p == d)
                f.problem(r->line, "compound " + step.parent + " is formed from itself; correct the line");
            else
                s.formations.push_back(step);
        }
    readDepthFactors(f, s, "FacZTra", &CompoundInput::facZTra);
    readDepthFactors(f, s, "FacZSor", &CompoundInput::facZSor);
    if (const Table *t = f.doc().table("FraPrtDau"); t && !putParentsFirst(s))
        f.problem(t->line, "the formation lines form a cycle (a compound is formed from its own metabolite); "
                           "correct table FraPrtDau");
}

} // namespace vados
