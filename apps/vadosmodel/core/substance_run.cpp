#include "substance_run.h"

#include <algorithm>
#include <cmath>

namespace vados
{

double freundlichCoefficient(const CompoundInput &c, const Horizon &h, double pHCorrection)
{
    switch (c.sorption) {
    case SorptionOption::UserDefined:
        return c.kSorEql;
    case SorptionOption::PhIndependent:
        return c.komEql * h.cntOm;
    case SorptionOption::PhDependent: {
        // The anionic form sorbs as KomEqlBase, the neutral one as KomEqlAcid; their ratio follows the pH
        // near the sorbing surfaces, which lies pHCorrection below the measured pH.
        const double ratio = std::pow(10.0, h.pH - pHCorrection - c.pKa);
        return (c.komEqlAcid + c.komEqlBase * ratio) / (1 + ratio) * h.cntOm;
    }
    }
    return 0;
}

std::vector<DatedApplication> datedApplications(const Scenario &s)
{
    std::vector<DatedApplication> out;
    for (const Application &a : s.applications) {
        if (!a.relative) {
            out.push_back({a.day, &a});
            continue;
        }
        if (a.cropNumber < 1 || static_cast<size_t>(a.cropNumber) > s.crops.size())
            continue; // the reader names such rows; a calendar without that crop has no such event
        const CropOccurrence &c = s.crops[a.cropNumber - 1];
        auto addEvent = [&](long emergence, long harvest) {
            out.push_back({(a.afterHarvest ? harvest : emergence) + a.offset, &a});
        };
        if (!c.yearless) {
            addEvent(c.emergence, c.harvest);
            continue;
        }
        for (int y = civilDate(s.timStart).year - 1; y <= civilDate(s.timEnd).year + 1; ++y) {
            const long e = dayInYearToDay(c.emergenceInYear, y);
            long h = dayInYearToDay(c.harvestInYear, y);
            if (h <= e)
                h = dayInYearToDay(c.harvestInYear, y + 1);
            addEvent(e, h);
        }
    }
    std::erase_if(out, [&](const DatedApplication &d) { return d.day < s.timStart || d.day > s.timEnd; });
    std::stable_sort(out.begin(), out.end(),
                     [](const DatedApplication &x, const DatedApplication &y) { return x.day < y.day; });
    return out;
}

SubstanceRun::SubstanceRun(const Scenario &s, const Grid &g)
    : m_s(s), m_grid(g), m_applications(datedApplications(s)), m_onCrop(s.compoundData.size(), 0.0)
{
    const size_t n = g.size();
    SoluteSoil soil;
    soil.dz = g.dz;
    soil.dist = g.dist;
    for (size_t j = 0; j < n; ++j) {
        const Horizon &h = s.horizons[g.horizon[j]];
        soil.rho.push_back(h.rho / 1000); // kg/m3 to g/cm3
        soil.thetaSat.push_back(h.thetaSat);
        soil.lenDis.push_back(h.lenDisLiq);
    }
    soil.diffusion = s.diffusion;
    soil.airBoundaryLayer = s.thiAirBouLay;
    std::vector<CompoundSetup> compounds;
    for (const CompoundInput &c : s.compoundData) {
        CompoundSetup setup;
        CompoundProperties &p = setup.props;
        p.code = c.code;
        p.molarMass = c.molMas;
        p.dt50Ref = c.dt50Ref;
        p.temRefTra = c.temRefTra;
        p.molEntTra = c.molEntTra;
        p.optimumMoisture = c.optimumMoisture;
        p.cntLiqTraRef = c.cntLiqTraRef;
        p.expLiqTra = c.expLiqTra;
        p.kf = 1; // the coefficient differs per horizon: it goes into the per-compartment factor below
        p.conLiqRef = c.conLiqRef * 1e-3; // mg/L to mg/cm3
        p.expFre = c.expFre;
        p.cofDifWatRef = c.cofDifWatRef;
        p.cofDifAirRef = c.cofDifAirRef;
        p.temRefDif = c.temRefDif;
        p.molEntSor = c.molEntSor;
        p.temRefSor = c.temRefSor;
        p.volatility = c.volatility;
        p.facUpt = c.facUpt;
        p.cofDesRat = c.cofDesRat;
        p.facSorNeqEql = c.facSorNeqEql;
        for (size_t j = 0; j < n; ++j) {
            const size_t hor = static_cast<size_t>(g.horizon[j]);
            setup.facZTra.push_back(c.facZTra.empty() ? 1.0 : c.facZTra[hor]);
            const double facZSor = c.facZSor.empty() ? 1.0 : c.facZSor[hor];
            setup.facZSor.push_back(facZSor * freundlichCoefficient(c, s.horizons[hor], s.pHCorrection));
        }
        compounds.push_back(std::move(setup));
    }
    std::vector<FormationLink> links;
    auto indexOf = [&](const std::string &code) {
        return static_cast<size_t>(std::find(s.compounds.begin(), s.compounds.end(), code) -
                                   s.compounds.begin());
    };
    for (const FormationStep &f : s.formations)
        links.push_back({indexOf(f.parent), indexOf(f.daughter), f.molarFraction});
    m_system = std::make_unique<SoluteSystem>(std::move(soil), std::move(compounds), std::move(links));
}

void SubstanceRun::startDay(long day, const CropStatus &crop, const std::vector<double> &theta)
{
    while (m_next < m_applications.size() && m_applications[m_next].day < day)
        ++m_next;
    for (; m_next < m_applications.size() && m_applications[m_next].day == day; ++m_next) {
        const Application &a = *m_applications[m_next].row;
        // Only the parent is applied; its metabolites are formed in the soil.
        const size_t parent = 0;
        double mass = a.dosage * kMgPerCm2PerKgHa;
        if (a.kind == ApplicationKind::CropByLai || a.kind == ApplicationKind::CropUserFraction) {
            double fraction = a.cropFraction;
            if (a.kind == ApplicationKind::CropByLai)
                fraction = crop.crop ? 1 - std::exp(-crop.crop->cofExtDif * crop.lai) : 0.0;
            m_onCrop[parent] += fraction * mass;
            mass *= 1 - fraction;
        }
        if (a.kind == ApplicationKind::Injection) {
            const size_t node = m_grid.nodeAt(a.depth);
            m_system->add(parent, node, mass, theta[node]);
        } else if (a.kind == ApplicationKind::Incorporation && a.depth > 0) {
            // Mixed evenly through the tilled layer, each compartment by the part of it the layer covers.
            double top = 0;
            for (size_t j = 0; j < m_grid.size() && top < a.depth; ++j) {
                const double covered = std::min(m_grid.dz[j], a.depth - top);
                m_system->add(parent, j, mass * covered / a.depth, theta[j]);
                top += m_grid.dz[j];
            }
        } else {
            m_system->add(parent, 0, mass, theta[0]);
        }
    }
}

} // namespace vados
