/*
 * Holds the table of substance attributes and answers questions about values from it: whether a
 * value is valid, whether a run needs it and which needed ones are missing. missingAttributes ties
 * these together: for each entry it asks attributeNeeded, which may look at the value of another
 * attribute, and then rangeProblem. The table is constant, so the functions share no changing
 * state. Problems are returned as texts, empty when there is none; parseBooleanText throws
 * instead. The texts for true and false and the rules for a substance code are kept here too.
 */
#include "KemoAttributes.h"
#include "KemoError.h"

#include <cmath>

namespace kemo
{

namespace
{

// Upper limit for the sorption coefficients and the solubility in the table, itself still valid.
constexpr double Huge = 1e7;
constexpr double TempMin = -50, TempMax = 100;  // degrees Celsius
constexpr double EnthMin = -1e6, EnthMax = 1e6; // kJ/mol; wide enough for every import we produce
// Turns an option value into its bit in neededMask, so that several values can be combined: Opt(2)
// | Opt(3) is 4 + 8 = 12. The value must lie from 0 to 31.
constexpr unsigned Opt(int aValue)
{
    return 1u << aValue;
}

using K = TAttributeKind;

// Order is the order of the editor's form and of the list texts.
const std::vector<TAttributeDef> Catalogue = {
    {"MolMass", K::Real, 0, 10000, true, nullptr, 0, true, "Molar mass", "g.mol-1"},
    {"DT50Ref", K::Real, 0, 1e6, true, nullptr, 0, true, "Half-life of transformation", "d"},
    {"TemRefTra", K::Real, TempMin, TempMax, false, nullptr, 0, true,
     "Reference temperature of transformation", "C"},
    {"MolEntTra", K::Real, EnthMin, EnthMax, false, nullptr, 0, true, "Molar enthalpy of transformation",
     "kJ.mol-1"},
    {"OptCntLiqTraRef", K::Boolean, 0, 1, false, nullptr, 0, true, "Transformation at optimum moisture", ""},
    {"CntLiqTraRef", K::Real, 0, 10, false, "OptCntLiqTraRef", Opt(0), true, "Reference liquid content",
     "kg.kg-1"},
    {"ExpLiqTra", K::Real, 0, 10, false, nullptr, 0, true, "Exponent of moisture dependence", "-"},
    {"OptCofFreCode", K::Option, 1, 3, false, nullptr, 0, true, "Sorption option", ""},
    {"KsorEql", K::Real, 0, Huge, false, "OptCofFreCode", Opt(1), true, "Sorption coefficient", "L.kg-1"},
    {"KomEql", K::Real, 0, Huge, false, "OptCofFreCode", Opt(3), true,
     "Coefficient for sorption on organic matter", "L.kg-1"},
    {"KomEqlAcid", K::Real, 0, Huge, false, "OptCofFreCode", Opt(2), true, "Kom of the acid form", "L.kg-1"},
    {"KomEqlBase", K::Real, 0, Huge, false, "OptCofFreCode", Opt(2), true, "Kom of the base form", "L.kg-1"},
    {"PKA", K::Real, -5, 20, false, "OptCofFreCode", Opt(2), true, "pKa", "-"},
    {"PhCorrection", K::Real, -10, 10, false, "OptCofFreCode", Opt(2), true, "pH correction", "-"},
    {"TemRefSor", K::Real, TempMin, TempMax, false, nullptr, 0, true, "Reference temperature of sorption",
     "C"},
    {"MolEntSor", K::Real, EnthMin, EnthMax, false, nullptr, 0, true, "Molar enthalpy of sorption",
     "kJ.mol-1"},
    {"ConLiqRef", K::Real, 0, 1e6, true, nullptr, 0, true, "Reference concentration in liquid phase",
     "mg.L-1"},
    {"ExpFre", K::Real, 0, 5, true, nullptr, 0, true, "Freundlich exponent", "-"},
    {"FacSorNeqEql", K::Real, 0, 1000, false, nullptr, 0, true, "Factor for non-equilibrium sorption", "-"},
    {"CofDesRat", K::Real, 0, 1000, false, nullptr, 0, true, "Desorption rate coefficient", "d-1"},
    {"PreVapRef", K::Real, 0, 1e6, false, nullptr, 0, true, "Saturated vapour pressure", "Pa"},
    {"TemRefVap", K::Real, TempMin, TempMax, false, nullptr, 0, true,
     "Reference temperature of vapour pressure", "C"},
    {"MolEntVap", K::Real, EnthMin, EnthMax, false, nullptr, 0, true, "Molar enthalpy of vaporisation",
     "kJ.mol-1"},
    {"SlbWatRef", K::Real, 0, Huge, false, nullptr, 0, true, "Solubility in water", "mg.L-1"},
    {"TemRefSlb", K::Real, TempMin, TempMax, false, nullptr, 0, true, "Reference temperature of solubility",
     "C"},
    {"MolEntSlb", K::Real, EnthMin, EnthMax, false, nullptr, 0, true, "Molar enthalpy of dissolution",
     "kJ.mol-1"},
    {"CofDifWatRef", K::Real, 0, 10, false, nullptr, 0, true, "Diffusion coefficient in water", "m2.d-1"},
    {"CofDifAirRef", K::Real, 0, 100, false, nullptr, 0, true, "Diffusion coefficient in air", "m2.d-1"},
    {"TemRefDif", K::Real, TempMin, TempMax, false, nullptr, 0, true, "Reference temperature of diffusion",
     "C"},
    {"FacUpt", K::Real, 0, 10, false, nullptr, 0, true, "Plant uptake factor", "-"},
    {"OptDspCrp", K::Option, 1, 3, false, nullptr, 0, true, "Crop dissipation option", ""},
    {"DT50DspCrp", K::Real, 0, 1e6, true, "OptDspCrp", Opt(1), true, "Half-life of dissipation on the crop",
     "d"},
    {"DT50TraCrp", K::Real, 0, 1e6, true, "OptDspCrp", Opt(2) | Opt(3), true,
     "Half-life of transformation on the crop", "d"},
    {"DT50VolCrp", K::Real, 0, 1e6, true, "OptDspCrp", Opt(2), true,
     "Half-life of volatilisation from the crop", "d"},
    {"DT50PenCrp", K::Real, 0, 1e6, true, "OptDspCrp", Opt(3), true, "Half-life of penetration into the crop",
     "d"},
    {"FacWasCrp", K::Real, 0, 1e5, false, nullptr, 0, true, "Wash-off factor", "m-1"},
    // Kept for the user, not read by the kernel.
    {"OptDT50", K::Integer, 0, 99, false, "", 0, false, "Half-life option", ""},
    {"Remarks", K::Text, 0, 0, false, "", 0, false, "Remarks", ""},
};

// Gives the value of a controlling attribute as a number, or -1 when it is null or cannot be
// converted. A Boolean becomes 1 or 0, so Opt(0) in the table means "needed when false".
int optionValue(const QVariant &aValue)
{
    if (aValue.isNull())
        return -1;
    if (aValue.typeId() == QMetaType::Bool)
        return aValue.toBool() ? 1 : 0;
    bool ok = false;
    const int value = aValue.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

// The table is filled during static initialisation, so initialisers of static objects in other
// source files must not depend on it.
const std::vector<TAttributeDef> &attributeCatalogue()
{
    return Catalogue;
}

// The pointer stays valid while the program runs, since the table never changes. Keys in
// TAttributeValues are case-sensitive, so use the name of the entry found, not aName, to look up a
// value.
const TAttributeDef *findAttribute(const QString &aName)
{
    for (const auto &def : Catalogue)
        if (aName.compare(QLatin1String(def.name), Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

bool attributeNeeded(const TAttributeDef &aDef, const TAttributeValues &aValues)
{
    if (aDef.neededWhen == nullptr)
        return true;
    // An empty name differs from nullptr: it marks an attribute that a run never needs.
    if (*aDef.neededWhen == '\0')
        return false;
    const int value = optionValue(aValues.value(QString::fromLatin1(aDef.neededWhen)));
    // The limits come first because shifting by a negative count or by 32 or more is undefined.
    // With OptCofFreCode 3 the bit is 8: KomEql, with mask 8, is needed and KsorEql, with mask 2,
    // is not. A missing controlling value gives -1 and so makes no dependent attribute needed.
    return value >= 0 && value < 32 && (aDef.neededMask & (1u << value)) != 0;
}

// Lists names in catalogue order; an empty list means the substance is complete. A missing option
// code hides the attributes that depend on it, but is itself listed, so more names can appear once
// it is filled in.
QStringList missingAttributes(const TAttributeValues &aValues)
{
    QStringList missing;
    for (const auto &def : Catalogue) {
        if (!attributeNeeded(def, aValues))
            continue;
        const QVariant value = aValues.value(QString::fromLatin1(def.name));
        // The null test is needed because rangeProblem accepts null. A value outside its range
        // counts as missing for numbers as well as for option codes.
        if (value.isNull() || !rangeProblem(def, value).isEmpty())
            missing << QString::fromLatin1(def.name);
    }
    return missing;
}

// Null passes because absence is judged by missingAttributes; text and Boolean values have no
// range to check.
QString rangeProblem(const TAttributeDef &aDef, const QVariant &aValue)
{
    if (aValue.isNull() || aDef.kind == TAttributeKind::Text || aDef.kind == TAttributeKind::Boolean)
        return {};
    bool ok = false;
    const double value = aValue.toDouble(&ok);
    // Not-a-number must be refused here: its comparisons with both limits below are false, so a
    // Real attribute would pass.
    if (!ok || !std::isfinite(value))
        return QStringLiteral("%1 must be a number").arg(QLatin1String(aDef.name));
    if (aDef.kind != TAttributeKind::Real && value != std::floor(value))
        return QStringLiteral("%1 must be a whole number").arg(QLatin1String(aDef.name));
    // With minExclusive the lower limit itself is refused: 0 is invalid for DT50Ref but valid for
    // ExpLiqTra. The upper limit is always allowed.
    const bool belowMin = aDef.minExclusive ? value <= aDef.min : value < aDef.min;
    if (belowMin || value > aDef.max) {
        const QString lower =
            aDef.minExclusive ? QStringLiteral("above %1 and at most") : QStringLiteral("from %1 to");
        // The first arg call fills %1 and %2 together, the next ones %3 and %4, so their order
        // matters. A DT50Ref of 0 gives "DT50Ref must be above 0 and at most 1000000 (found 0)".
        return QStringLiteral("%1 must be %2 %3 (found %4)")
            .arg(QLatin1String(aDef.name), lower.arg(aDef.min, 0, 'g', 15))
            .arg(aDef.max, 0, 'g', 15)
            .arg(value, 0, 'g', 15);
    }
    return {};
}

// The form shows this text, and parseBooleanText compares with its own literals; a new wording
// here must be added there, or the library cannot read its own text. The same holds for
// boolFalseText.
QString boolTrueText()
{
    return QStringLiteral("Yes");
}
QString boolFalseText()
{
    return QStringLiteral("No");
}

// Ignores case and outer blanks, so " YES " is true. An empty text is not taken as false but
// throws.
bool parseBooleanText(const QString &aText)
{
    const QString text = aText.trimmed().toLower();
    if (text == QLatin1String("yes") || text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("no") || text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    throw TKemoError(QStringLiteral("\"%1\" is not a Boolean text; use %2 or %3")
                         .arg(aText, boolTrueText(), boolFalseText()));
}

// Reports the first problem found, in the order empty, too long, bad character. Trimming serves
// only the empty test: a code with a leading blank is refused by the loop, not corrected.
QString codeProblem(const QString &aCode)
{
    if (aCode.trimmed().isEmpty())
        return QStringLiteral("The substance code must not be empty");
    // Fifteen characters are accepted, sixteen are not.
    if (aCode.size() > MaxSubstanceCodeLength)
        return QStringLiteral("The substance code \"%1\" is longer than %2 characters")
            .arg(aCode)
            .arg(MaxSubstanceCodeLength);
    // The comparison with the blank also catches tabs and other control characters, and the limit
    // of 126 excludes the delete character along with everything beyond ASCII.
    for (const QChar c : aCode)
        if (c.unicode() <= ' ' || c == QLatin1Char(';') || c == QLatin1Char('"') || c.unicode() > 126)
            return QStringLiteral(
                       "The substance code \"%1\" may hold neither blanks, \";\", \" nor "
                       "characters outside plain ASCII, because it becomes part of the model's keys")
                .arg(aCode);
    return {};
}

} // namespace kemo
