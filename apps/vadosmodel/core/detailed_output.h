// R.out: the time series and vertical profiles the input file asks to print.
// Layout (docs/file-formats.md): "*" comment lines; one header line whose words
// from the third on are the output depths in m; then records of
//   time(d since TimStart)  date  NAME  value(s)
// and on profile dates one "Profile_<code>" record per compartment with the
// depth (m) in column 4 and THETA PREHEA TEM CONSYS CONSYSEQL CONSYSNEQ CONLIQ
// CONGAS in columns 5 to 12.
#pragma once
#include "number_format.h"
#include "output_file.h"
#include "simulation.h"
#include "soil_report.h"

#include <string>
#include <vector>

namespace vados
{

class DetailedOutput : public RunObserver
{
public:
    // layer: the soil-exposure or top-layer series, for the EAD, TWA and Per variables; may be null.
    DetailedOutput(const std::string &path, const Scenario &s, const Grid &grid,
                   const LayerExposure *layer = nullptr);
    bool isOpen() const { return m_file.isOpen(); }
    // The failure's error-listing line when the file could not be created.
    std::string openFailure() const { return m_file.failureText(); }
    void onStart(const ModelState &st) override;
    void onDayEnd(const ModelState &st) override;
    void onFinish(const ModelState &st) override;
    // Print variables the input asks for that this kernel does not produce.
    const std::vector<std::string> &unavailable() const { return m_unavailable; }
    // Output depths (cm) below the profile, left out of the file.
    const std::vector<double> &droppedDepths() const { return m_dropped; }
    // Every variable name this kernel can print.
    static const std::vector<std::string> &knownVariables();

private:
    bool isPrintDay(long day) const;
    // Raises OutputWriteFailure when the file refuses the line.
    void line(const std::string &text);
    void writeRecords(const ModelState &st);
    void writeProfiles(const ModelState &st);
    void writeCompoundRecords(const ModelState &st, const std::string &prefix, double interval);
    bool producesCompoundVariable(const std::string &name) const;

    OutputFile m_file;
    const Scenario &m_s;
    const Grid &m_grid;
    RealFormat m_fmt;
    std::vector<double> m_depths;    // cm
    std::vector<double> m_dropped;   // cm
    std::vector<size_t> m_depthNode; // compartment of each depth
    std::vector<size_t> m_depthFace; // nearest compartment face of each depth
    std::vector<std::string> m_vars, m_compoundVars, m_unavailable;
    const LayerExposure *m_layer = nullptr;
    size_t m_targetFace = 0;
    size_t m_tillageFace = 0;     // 0: the run has no tillage
    WaterTotals m_origin, m_last; // totals at the start of the reported pass and at the previous print
    // Per compound: at the start of the reported pass and at the previous print.
    std::vector<CompoundBalance> m_originBalance, m_lastBalance;
    std::vector<CanopyBalance> m_originCanopy;
    std::vector<std::vector<double>> m_originFaceMass, m_lastFaceMass;
    std::vector<std::vector<double>> m_originGasFaceMass, m_lastGasFaceMass; // the soil-air part
    double m_lastTime = 0;
    long m_lastPrintDay = 0;
    double m_stepSum = 0;
    long m_stepDays = 0;
};

} // namespace vados
