// Which crop stands in the field on a day, and its leaf area, crop factor,
// rooting depth and height from the development stage tables.
#pragma once
#include "scenario.h"

#include <vector>

namespace vados
{

struct CropStatus {
    const CropOccurrence *crop = nullptr; // null: bare soil
    double stage = 0, lai = 0, facCrp = 0, zRoot = 0, height = 0;
    long emergence = 0, harvest = 0;
};

class CropDevelopment
{
public:
    explicit CropDevelopment(const Scenario &s) : m_s(s) {}
    // Advances to `day` (called once per day, in order) with that day's mean air temperature.
    const CropStatus &advance(long day, double meanAirTemperature);
    const CropStatus &status() const { return m_status; }

    // Emergence and harvest of an occurrence in the season that contains `day`, if any.
    static bool seasonContaining(const CropOccurrence &c, long day, long &emergence, long &harvest);

private:
    const Scenario &m_s;
    CropStatus m_status;
    double m_temSum = 0;
};

// Fraction of the soil covered by the canopy: 1 - exp(-CofExtDif LAI), or the
// fixed FraCovCrpInp of the "PlantOnly" system; 0 for bare soil.
double soilCover(const Scenario &s, const CropStatus &c);

// Root density weights per compartment (sum of weight times thickness is 1) for a rooting depth.
std::vector<double> rootWeights(const CropOccurrence &crop, double zRoot, const std::vector<double> &dz);
// The same into `w`, which keeps its storage (the time loop allocates nothing).
void rootWeights(const CropOccurrence &crop, double zRoot, const std::vector<double> &dz,
                 std::vector<double> &w);

// The stage table interpolated at a development stage.
CropStage interpolateStage(const std::vector<CropStage> &stages, double stage);

} // namespace vados
