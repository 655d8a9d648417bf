// What one run asks for, in the kernel's own units: lengths in cm, time in
// days, water fluxes in cm/d, temperatures in degrees C. The reader converts
// from the units the input file uses (m, m/d, mm) once, here.
#pragma once
#include "date.h"
#include "gas_phase.h"
#include "number_format.h"
#include "relative_diffusion.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vados
{

struct Horizon {
    double thickness = 0; // cm
    int compartments = 0;
    double fraSand = 0, fraSilt = 0, fraClay = 0, cntOm = 0, pH = 0;
    double thetaSat = 0, thetaRes = 0, alphaDry = 0, alphaWet = 0, n = 0, kSat = 0,
           l = 0;         // alpha 1/cm, kSat cm/d
    double rho = 0;       // dry bulk density, kg/m3
    double lenDisLiq = 0; // cm; read for the solute part
};

enum class PrintStep { Days, Month, Year };
enum class LowerBoundaryKind {
    GroundwaterLevel,
    PressureHead,
    SineFlux,
    Cauchy,
    FluxOfLevel,
    ZeroFlux,
    FreeDrainage,
    Lysimeter
};
enum class IrrigationKind { None, FromFile, Automatic, Weekly };
enum class DepthSelection { Listed, All, None };

struct SeriesPoint {
    long day = 0;
    double value = 0;
};

struct DrainageSystem {
    int level = 0;
    std::string type;
    double rstDra = 0, rstInf = 0, distDra = 0, zDra = 0, zSurWat = 0; // d, d, cm, cm (depth, positive down)
};

struct CropStage {
    double stage = 0, lai = 0, facCrp = 0, zRoot = 0, height = 0; // zRoot, height cm
};

struct CropOccurrence {
    std::string id;        // crop code + sequence number, e.g. "Maize1"
    bool yearless = false; // dates repeat every year
    DayInYear emergenceInYear, harvestInYear;
    long emergence = 0, harvest = 0; // for dated calendars
    std::vector<CropStage> stages;
    std::vector<std::pair<double, double>> rootDensity; // relative depth, relative density
    double hLim1 = -10, hLim2 = -25, hLim3U = -320, hLim3L = -600, hLim4 = -8000; // cm
    double cofExtDif = 0.6, cofIntCrp = 0.25;                                     // -, cm
    double temSumSta = 0, temSumEmgAnt = 0, temSumAntMat = 0;
    double zTensiometer = 30;                     // cm
    double preHeaIrrSta = -500, irgThreshold = 0; // cm, cm
    bool hasIrrigationPeriod = false;
    DayInYear irrigationFrom, irrigationTo;
};

enum class SorptionOption { UserDefined, PhDependent, PhIndependent };

// How a compound leaves the crop canopy: one lumped half-life, transformation and volatilisation, or
// penetration into the plant and transformation.
enum class CanopyDissipation { Lumped, Specified, Calculated };
struct CanopyInput {
    CanopyDissipation option = CanopyDissipation::Lumped;
    double dt50Dsp = 1e30, dt50Tra = 1e30, dt50Vol = 1e30, dt50Pen = 1e30; // d
    double facWas = 0; // wash-off per cm of water reaching the canopy, 1/cm
};

// One compound as the compound section gives it, in kernel units.
struct CompoundInput {
    std::string code;
    double molMas = 0;                                    // g/mol
    bool optimumMoisture = true;                          // OptCntLiqTraRef
    double cntLiqTraRef = 0, expLiqTra = 0.7;             // kg/kg, -
    double dt50Ref = 0, temRefTra = 20, molEntTra = 65.4; // d, C, kJ/mol
    SorptionOption sorption = SorptionOption::PhIndependent;
    double kSorEql = 0, komEql = 0, komEqlAcid = 0, komEqlBase = 0, pKa = 0; // L/kg = cm3/g
    double conLiqRef = 1, expFre = 1;                                        // mg/L, -
    double cofDesRat = 0, facSorNeqEql = 0; // 1/d, -; read, the non-equilibrium domain is not modelled yet
    double facUpt = 0;
    double cofDifWatRef = 0;              // cm2/d
    std::vector<double> facZTra, facZSor; // per horizon; empty means 1
    CanopyInput canopy;

    // Gas phase and the temperature dependence of sorption.
    double cofDifAirRef = 0, temRefDif = 20; // cm2/d, C
    double molEntSor = 0, temRefSor = 20;    // kJ/mol, C
    Volatility volatility;                   // vapour pressure and solubility with their temperatures
};

struct FormationStep {
    std::string parent, daughter;
    double molarFraction = 0;
};

enum class ApplicationKind { SoilSurface, CropByLai, CropUserFraction, Injection, Incorporation };

// A date of the management tables: absolute, or relative to a crop event and dated once the crop
// calendar is known.
struct EventDate {
    bool relative = false;
    long day = 0;              // absolute date
    int cropNumber = 0;        // relative: crop of the calendar (1 = first)
    bool afterHarvest = false; // relative to harvest, else to emergence
    long offset = 0;           // days after the event (negative: before)
};

// One row of the application table.
struct Application : EventDate {
    ApplicationKind kind = ApplicationKind::SoilSurface;
    double dosage = 0;       // kg/ha
    double depth = 0;        // cm, injection and incorporation
    double cropFraction = 0; // user-given fraction on the crop
};

// One row of table TillageDates: the soil above the depth is mixed.
struct Tillage : EventDate {
    double depth = 0; // cm
};

struct Deposition {
    long day = 0;
    double flux = 0; // kg/ha/d, on that day
};

// A point of an initial content profile.
struct ContentAtDepth {
    double depth = 0;   // cm
    double content = 0; // mg per kg dry soil
};

// Keys of the "PlantOnly" system for exposure of the canopy; read and checked, not simulated.
struct PlantOnlyCanopy {
    double radGloRef = 500; // W/m2
    double facTraDepRex = 0.2, facVolDepRex = 0.2, facPenDepRex = 0.2, facWasDepRex = 0.2, fraDepRex = 0;
};

struct Scenario {
    // control
    std::string runName;
    std::string exposureType;
    std::string assessmentSubstance;
    long timStart = 0, timEnd = 0; // day numbers; the simulation ends at the end of timEnd
    double thetaTol = 1e-4;
    PrintStep printStep = PrintStep::Days;
    int delTimPrn = 1;
    double delTimQolMin = 1e-5, delTimQolMax = 0.2;
    bool printCumulatives = true;
    double gwlTol = 1; // cm
    int maxItQol = 30;
    std::string hysteresis = "No"; // OptHysteresis; not modelled, named in the log when asked for
    bool plantOnly = false; // "PlantOnly": the canopy is a fixed cover and height, not the stage tables
    double fraCovCrpInp = 0, hgtCrpInp = 0; // -, cm
    // soil
    std::string soilTypeId, location;
    std::vector<Horizon> horizons;
    bool rhoCalculated = false;
    double zPndMax = 0;                                    // cm
    double facEvpSol = 1, cofRedEvp = 0.79, prcMinEvp = 1; // -, cm^1/2, cm/d
    DiffusionRelations diffusion;                          // OptCofDifRel with its parameters, liquid and gas
    // weather
    std::string meteoStation;
    bool hourlyWeather = false;
    enum class Evaporation { Input, Penman, Makkink } evaporation = Evaporation::Input;
    double latitude = 0, altitude = 0; // degrees, m
    double temLboSta = 10;
    IrrigationKind irrigation = IrrigationKind::None;
    bool irrigationBySprinkler = true;
    std::string irrigationData; // scheme code naming the ".irr" file
    double facPrc = 1, facEvp = 1, difTem = 0;
    // lower boundary
    double zGrwLevSta = -100; // cm, negative below the surface
    LowerBoundaryKind lbo = LowerBoundaryKind::FreeDrainage;
    std::string lowerBoundaryFile;
    double flvLiqLboAvg = 0, flvLiqLboAmp = 0;
    DayInYear dayFlvLiqLboMax{1, 1}; // cm/d (upward positive)
    double rstAqt = 500, heaAqfAvg = -140, heaAqfAmp = 20;
    DayInYear dayHeaAqfMax{4, 1};              // d, cm, cm
    double cofFncGrwLev = 0, expFncGrwLev = 0; // cm/d, 1/cm
    std::vector<DrainageSystem> drainage;
    // management (read here because the water balance is reported for this layer)
    double zTgt = 100; // cm
    // crop
    std::string cropCalendar;
    bool repeatCrops = false;
    bool fixedCropLength = true;
    std::vector<CropOccurrence> crops;
    // output
    std::string dateFormat = "DaysFromSta";
    bool deleteDetailedOutput = false; // OptDelOutFiles: R.out is only wanted while the run is going
    RealFormat realFormat;
    bool leachingReport = false, soilReport = false;
    double targetPercentile = 80;
    std::vector<long> profileDates;
    // soil exposure ("SoilReport Yes") and the top-layer figures of the other runs
    int numRep = 0;                        // repetitions of the simulation period after the first pass
    std::string exposureEndPoint;          // "TotSol" or "PoreWat"
    double zEadTop = 0, zEadBot = 0;       // cm; the exposure layer when ZEADBot lies below ZEADTop
    double thiLayEad = 20, thiLayPer = 20; // cm
    double fRef = 1;                       // reference factor applied to the soil-exposure figures
    std::optional<int> intPostApp;         // d after the last application
    DepthSelection depthSelection = DepthSelection::Listed;
    std::vector<double> outputDepths;        // cm
    std::vector<std::string> printVariables; // names asked with "Yes"
    std::vector<std::string> compounds;
    std::vector<CompoundInput> compoundData; // in the order of table compounds
    std::vector<FormationStep> formations;
    double pHCorrection = 0;
    double thiAirBouLay = 1; // cm, air boundary layer above the soil
    std::vector<Application> applications;
    int initYears = 0, delTimEvt = 1; // warm-up years; years per evaluation period
    bool repeatApplications = false;  // DelTimEvt is a number of years, not "NoRepeat"
    std::vector<Tillage> tillages;
    std::vector<Deposition> depositions;
    std::vector<ContentAtDepth> cntSysEql, cntSysNeq; // initial contents of the first compound, by depth
    PlantOnlyCanopy plantOnlyCanopy;
    // names shown in the report blocks
    std::string substanceName, applicationScheme, irrigationScheme, depositionScheme;
    // set by the driver
    std::string inputDir;
};

// Passes through the simulation period: the first one and NumRep repetitions of it.
inline int periodPasses(const Scenario &s)
{
    return 1 + (s.numRep > 0 ? s.numRep : 0);
}

} // namespace vados
