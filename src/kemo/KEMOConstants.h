#pragma once
// Names and codes shared with the substance library: what the binding and
// the substance queries pass to it and read from it.

#include <QString>
#include <QStringList>

namespace KEMOConstants
{

// Separator of every list text the library returns.
inline constexpr char ListDelimiter = ';';
inline constexpr char ListQuote = '"';

// Settings (organisation\application) and their values.
inline const QString SoftwareKey = QStringLiteral("Terrasim\\KEMO");
inline const QString DLLValueName = QStringLiteral("kemo_dll");
inline const QString DBValueName = QStringLiteral("kemo_db");

// What the program declares at start-up and the standard files it imports.
inline const QString ModelVersions = QStringLiteral("MODEL=VADOS/SHELL=TRAXOVADOS;5");
inline const QString DecimalSeparator = QStringLiteral(".");
inline const QString StandardSubstancesFile = QStringLiteral("TRAXOVADOS_STANDARD_SUBST.csv");
inline const QString StandardMetabolitesFile = QStringLiteral("TRAXOVADOS_STANDARD_METAB.csv");

// Every metabolite query uses this compartment.
inline constexpr int CompartmentID = 1;

// Sorption option (attribute "OptCofFreCode").
inline constexpr int SorptionUserDefined = 1;
inline constexpr int SorptionPHDependent = 2;
inline constexpr int SorptionPHIndependent = 3;

// Crop dissipation option (attribute "OptDspCrp").
inline constexpr int CropDissipationLumped = 1;
inline constexpr int CropDissipationSpecified = 2;
inline constexpr int CropDissipationCalculated = 3;

inline constexpr int MaxSubstanceCodeLength = 15;

inline const QStringList MetaboliteImportColumns = {
    QStringLiteral("PARENTCODE"), QStringLiteral("METABOLITECODE"), QStringLiteral("COMPARTMENTID"),
    QStringLiteral("FRAPRTDAU")};

// Attribute names the system reads from a substance's list.
inline const QString AttrSubstanceGUID = QStringLiteral("SubstanceGUID");
inline const QString AttrSubstanceCode = QStringLiteral("SubstanceCode");
inline const QString AttrName = QStringLiteral("Name");
inline const QString AttrFormationFraction = QStringLiteral("FRAPRTDAU");

} // namespace KEMOConstants
