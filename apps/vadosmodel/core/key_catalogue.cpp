/*
 * Decides which keys and tables the input may contain, by searching fixed lists of names. A key is
 * matched whole, or by a stem with the rest of the word as its suffix, and the result says which
 * kind it is. The parser uses this to accept a line and to find a key that a value has run into;
 * the suffix is later compared with the ids listed in the tables. All comparisons are exact, case
 * included.
 */
#include "key_catalogue.h"

#include "text.h"

namespace vados
{
namespace
{

// Keys that must match in full. A name added here is also accepted by the parser as the tail of a
// longer unknown word, so a very short one could split words by accident.
constexpr std::string_view kPlainKeys[] = {
    // control
    "CallingProgram",
    "CallingProgramVersion",
    "ExposureType",
    "ExposureEndPoint",
    "TERVASLocation",
    "AssessmentSubstance",
    "InitYears",
    "NumRep",
    "TimStart",
    "TimEnd",
    "ThetaTol",
    "OptDelTimPrn",
    "DelTimPrn",
    "OptHyd",
    "DelTimQolMin",
    "DelTimQolMax",
    "PrintCumulatives",
    "GWLTol",
    "MaxItQol",
    "OptHysteresis",
    "PreHeaWetDryMin",
    "OptSys",
    "OptScreen",
    "OptPaddy",
    "OptMacropore",
    "OptAux",
    // soil
    "SoilTypeID",
    "Location",
    "OptRho",
    "ZPndMax",
    "OptSolEvp",
    "FacEvpSol",
    "CofRedEvp",
    "PrcMinEvp",
    "OptCofDifRel",
    "ExpDifLiqMilNom",
    "ExpDifLiqMilDen",
    "ExpDifGasMilNom",
    "ExpDifGasMilDen",
    "CofDifLiqTro",
    "ExpDifLiqTro",
    "CofDifGasTro",
    "ExpDifGasTro",
    "CofDifLiqCur",
    "ExpDifLiqCur",
    "CofDifGasCur",
    "ExpDifGasCur",
    "OptPnd",
    // weather and irrigation
    "MeteoStation",
    "OptMetInp",
    "OptEvp",
    "LatMet",
    "AltMet",
    "TemLboSta",
    "OptIrr",
    "IrrigationScheme",
    "IrrigationData",
    "FacPrc",
    "FacEvp",
    "DifTem",
    "OptTraRes",
    "OptRainfallEvents",
    "OptSnow",
    // lower boundary and drainage
    "ZGrwLevSta",
    "OptLbo",
    "LowerBoundaryFile",
    "FlvLiqLboAvg",
    "FlvLiqLboAmp",
    "DayFlvLiqLboMax",
    "OptBotFlux",
    "OptShapeGrwLev",
    "HeaDraBase",
    "RstAqt",
    "HeaAqfAvg",
    "HeaAqfAmp",
    "DayHeaAqfMax",
    "CofFncGrwLev",
    "ExpFncGrwLev",
    "OptDra",
    "OptSurDra",
    "NumDraLev",
    // compounds (keys without a compound code)
    "SubstanceName",
    "pHCorrection",
    "ThiAirBouLay",
    "RadGloRef",
    "FacTraDepRex",
    "FacVolDepRex",
    "FacPenDepRex",
    "FacWasDepRex",
    "FraDepRex",
    // management
    "ApplicationScheme",
    "ZTgt",
    "ZEADTop",
    "ZEADBot",
    "DelTimEvt",
    "DepositionScheme",
    // crop
    "CropCalendar",
    "RepeatCrops",
    "OptLenCrp",
    "OptCov",
    "FraCovCrpInp",
    "HgtCrpInp",
    // output
    "DateFormat",
    "OptDelOutFiles",
    "LeachingReport",
    "TargetPercentile",
    "DrainageReport",
    "AirReport",
    "SoilReport",
    "ThiLayEAD",
    "ThiLayPer",
    "RealFormat",
    "OutputDepths",
    "TERVAS_fRef",
    "IntPostApp",
};

// Each stem is followed by a compound code: DT50Ref_ABC is the stem DT50Ref_ with the suffix ABC.
// The final underscore belongs to the stem and keeps KomEql_ from matching KomEqlMax_ABC.
constexpr std::string_view kCompoundStems[] = {
    "OptDT50_",      "MolMas_",       "OptCntLiqTraRef_", "CntLiqTraRef_", "DT50Ref_",
    "TemRefTra_",    "ExpLiqTra_",    "MolEntTra_",       "MolEntSor_",    "TemRefSor_",
    "OptCofFre_",    "KSorEql_",      "KomEqlAcid_",      "KomEqlBase_",   "pKa_",
    "KomEql_",       "KomEqlMax_",    "ConLiqRef_",       "ExpFre_",       "PreVapRef_",
    "TemRefVap_",    "SlbWatRef_",    "TemRefSlb_",       "MolEntSlb_",    "MolEntVap_",
    "CofDesRat_",    "FacSorNeqEql_", "FacUpt_",          "OptDspCrp_",    "DT50DspCrp_",
    "DT50TraCrp_",   "DT50VolCrp_",   "DT50PenCrp_",      "FacWasCrp_",    "TemRefDif_",
    "CofDifWatRef_", "CofDifAirRef_",

};

// Built like the compound stems, but the suffix is a crop id.
constexpr std::string_view kCropStems[] = {
    "HLim1_",        "HLim2_",     "HLim3U_",       "HLim3L_",       "HLim4_",        "RstEvpCrp_",
    "CofExtDif_",    "CofExtDir_", "CofIntCrp_",    "TemSumSta_",    "TemSumEmgAnt_", "TemSumAntMat_",
    "ZTensiometer_", "FraCovStm_", "PreHeaIrrSta_", "IrgThreshold_",
};

constexpr std::string_view kDrainageStems[] = {"SysDra_",  "TypDra_", "RstDra_", "RstInf_",
                                               "DistDra_", "ZDra_",   "ZSurWat_"};

// A name with a final underscore is a prefix that needs an id after it; the others must match in
// full. OutputDepths is also a plain key, which does no harm because tables and keys are looked up
// separately.
constexpr std::string_view kTables[] = {
    "SoilProfile",
    "SoilProperties",
    "VanGenuchtenPar",
    "Rho",
    "LenDisLiq",
    "compounds",
    "FraPrtDau",
    "FacZTra",
    "FacZSor",
    "Applications",
    "TillageDates",
    "CntSysEql",
    "CntSysNeq",
    "FlmDep",
    "Crops",
    "IrrigationPeriods",
    "VerticalProfiles",
    "OutputDepths",
    "IrrTab",
    "GrwLev",
    "h",
    "CrpPar_",
    "RootDensity_",
};

// Returns the longest stem that begins the key, so the order of the list does not matter, or an
// empty view if there is none. The key must be longer than the stem: a bare DT50Ref_ without a
// code is not accepted.
template <size_t N> std::string_view stemOf(const std::string_view (&stems)[N], std::string_view key)
{
    std::string_view best;
    for (auto s : stems)
        if (key.size() > s.size() && startsWith(key, s) && s.size() > best.size())
            best = s;
    return best;
}

} // namespace

// The suffix is a view into the caller's key, so that string must outlive the match; the stem
// points to constant text. The lists are tried in turn and the first that fits decides the kind.
KeyMatch matchKey(std::string_view key)
{
    for (auto k : kPlainKeys)
        if (k == key)
            return {KeyKind::Plain, k, {}};
    // 6 is the length of "print_". Any suffix is accepted here, even an empty one, so a wrong
    // variable name is not found out at this point.
    if (startsWith(key, "print_"))
        return {KeyKind::Print, "print_", key.substr(6)};
    if (auto s = stemOf(kCompoundStems, key); !s.empty())
        return {KeyKind::Compound, s, key.substr(s.size())};
    if (auto s = stemOf(kCropStems, key); !s.empty())
        return {KeyKind::Crop, s, key.substr(s.size())};
    if (auto s = stemOf(kDrainageStems, key); !s.empty())
        return {KeyKind::Drainage, s, key.substr(s.size())};
    // No list takes the key. The parser then tries to split a value off its front before it
    // reports the key as unknown.
    return {};
}

bool isKnownTable(std::string_view name)
{
    for (auto t : kTables) {
        // CrpPar_ accepts CrpPar_Maize but not CrpPar_ alone, while "h" accepts only "h" and not
        // every name that begins with it.
        if (t.back() == '_' ? (name.size() > t.size() && startsWith(name, t)) : name == t)
            return true;
    }
    return false;
}

// Number of lines the parser drops after the table line, blank and comment lines not counted. If
// it is too high, rows of data are lost; if too low, headings are stored as rows.
int tableHeadingLines(std::string_view name)
{
    if (name == "SoilProfile" || name == "SoilProperties" || name == "VanGenuchtenPar")
        return 2;
    if (name == "FacZTra" || name == "FacZSor")
        return 1;
    // Every other name, unknown ones included, has its data directly below the table line.
    return 0;
}

} // namespace vados
