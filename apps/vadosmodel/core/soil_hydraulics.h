// Water retention and conductivity of one horizon. The solver asks for water
// content, differential capacity and conductivity at a pressure head in one
// call because they share the expensive powers.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace vados
{

struct HydraulicState {
    double theta = 0;    // m3/m3
    double capacity = 0; // d theta / d h, 1/cm
    double k = 0;        // cm/d
};

class HydraulicModel
{
public:
    virtual ~HydraulicModel() = default;
    virtual HydraulicState at(double h) const = 0; // h in cm (negative when unsaturated)
    // at() for `count` heads into three arrays: one call for a run of compartments of one horizon.
    virtual void evaluate(const double *h, std::size_t count, double *theta, double *capacity,
                          double *k) const;
    virtual double thetaSat() const = 0;
    virtual double thetaRes() const = 0;
    // Pressure head at a water content; used for initial states and checks.
    virtual double headAt(double theta) const = 0;
};

// Van Genuchten (1980) retention with the Mualem (1976) conductivity model.
class VanGenuchtenMualem final : public HydraulicModel
{
public:
    VanGenuchtenMualem(double thetaRes, double thetaSat, double alpha, double n, double kSat, double l);
    HydraulicState at(double h) const override;
    double thetaSat() const override { return m_ts; }
    double thetaRes() const override { return m_tr; }
    double headAt(double theta) const override;

private:
    double m_tr, m_ts, m_alpha, m_n, m_m, m_ks, m_l;
};

// Gardner (1958) exponential conductivity with the matching exponential
// retention curve; the soil for which Srivastava and Yeh (1991) solved
// transient infiltration analytically.
class GardnerExponential final : public HydraulicModel
{
public:
    GardnerExponential(double thetaRes, double thetaSat, double alpha, double kSat);
    HydraulicState at(double h) const override;
    double thetaSat() const override { return m_ts; }
    double thetaRes() const override { return m_tr; }
    double headAt(double theta) const override;

private:
    double m_tr, m_ts, m_alpha, m_ks;
};

// Any model sampled once on a fine grid and interpolated linearly. The grid
// coordinate is a piecewise-linear log2|h| read straight from the number's
// exponent and mantissa (128 points per doubling of |h|, from 2^-14 to 2^27 cm),
// so a lookup needs no logarithm, exponential or power; the run evaluates
// these functions millions of times. The deviation from the sampled model stays
// below 5e-6 in water content and 5e-4 relative in conductivity and capacity, and
// mass conservation is unaffected because the solver uses the table's theta throughout.
class TabulatedHydraulics final : public HydraulicModel
{
public:
    explicit TabulatedHydraulics(const HydraulicModel &exact);
    HydraulicState at(double h) const override;
    void evaluate(const double *h, std::size_t count, double *theta, double *capacity,
                  double *k) const override;
    double thetaSat() const override { return m_ts; }
    double thetaRes() const override { return m_tr; }
    double headAt(double theta) const override { return m_headOf(theta); }

private:
    static constexpr int kOctaveMin = -14, kOctaveMax = 27;
    static constexpr double kPerOctave = 128;
    static double coordinate(double absH); // piecewise-linear log2
    static double absHeadAt(double coordinate);
    struct Point {
        double theta, cap, k;
    };
    std::vector<Point> m_table; // the three functions side by side: one lookup reads one place
    double m_ts, m_tr;
    std::function<HydraulicState(double)> m_exact;
    std::function<double(double)> m_headOf;
};

} // namespace vados
