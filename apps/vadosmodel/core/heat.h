// Heat conduction in the soil: volumetric heat capacity after de Vries (1963)
// and thermal conductivity after Campbell (1985), both from the horizon's
// composition and the current water content; implicit conduction with the
// surface at air temperature plus DifTem and no heat flux at the bottom.
#pragma once
#include "grid.h"
#include "scenario.h"
#include "tridiagonal.h"

#include <vector>

namespace vados
{

struct ThermalProperties {
    double capacity = 0;     // J m-3 K-1
    double conductivity = 0; // J m-1 d-1 K-1
};

ThermalProperties thermalProperties(const Horizon &h, double theta);

// The same relations for one horizon, with what depends on its composition alone worked out once:
// the run asks for every compartment after every weather interval.
class ThermalRelation
{
public:
    explicit ThermalRelation(const Horizon &h);
    ThermalProperties operator()(double theta) const;

private:
    double m_solidCapacity;    // J m-3 K-1
    double m_a, m_b, m_c, m_d; // Campbell's coefficients
};

class HeatColumn
{
public:
    explicit HeatColumn(const Grid &grid);
    void setTemperature(const std::vector<double> &t) { m_t = t; }
    const std::vector<double> &temperature() const { return m_t; }
    // Fully implicit step of dt days; per-node capacity and conductivity.
    void step(double dt, double surfaceTemperature, const std::vector<ThermalProperties> &props);

private:
    std::vector<double> m_dzM, m_distM; // m
    std::vector<double> m_t;
    Tridiagonal m_sys;
    std::vector<double> m_next;
};

} // namespace vados
