// The compounds of one run: builds the solute column from the scenario and the
// grid, dates the applications and puts them into the soil (or on the crop),
// and advances the solutes with every water step. Masses inside are mg,
// concentrations mg per cm3 of liquid, contents mg per cm3 of soil.
#pragma once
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
// season of that crop within the run's period.
std::vector<DatedApplication> datedApplications(const Scenario &s);

// Freundlich coefficient at ConLiqRef (cm3/g) of a compound in a horizon.
double freundlichCoefficient(const CompoundInput &c, const Horizon &h, double pHCorrection);

class SubstanceRun
{
public:
    SubstanceRun(const Scenario &s, const Grid &g);

    // The day's applications, before its water steps.
    void startDay(long day, const CropStatus &crop, const std::vector<double> &theta);
    void step(const SoluteForcing &f) { m_system->step(f); }
    // Back to the first application, for the next pass through the simulation period.
    void restartPeriod() { m_next = 0; }

    const SoluteSystem &system() const { return *m_system; }
    // mg/cm2 of each compound that landed on the crop instead of the soil.
    const std::vector<double> &onCrop() const { return m_onCrop; }

private:
    const Scenario &m_s;
    const Grid &m_grid;
    std::unique_ptr<SoluteSystem> m_system;
    std::vector<DatedApplication> m_applications;
    size_t m_next = 0;
    std::vector<double> m_onCrop;
};

} // namespace vados
