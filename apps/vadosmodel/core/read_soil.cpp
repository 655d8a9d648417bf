/*
 * Builds the soil profile: table SoilProfile creates s.horizons, and the later tables fill
 * properties into those entries by horizon number. The profile therefore has to be read first, and
 * its length fixes which numbers are valid. Lengths and conductivity are turned from m to cm.
 * Where bulk density is calculated it comes at the very end, as it needs the organic matter from
 * table SoilProperties.
 */
#include "section_readers.h"

namespace vados
{

namespace
{

// OptCofDifRel names the relation; its two parameters per phase follow under the relation's own keys.
void readDiffusionRelations(Fields &f, Scenario &s)
{
    // One relation with its option word, the four keys it reads and the upper limit for a, which
    // liquid and gas share. The limit for b is 20 whatever the relation.
    struct Choice {
        const char *name;
        DiffusionModel model;
        const char *keys[4]; // liquid a, liquid b, gas a, gas b
        double aMax;
    };
    static const Choice choices[] = {
        {"MillingtonQuirk",
         DiffusionModel::MillingtonQuirk,
         {"ExpDifLiqMilNom", "ExpDifLiqMilDen", "ExpDifGasMilNom", "ExpDifGasMilDen"},
         20},
        {"Currie",
         DiffusionModel::Currie,
         {"CofDifLiqCur", "ExpDifLiqCur", "CofDifGasCur", "ExpDifGasCur"},
         100},
        // The threshold fraction of the Troeh relation must stay below 1, the whole pore space.
        {"Troeh",
         DiffusionModel::Troeh,
         {"CofDifLiqTro", "ExpDifLiqTro", "CofDifGasTro", "ExpDifGasTro"},
         0.99},
    };
    const KeyLine *opt = f.get("OptCofDifRel", true);
    if (!opt)
        return;
    // The first match returns, so the message after the loop is reached only when no name fits.
    for (const Choice &c : choices) {
        if (!iequals(opt->value, c.name))
            continue;
        auto relation = [&](const char *aKey, const char *bKey) {
            return DiffusionRelation{c.model, f.number(aKey, 0, true, 0, c.aMax),
                                     f.number(bKey, 0, true, 0, 20)};
        };
        s.diffusion.liquid = relation(c.keys[0], c.keys[1]);
        s.diffusion.gas = relation(c.keys[2], c.keys[3]);
        return;
    }
    f.problem(opt->line,
              "OptCofDifRel \"" + opt->value + "\" is unknown; use MillingtonQuirk, Currie or Troeh");
}

} // namespace

void readSoil(Fields &f, Scenario &s)
{
    s.soilTypeId = f.text("SoilTypeID", false);
    s.location = f.text("Location", false);
    const std::string optRho = f.text("OptRho");
    s.rhoCalculated = iequals(optRho, "Calculate");
    // The find keeps a missing key from being called unknown.
    if (!s.rhoCalculated && !iequals(optRho, "Input") && f.doc().find("OptRho"))
        f.problem(f.doc().find("OptRho")->line,
                  "OptRho \"" + optRho + "\" is unknown; use Input or Calculate");
    s.zPndMax = f.number("ZPndMax", 0, true, 0, 10) * 100;
    s.facEvpSol = f.number("FacEvpSol", 1, true, 0, 10);
    s.cofRedEvp = f.number("CofRedEvp", 0.79, true, 0, 100);
    s.prcMinEvp = f.number("PrcMinEvp", 0.01, false, 0, 1) * 100;

    const Table *profile = requireTable(f, "SoilProfile");
    for (const TableRow *r : rowsOf(f, profile, 2)) {
        Horizon h;
        // A thickness that fails its check counts as 0, but the horizon is still added; dropping
        // it would shift the numbers by which the later tables find theirs.
        h.thickness =
            f.checkedNumber(r->words[0], r->line, "horizon thickness (m)", 1e-4, 1000).value_or(0) * 100;
        h.compartments = static_cast<int>(
            f.checkedNumber(r->words[1], r->line, "number of compartments", 1, 10000).value_or(0));
        // The word is read as a real number and cut off, so 12.5 would become 12. The test looks
        // for the point itself and thus refuses 12.0 too.
        if (r->words[1].find('.') != std::string::npos)
            f.problem(r->line, "number of compartments must be a whole number");
        s.horizons.push_back(h);
    }
    const size_t n = s.horizons.size();
    if (profile && n == 0)
        f.problem(profile->line, "table SoilProfile has no horizons; the soil profile needs at least one");

    // Horizon tables are matched by their number column, 1 to the number of horizons.
    auto forHorizon = [&](const std::string &name, size_t columns, bool required, auto apply) {
        const Table *t = required ? requireTable(f, name) : f.doc().table(name);
        std::vector<bool> seen(n, false);
        const auto rows = rowsOf(f, t, columns);
        for (const TableRow *r : rows) {
            const auto nr = parseInteger(r->words[0]);
            // The lower bound is tested before the cast, since a negative number would turn into a
            // huge size_t.
            if (!nr || *nr < 1 || static_cast<size_t>(*nr) > n) {
                f.problem(r->line, "horizon number \"" + r->words[0] + "\" in table " + name +
                                       " is not between 1 and " + std::to_string(n) +
                                       "; number the horizons as in table SoilProfile");
                continue;
            }
            seen[*nr - 1] = true;
            apply(s.horizons[*nr - 1], *r);
        }
        if (t && rows.size() == t->rows.size()) // a rejected row has been reported already
            for (size_t i = 0; i < n; ++i)
                if (!seen[i])
                    f.problem(t->line, "table " + name + " has no row for horizon " + std::to_string(i + 1) +
                                           "; add it");
    };
    auto num = [&](const TableRow &r, size_t col, const char *what, double lo, double hi) {
        return f.checkedNumber(r.words[col], r.line, what, lo, hi).value_or(0);
    };
    forHorizon("SoilProperties", 6, true, [&](Horizon &h, const TableRow &r) {
        h.fraSand = num(r, 1, "FraSand", 0, 1);
        h.fraSilt = num(r, 2, "FraSilt", 0, 1);
        h.fraClay = num(r, 3, "FraClay", 0, 1);
        h.cntOm = num(r, 4, "CntOm", 0, 1);
        h.pH = num(r, 5, "pH", 0, 14);
    });
    forHorizon("VanGenuchtenPar", 8, true, [&](Horizon &h, const TableRow &r) {
        h.thetaSat = num(r, 1, "ThetaSat", 0.01, 1);
        h.thetaRes = num(r, 2, "ThetaRes", 0, 1);
        h.alphaDry = num(r, 3, "AlphaDry", 1e-6, 100);
        h.alphaWet = num(r, 4, "AlphaWet", 1e-6, 100);
        h.n = num(r, 5, "n", 1.0001, 20);
        h.kSat = num(r, 6, "KSat", 1e-9, 1e4) * 100;
        h.l = num(r, 7, "l", -20, 20);
        // A ThetaSat that failed its check is 0 here; the second test keeps it from causing
        // another message.
        if (h.thetaRes >= h.thetaSat && h.thetaSat > 0)
            f.problem(r.line, "ThetaRes must be smaller than ThetaSat; correct the horizon's parameters");
    });
    if (!s.rhoCalculated)
        forHorizon("Rho", 2, true,
                   [&](Horizon &h, const TableRow &r) { h.rho = num(r, 1, "Rho (kg.m-3)", 100, 3000); });
    // This table is optional: without it the dispersion length keeps its initial value.
    forHorizon("LenDisLiq", 2, false,
               [&](Horizon &h, const TableRow &r) { h.lenDisLiq = num(r, 1, "LenDisLiq", 0, 100) * 100; });
    readDiffusionRelations(f, s);
    if (s.rhoCalculated) {
        // Adams (1973): organic matter and mineral parts add their volumes; mineral bulk density 1640 kg/m3
        // (Rawls 1983).
        for (auto &h : s.horizons) {
            // The result is in kg/m3. With cntOm 0.02, om is 2 and rho is 100000 / (8.20 + 59.76),
            // about 1472; without organic matter it is 1640.
            const double om = 100 * h.cntOm;
            h.rho = 1000 * 100 / (om / 0.244 + (100 - om) / 1.64);
        }
    }
}

} // namespace vados
