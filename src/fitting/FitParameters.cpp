/*
 * Reads a text such as DEMOXAL.DT50Ref=1..1000@30 into a checked TFitParameter and converts values
 * between the natural and the internal scale. ParseFitParameter settles the bounds first, then the
 * scale, then the start, because the scale depends on the bounds and a start it has to choose
 * depends on the scale. CheckFitParameters looks at the whole list afterwards. A fault raises
 * EFitDefinitionError.
 */
#include "FitParameters.h"

#include "FitErrors.h"
#include "RunOverrideScope.h"
#include "RunOverrides.h"

#include <QLocale>

#include <cmath>

namespace
{

// Bounds spanning more than this factor are fitted on a log scale.
constexpr double LogScaleSpan = 10;

double Number(const QString &aText, const QString &aWhole, const char *aWhat)
{
    bool ok = false;
    // The C locale keeps the decimal point whatever the user's settings. "inf" and "nan" parse as
    // numbers, so finiteness is tested too; a NaN bound would slip through the later comparison of
    // the bounds.
    const double value = QLocale::c().toDouble(aText.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw EFitDefinitionError(QStringLiteral("In \"%1\": the %2 \"%3\" is not a number.")
                                      .arg(aWhole, QLatin1String(aWhat), aText));
    return value;
}

} // namespace

double TFitParameter::Internal(double aValue) const
{
    // The logarithm needs a value above 0; values within the bounds meet this, as LogScale is set
    // only for a positive lower bound.
    return LogScale ? std::log10(aValue) : aValue;
}

double TFitParameter::Natural(double aInternal) const
{
    return LogScale ? std::pow(10.0, aInternal) : aInternal;
}

double TFitParameter::NaturalSlope(double aValue) const
{
    return LogScale ? aValue * std::log(10.0) : 1.0;
}

TFitParameter ParseFitParameter(const TRunOverrideScope &aScope, TKEMOInterface &aKEMO,
                                const TRunOverrideSet &aBaseOverrides, const QString &aText)
{
    const QString example = QStringLiteral("e.g. DEMOXAL.DT50Ref=1..1000 or DEMOXAL.DT50Ref=1..1000@30");
    const int equals = aText.indexOf(QLatin1Char('='));
    const QString target = aText.left(equals).trimmed();
    // The start is cut off before the bounds are split: "0.5..2@1" gives "0.5", "2" and the start
    // "1". Without "=" the range stays empty and the test below refuses the text.
    QString range = equals < 0 ? QString() : aText.mid(equals + 1);
    QString startText;
    if (const int at = range.indexOf(QLatin1Char('@')); at >= 0) {
        startText = range.mid(at + 1);
        range = range.left(at);
    }
    const QStringList bounds = range.split(QStringLiteral(".."));
    if (equals < 0 || !target.contains(QLatin1Char('.')) || bounds.size() != 2)
        throw EFitDefinitionError(
            QStringLiteral("\"%1\" is not SUBSTANCE.ATTRIBUTE=LOWER..UPPER, %2.").arg(aText, example));

    TFitParameter parameter;
    parameter.Lower = Number(bounds[0], aText, "lower bound");
    parameter.Upper = Number(bounds[1], aText, "upper bound");
    if (parameter.Lower >= parameter.Upper)
        throw EFitDefinitionError(
            QStringLiteral("In \"%1\": the lower bound must be below the upper bound.").arg(aText));
    // Both bounds must be values the input file may take for this attribute.
    TRunOverrideSet resolved;
    for (const double bound : {parameter.Lower, parameter.Upper})
        if (const QString problem = aScope.Resolve(target, QString::number(bound, 'g', 17), resolved);
            !problem.isEmpty())
            throw EFitDefinitionError(QStringLiteral("In \"%1\": %2").arg(aText, problem));
    const TSubstanceOverride &item = resolved.Substances.front();
    parameter.SubstanceGUID = item.SubstanceGUID;
    parameter.Attribute = item.Attribute;
    parameter.Name = target.left(target.lastIndexOf(QLatin1Char('.')) + 1) + item.Attribute;
    // 1..1000 is fitted on the log scale; 1..10 spans exactly the factor and stays linear, as does
    // 0..1000, whose lower bound has no logarithm.
    parameter.LogScale = parameter.Lower > 0 && parameter.Upper / parameter.Lower > LogScaleSpan;

    if (!startText.isEmpty()) {
        parameter.Start = Number(startText, aText, "start");
        if (parameter.Start < parameter.Lower || parameter.Start > parameter.Upper)
            throw EFitDefinitionError(
                QStringLiteral("In \"%1\": the start lies outside the bounds.").arg(aText));
        return parameter;
    }
    // The base run's own value is the start if it is a number within the bounds, else the middle
    // of the internal scale: about 31.6 for 1..1000 on the log scale, 5 for 0..10.
    bool known = false;
    const double own = CompoundAttributesWithOverrides(aKEMO, parameter.SubstanceGUID, aBaseOverrides)
                           .Value(parameter.Attribute)
                           .toDouble(&known);
    if (known && own >= parameter.Lower && own <= parameter.Upper)
        parameter.Start = own;
    else
        parameter.Start = parameter.Natural(
            (parameter.Internal(parameter.Lower) + parameter.Internal(parameter.Upper)) / 2);
    return parameter;
}

void CheckFitParameters(const QList<TFitParameter> &aParameters)
{
    if (aParameters.isEmpty())
        throw EFitDefinitionError(
            QStringLiteral("Name at least one attribute to fit, e.g. --vary DEMOXAL.DT50Ref=1..1000."));
    // Each pair is compared once, the substance by its GUID and the attribute without regard to
    // case.
    for (int i = 0; i < aParameters.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (aParameters[i].SubstanceGUID == aParameters[j].SubstanceGUID &&
                aParameters[i].Attribute.compare(aParameters[j].Attribute, Qt::CaseInsensitive) == 0)
                throw EFitDefinitionError(
                    QStringLiteral("%1 is varied twice; name each attribute once.").arg(aParameters[i].Name));
}
