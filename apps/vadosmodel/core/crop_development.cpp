/*
 * Turns a day and its air temperature into the state of the standing crop, and that state into
 * soil cover and root weights. The daily advance finds the season holding the day, derives a stage
 * from elapsed time or a temperature sum, and interpolates the stage table there. The sum carries
 * over between calls, so a skipped or repeated day shifts the development of the rest of the
 * season.
 */
#include "crop_development.h"

#include "interpolation.h"

#include <algorithm>
#include <cmath>

namespace vados
{

bool CropDevelopment::seasonContaining(const CropOccurrence &c, long day, long &emergence, long &harvest)
{
    if (!c.yearless) {
        emergence = c.emergence;
        harvest = c.harvest;
        // The harvest day is already outside the season, so another crop can emerge on it.
        return day >= emergence && day < harvest;
    }
    const int year = civilDate(day).year;
    // Last year's season is tried first because it may still be running: for 01-Oct to 01-Aug, 5
    // March 1994 falls in the season that emerged in 1993.
    for (int y : {year - 1, year}) {
        emergence = dayInYearToDay(c.emergenceInYear, y);
        harvest = dayInYearToDay(c.harvestInYear, y);
        if (harvest <= emergence)
            harvest = dayInYearToDay(c.harvestInYear, y + 1); // a winter crop harvested next year
        if (day >= emergence && day < harvest)
            return true;
    }
    // The output arguments still hold the last season tried here, so they mean something only
    // after true.
    return false;
}

CropStage interpolateStage(const std::vector<CropStage> &st, double stage)
{
    if (st.empty())
        return {};
    if (stage <= st.front().stage)
        return st.front();
    for (size_t i = 1; i < st.size(); ++i) {
        if (stage <= st[i].stage) {
            const auto &a = st[i - 1], &b = st[i];
            const double f = b.stage > a.stage ? (stage - a.stage) / (b.stage - a.stage) : 1;
            // Example: stage 0.5 between rows at stages 0 and 2 gives f = 0.25, so leaf areas 0
            // and 4 yield 1.
            auto lerp = [f](double x, double y) { return x + f * (y - x); };
            return {stage, lerp(a.lai, b.lai), lerp(a.facCrp, b.facCrp), lerp(a.zRoot, b.zRoot),
                    lerp(a.height, b.height)};
        }
    }
    return st.back();
}

const CropStatus &CropDevelopment::advance(long day, double tAir)
{
    long e = 0, h = 0;
    const CropOccurrence *found = nullptr;
    for (const auto &c : m_s.crops)
        if (seasonContaining(c, day, e, h)) {
            // The first match wins where seasons overlap, and stopping at once keeps e and h those
            // of this crop.
            found = &c;
            break;
        }
    if (!found) {
        m_status = {};
        m_temSum = 0;
        return m_status;
    }
    // A yearless crop is the same object every year, so the emergence day is compared too;
    // otherwise the temperature sum would run on into the next season.
    if (m_status.crop != found || m_status.emergence != e) {
        m_temSum = found->temSumSta;
        m_status = {};
        m_status.crop = found;
        m_status.emergence = e;
        m_status.harvest = h;
    }
    const double maxStage = found->stages.empty() ? 0 : found->stages.back().stage;
    double stage;
    // The season test guarantees h > e, so the divisor is positive.
    if (m_s.fixedCropLength) {
        // Development in proportion to time from emergence to harvest.
        stage = maxStage * static_cast<double>(day - e) / static_cast<double>(h - e);
    } else {
        // Temperature sums: emergence to anthesis is stage 0 to 1, anthesis to maturity 1 to 2.
        m_temSum += std::max(0.0, tAir);
        const double a = found->temSumEmgAnt, b = found->temSumAntMat;
        // Example: with sums of 1000 and 800, an accumulated 1400 gives 1 + 400 / 800 = 1.5.
        stage = m_temSum <= a ? m_temSum / a : 1 + (m_temSum - a) / b;
        stage = std::min(stage, maxStage);
    }
    const CropStage s = interpolateStage(found->stages, stage);
    m_status.stage = stage;
    m_status.lai = s.lai;
    m_status.facCrp = s.facCrp;
    m_status.zRoot = s.zRoot;
    m_status.height = m_s.plantOnly ? m_s.hgtCrpInp : s.height;
    return m_status;
}

double soilCover(const Scenario &s, const CropStatus &c)
{
    if (!c.crop)
        return 0;
    return s.plantOnly ? s.fraCovCrpInp : 1 - std::exp(-c.crop->cofExtDif * c.lai);
}

std::vector<double> rootWeights(const CropOccurrence &crop, double zRoot, const std::vector<double> &dz)
{
    std::vector<double> w;
    rootWeights(crop, zRoot, dz, w);
    return w;
}

void rootWeights(const CropOccurrence &crop, double zRoot, const std::vector<double> &dz,
                 std::vector<double> &w)
{
    w.assign(dz.size(), 0);
    if (zRoot <= 0)
        return;
    auto density = [&](double rel) {
        if (crop.rootDensity.empty())
            return 1.0; // no profile given: uniform over the root zone
        return interpolateLinear(
            crop.rootDensity, rel, [](const auto &p) { return p.first; },
            [](const auto &p) { return p.second; });
    };
    double top = 0, total = 0;
    for (size_t i = 0; i < dz.size() && top < zRoot; ++i) {
        const double inRoots = std::min(dz[i], zRoot - top);
        // A compartment only partly rooted counts in proportion: with 10 cm compartments and roots
        // to 25 cm, the third takes the density at relative depth 0.9 times 0.5.
        w[i] = density((top + inRoots / 2) / zRoot) * inRoots / dz[i];
        total += w[i] * dz[i];
        top += dz[i];
    }
    if (total > 0)
        for (auto &x : w)
            x /= total;
}

} // namespace vados
