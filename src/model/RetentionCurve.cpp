/*
 * Computes the retention and conductivity curves of a soil block from its table row.
 * VanGenuchtenOfRow reads the parameters, RetentionCurveProblem tells whether they give a curve,
 * and TRetentionCurve takes them over after the same check. Theta and Conductivity both build on
 * Saturation, and Sample calls them for each head.
 */
#include "RetentionCurve.h"

#include "Exceptions.h"
#include "FloatText.h"
#include "TableDataset.h"

#include <cmath>

namespace
{

// Keeps NULL apart from 0, so that an empty field is reported as missing and not as a wrong
// number.
std::optional<double> ValueOf(const TTableDataset &aBlocks, const char *aColumn)
{
    const QVariant value = aBlocks.Value(QLatin1String(aColumn));
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QString MustExceed(const QString &aName, double aValue, const QString &aLimit)
{
    return QStringLiteral("No curve: %1 must be greater than %2 (now %3).")
        .arg(aName, aLimit, FloatText(aValue));
}

} // namespace

TVanGenuchten VanGenuchtenOfRow(const TTableDataset &aBlocks)
{
    // Without a current row all six parameters stay empty, and RetentionCurveProblem then asks for
    // the first one.
    if (!aBlocks.Active() || aBlocks.IsEmpty())
        return {};
    return {ValueOf(aBlocks, "THETASAT"), ValueOf(aBlocks, "THETARES"), ValueOf(aBlocks, "ALPHA"),
            ValueOf(aBlocks, "N"),        ValueOf(aBlocks, "KSAT"),     ValueOf(aBlocks, "L")};
}

QString RetentionCurveProblem(const TVanGenuchten &aParameters)
{
    // Named as the editor labels them, so the user finds the field to correct.
    const struct {
        const std::optional<double> &Value;
        const char *Name;
    } required[] = {
        {aParameters.ThetaSat, "Theta Sat (m3 m-3)"}, {aParameters.ThetaRes, "Theta Res (m3 m-3)"},
        {aParameters.Alpha, "Alpha dry (cm-1)"},      {aParameters.N, "n (-)"},
        {aParameters.KSat, "K Sat (m d-1)"},          {aParameters.Lambda, "Lambda (-)"},
    };
    // This loop must come before the comparisons, which read the optionals without testing them.
    // It also rejects NaN and infinity.
    for (const auto &parameter : required)
        if (!parameter.Value || !std::isfinite(*parameter.Value))
            return QStringLiteral("No curve: enter %1.").arg(QLatin1String(parameter.Name));
    // n = 1 would make m = 1 - 1/n zero, and Conductivity divides by m.
    if (*aParameters.N <= 1)
        return MustExceed(QStringLiteral("n (-)"), *aParameters.N, QStringLiteral("1"));
    if (*aParameters.Alpha <= 0)
        return MustExceed(QStringLiteral("Alpha dry (cm-1)"), *aParameters.Alpha, QStringLiteral("0"));
    if (*aParameters.KSat <= 0)
        return MustExceed(QStringLiteral("K Sat (m d-1)"), *aParameters.KSat, QStringLiteral("0"));
    if (*aParameters.ThetaRes < 0)
        return QStringLiteral("No curve: Theta Res (m3 m-3) must not be negative (now %1).")
            .arg(FloatText(*aParameters.ThetaRes));
    if (*aParameters.ThetaSat <= *aParameters.ThetaRes)
        return MustExceed(QStringLiteral("Theta Sat (m3 m-3)"), *aParameters.ThetaSat,
                          QStringLiteral("Theta Res (%1)").arg(FloatText(*aParameters.ThetaRes)));
    return {};
}

TRetentionCurve::TRetentionCurve(const TVanGenuchten &aParameters)
{
    const QString problem = RetentionCurveProblem(aParameters);
    // Checked before the optionals are read below.
    TRAXO_ASSERT(problem.isEmpty(), QStringLiteral("TRetentionCurve.Create : ") + problem);
    FThetaSat = *aParameters.ThetaSat;
    FThetaRes = *aParameters.ThetaRes;
    FAlpha = *aParameters.Alpha;
    FN = *aParameters.N;
    // For n = 3, m is 1 - 1/3, about 0.667.
    FM = 1.0 - 1.0 / FN;
    FKSat = *aParameters.KSat;
    FLambda = *aParameters.Lambda;
}

double TRetentionCurve::Saturation(double aHead) const
{
    // Gives 1 at head 0 and falls towards 0 as the soil dries.
    return std::pow(1.0 + std::pow(FAlpha * std::fabs(aHead), FN), -FM);
}

double TRetentionCurve::Theta(double aHead) const
{
    return FThetaRes + (FThetaSat - FThetaRes) * Saturation(aHead);
}

double TRetentionCurve::Conductivity(double aHead) const
{
    // At a very large head the saturation can underflow to 0; the early return avoids raising 0 to
    // a negative lambda.
    const double se = Saturation(aHead);
    if (se <= 0)
        return 0;
    // 1 - (1 - x)^m through log1p/expm1: in the dry range x is tiny and the plain form cancels to 0.
    const double x = std::pow(se, 1.0 / FM);
    // At saturation x is 1, log1p gives minus infinity and expm1 gives -1, so connected is 1 and
    // the result is KSat.
    const double connected = -std::expm1(FM * std::log1p(-x));
    return FKSat * std::pow(se, FLambda) * connected * connected;
}

QList<TRetentionPoint> TRetentionCurve::Sample(int aPoints, double aFrom, double aTo) const
{
    // Two points are the least that keep the step's divisor above zero, and the logarithm needs
    // positive heads.
    TRAXO_ASSERT(aPoints >= 2 && aFrom > 0 && aTo > aFrom,
                 QStringLiteral("TRetentionCurve.Sample : bad range"));
    QList<TRetentionPoint> points;
    const double first = std::log10(aFrom);
    // Sample(61, 1, 1e6) gives (6 - 0) / 60 = 0.1, so ten steps per decade.
    const double step = (std::log10(aTo) - first) / (aPoints - 1);
    for (int i = 0; i < aPoints; ++i) {
        const double head = std::pow(10.0, first + step * i);
        points.append({head, Theta(head), Conductivity(head)});
    }
    return points;
}
