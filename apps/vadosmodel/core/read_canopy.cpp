/*
 * Reads how each compound dissipates on the crop canopy into the canopy part of its CompoundInput.
 * The option word decides which half-lives are read; those of the other options are not touched.
 * It walks s.compoundData and tests s.plantOnly, so readCompounds and readControl have to run
 * before it. In a plant-only scenario it goes on to read the fixed exposure values.
 */
#include "section_readers.h"

namespace vados
{

void readCanopy(Fields &f, Scenario &s)
{
    constexpr double kNever = 1e30; // a half-life that does not act
    for (CompoundInput &c : s.compoundData) {
        auto num = [&](const char *stem, double lo, double hi) {
            return f.number(std::string(stem) + c.code, kNever, true, lo, hi);
        };
        CanopyInput &k = c.canopy;
        const KeyLine *opt = f.get("OptDspCrp_" + c.code, true);
        const std::string option = opt ? opt->value : "Lumped";
        if (iequals(option, "Lumped")) {
            k.option = CanopyDissipation::Lumped;
            k.dt50Dsp = num("DT50DspCrp_", 1e-6, kNever);
        } else if (iequals(option, "Specified")) {
            k.option = CanopyDissipation::Specified;
            k.dt50Tra = num("DT50TraCrp_", 1e-6, kNever);
            k.dt50Vol = num("DT50VolCrp_", 1e-6, kNever);
        } else if (iequals(option, "Calculated")) {
            k.option = CanopyDissipation::Calculated;
            k.dt50Pen = num("DT50PenCrp_", 1e-6, kNever);
            k.dt50Tra = num("DT50TraCrp_", 1e-6, kNever);
        } else {
            // opt is not null here: without the key the option counts as Lumped and the first
            // branch takes it.
            f.problem(opt->line, "OptDspCrp_" + c.code + " \"" + option +
                                     "\" is unknown; use Lumped, Specified or Calculated");
        }
        // The file gives the wash-off factor per m of water; the kernel counts water in cm.
        k.facWas = f.number("FacWasCrp_" + c.code, 0, true, 0, 1e6) / 100;
    }
    if (!s.plantOnly)
        return;
    // Fixed values of the canopy exposure; checked when present, not simulated.
    PlantOnlyCanopy &p = s.plantOnlyCanopy;
    // The present member value is handed in as the fallback, here and below, so a key left out
    // keeps what PlantOnlyCanopy already holds.
    p.radGloRef = f.number("RadGloRef", p.radGloRef, false, 0, 1e4);
    p.facTraDepRex = f.number("FacTraDepRex", p.facTraDepRex, false, 0, 1e3);
    p.facVolDepRex = f.number("FacVolDepRex", p.facVolDepRex, false, 0, 1e3);
    p.facPenDepRex = f.number("FacPenDepRex", p.facPenDepRex, false, 0, 1e3);
    p.facWasDepRex = f.number("FacWasDepRex", p.facWasDepRex, false, 0, 1e3);
    p.fraDepRex = f.number("FraDepRex", p.fraDepRex, false, 0, 1);
}

} // namespace vados
