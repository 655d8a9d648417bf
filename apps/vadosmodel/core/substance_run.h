// The compounds of one run: builds the solute column from the scenario and the
// grid, dates the applications and puts them into the soil (or on the crop),
// and advances the solutes with every water step. Masses inside are mg,
// concentrations mg per cm3 of liquid, contents mg per cm3 of soil.
#pragma once
#include "canopy.h"
#include "crop_development.h"
#include "grid.h"
#include "scenario.h"
#include "substance.h"

#include <memory>
#include <vector>

namespace vados
{

constexpr double kMgPerCm2PerKgHa = 1e-2; // 1 kg/ha = 1e6 mg over 1e8 cm2

struct DatedApplication {
    long day = 0;
    const Application *row = nullptr;
};

// Every application of the run on its day: absolute rows once, rows relative to a crop event once per
// season of that crop within the run's period. With a repeat interval of n years, absolute rows (and rows
// of a dated calendar) recur every n years from their date, relative rows of a yearly calendar in every
// n-th season from the first one in the period.
std::vector<DatedApplication> datedApplications(const Scenario &s);

struct DatedTillage {
    long day = 0;
    double depth = 0; // cm
};
// Every tillage of the run on its day: absolute rows once, relative rows in every season of their crop.
std::vector<DatedTillage> datedTillages(const Scenario &s);

// The day `years` years after `day`; 29 February becomes 28 February in other years.
long shiftByYears(long day, int years);

// Freundlich coefficient at ConLiqRef (cm3/g) of a compound in a horizon.
double freundlichCoefficient(const CompoundInput &c, const Horizon &h, double pHCorrection);

class SubstanceRun
{
public:
    SubstanceRun(const Scenario &s, const Grid &g);

    // The first compound's initial contents (CntSysEql, CntSysNeq), before the first day.
    void setInitialContents(const std::vector<double> &theta);
    // The day's management before its water steps: harvest clears the canopy, tillage mixes, applications
    // and depositions arrive, and the canopy passes the day with `canopyWater` cm of rain and sprinkler
    // water reaching it; what it washes off lands on the soil surface.
    void startDay(long day, const CropStatus &crop, const std::vector<double> &theta, double canopyWater = 0);
    void step(const SoluteForcing &f) { m_system->step(f); }
    // Back to the first application, tillage and deposition, for the next pass through the simulation period.
    void restartPeriod() { m_next = m_nextTillage = m_nextDeposition = 0; }

    const SoluteSystem &system() const { return *m_system; }
    const CropCanopy &canopy() const { return m_canopy; }
    // mg/cm2 of each compound that landed on the crop instead of the soil.
    std::vector<double> onCrop() const;
    // mg/cm2 of each compound deposited onto the soil (counted in the soil balance as applied).
    const std::vector<double> &deposited() const { return m_deposited; }
    int tillageCount() const { return m_tillagesDone; }

private:
    const Scenario &m_s;
    const Grid &m_grid;
    std::unique_ptr<SoluteSystem> m_system;
    void applyDue(long day, const CropStatus &crop, const std::vector<double> &theta);
    void tillDue(long day, const std::vector<double> &theta);
    void depositDue(long day, const std::vector<double> &theta);

    std::vector<DatedApplication> m_applications;
    size_t m_next = 0;
    std::vector<DatedTillage> m_tillages;
    size_t m_nextTillage = 0;
    int m_tillagesDone = 0;
    size_t m_nextDeposition = 0;
    CropCanopy m_canopy;
    const CropOccurrence *m_cropYesterday = nullptr;
    std::vector<double> m_deposited, m_washedOff;
};

} // namespace vados
