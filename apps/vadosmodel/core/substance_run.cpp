#include "substance_run.h"

#include "interpolation.h"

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

long shiftByYears(long day, int years)
{
    CivilDate c = civilDate(day);
    c.year += years;
    if (c.month == 2 && c.day == 29 && !isValidDate(c.year, 2, 29))
        c.day = 28;
    return dayNumber(c.year, c.month, c.day);
}

namespace
{

bool inRun(const Scenario &s, long day)
{
    return day >= s.timStart && day <= s.timEnd;
}

const CropOccurrence *cropOf(const Scenario &s, const EventDate &e)
{
    // The reader names rows of a crop the calendar lacks; such a crop has no events.
    if (!e.relative || e.cropNumber < 1 || static_cast<size_t>(e.cropNumber) > s.crops.size())
        return nullptr;
    return &s.crops[e.cropNumber - 1];
}

// The days of a management date: an absolute date once; a crop event plus its offset once for a dated
// calendar, and once per season of a yearly one (from the season before the run to the one after it).
std::vector<long> eventDays(const Scenario &s, const EventDate &e)
{
    if (!e.relative)
        return {e.day};
    std::vector<long> out;
    const CropOccurrence *c = cropOf(s, e);
    if (!c)
        return out;
    auto add = [&](long emergence, long harvest) {
        out.push_back((e.afterHarvest ? harvest : emergence) + e.offset);
    };
    if (!c->yearless) {
        add(c->emergence, c->harvest);
        return out;
    }
    for (int y = civilDate(s.timStart).year - 1; y <= civilDate(s.timEnd).year + 1; ++y) {
        const long emergence = dayInYearToDay(c->emergenceInYear, y);
        long harvest = dayInYearToDay(c->harvestInYear, y);
        if (harvest <= emergence)
            harvest = dayInYearToDay(c->harvestInYear, y + 1);
        add(emergence, harvest);
    }
    return out;
}

// Repetition every `years` years: a yearly calendar's seasons are thinned to every n-th one from the first
// in the run; a single date is repeated n, 2n, ... years later.
std::vector<long> repeated(const Scenario &s, std::vector<long> days, bool seasonal, int years)
{
    std::erase_if(days, [&](long d) { return seasonal && !inRun(s, d); });
    std::vector<long> out;
    for (size_t k = 0; k < days.size(); ++k) {
        if (seasonal) {
            if (k % static_cast<size_t>(years) == 0)
                out.push_back(days[k]);
            continue;
        }
        for (int shift = 0; shiftByYears(days[k], shift) <= s.timEnd; shift += years)
            out.push_back(shiftByYears(days[k], shift));
    }
    return out;
}

template <typename Dated> void keepRunDaysInOrder(const Scenario &s, std::vector<Dated> &v)
{
    std::erase_if(v, [&](const Dated &d) { return !inRun(s, d.day); });
    std::stable_sort(v.begin(), v.end(), [](const Dated &x, const Dated &y) { return x.day < y.day; });
}

} // namespace

std::vector<DatedApplication> datedApplications(const Scenario &s)
{
    std::vector<DatedApplication> out;
    for (const Application &a : s.applications) {
        std::vector<long> days = eventDays(s, a);
        if (s.repeatApplications) {
            const CropOccurrence *c = cropOf(s, a);
            days = repeated(s, std::move(days), c && c->yearless, std::max(s.delTimEvt, 1));
        }
        for (long d : days)
            out.push_back({d, &a});
    }
    keepRunDaysInOrder(s, out);
    return out;
}

std::vector<DatedTillage> datedTillages(const Scenario &s)
{
    std::vector<DatedTillage> out;
    for (const Tillage &t : s.tillages)
        for (long d : eventDays(s, t))
            out.push_back({d, t.depth});
    keepRunDaysInOrder(s, out);
    return out;
}

namespace
{

std::vector<CanopyRates> canopyRatesOf(const Scenario &s)
{
    std::vector<CanopyRates> out;
    for (const CompoundInput &c : s.compoundData)
        out.push_back(canopyRates(c.canopy));
    return out;
}

} // namespace

SubstanceRun::SubstanceRun(const Scenario &s, const Grid &g)
    : m_s(s), m_grid(g), m_applications(datedApplications(s)), m_tillages(datedTillages(s)),
      m_canopy(canopyRatesOf(s)), m_deposited(s.compoundData.size(), 0.0)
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

void SubstanceRun::setInitialContents(const std::vector<double> &theta)
{
    if (m_s.cntSysEql.empty() && m_s.cntSysNeq.empty())
        return;
    const size_t n = m_grid.size();
    std::vector<double> eq(n), neq(n);
    for (size_t j = 0; j < n; ++j) {
        auto at = [&](const std::vector<ContentAtDepth> &profile) {
            return interpolateLinear(
                profile, m_grid.depth[j], [](const ContentAtDepth &p) { return p.depth; },
                [](const ContentAtDepth &p) { return p.content; });
        };
        // mg per kg of dry soil times kg/m3 of soil gives mg per cm3 of soil after 1e-6 m3/cm3.
        const double rho = m_s.horizons[m_grid.horizon[j]].rho;
        eq[j] = at(m_s.cntSysEql) * rho * 1e-6;
        neq[j] = at(m_s.cntSysNeq) * rho * 1e-6;
    }
    m_system->setContents(0, eq, neq, theta);
}

std::vector<double> SubstanceRun::onCrop() const
{
    std::vector<double> out;
    for (size_t i = 0; i < m_canopy.compoundCount(); ++i)
        out.push_back(m_canopy.balance(i).applied);
    return out;
}

void SubstanceRun::startDay(long day, const CropStatus &crop, const std::vector<double> &theta,
                            double canopyWater)
{
    if (m_cropYesterday && crop.crop != m_cropYesterday)
        m_canopy.harvest();
    m_cropYesterday = crop.crop;
    tillDue(day, theta);
    applyDue(day, crop, theta);
    depositDue(day, theta);
    m_canopy.passDay(crop.crop ? canopyWater : 0.0, m_washedOff);
    for (size_t i = 0; i < m_washedOff.size(); ++i)
        m_system->add(i, 0, m_washedOff[i], theta[0]);
}

void SubstanceRun::tillDue(long day, const std::vector<double> &theta)
{
    for (; m_nextTillage < m_tillages.size() && m_tillages[m_nextTillage].day <= day; ++m_nextTillage)
        if (m_tillages[m_nextTillage].day == day) {
            m_system->mixLayer(m_tillages[m_nextTillage].depth, theta);
            ++m_tillagesDone;
        }
}

void SubstanceRun::depositDue(long day, const std::vector<double> &theta)
{
    // Deposition reaches the parent only, like applications; a day's flux is that day's amount.
    for (const Deposition &d : m_s.depositions)
        if (d.day == day) {
            const double mass = d.flux * kMgPerCm2PerKgHa;
            m_system->add(0, 0, mass, theta[0]);
            m_deposited[0] += mass;
        }
}

void SubstanceRun::applyDue(long day, const CropStatus &crop, const std::vector<double> &theta)
{
    while (m_next < m_applications.size() && m_applications[m_next].day < day)
        ++m_next;
    for (; m_next < m_applications.size() && m_applications[m_next].day == day; ++m_next) {
        const Application &a = *m_applications[m_next].row;
        // Only the parent is applied; its metabolites are formed in the soil.
        const size_t parent = 0;
        double mass = a.dosage * kMgPerCm2PerKgHa;
        if (a.kind == ApplicationKind::CropByLai || a.kind == ApplicationKind::CropUserFraction) {
            // Without a standing crop nothing is intercepted: the spray reaches the soil.
            double fraction = 0;
            if (crop.crop)
                fraction = a.kind == ApplicationKind::CropByLai ? soilCover(m_s, crop) : a.cropFraction;
            m_canopy.apply(parent, fraction * mass);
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
