/*
 * Parses typed ensemble definitions into distributions, varied attributes and rank correlations,
 * and refuses faulty text with a message that quotes it. ParseDistribution splits the kind from
 * its list and finds the kind in the table of KindKeys(). TParameters then checks the list item by
 * item, Untruncated() checks the values against each other and builds the distribution, and the
 * truncation is applied last. The other two parsers cut their text at an equals sign and share
 * AttributeName for the names and, directly or through ParseDistribution, NumberOf for the
 * numbers.
 */
#include "DistributionText.h"

#include "EnsembleErrors.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace
{

const QString DistributionExample = QStringLiteral("lognormal(median=30,gsd=1.6)");

[[noreturn]] void Refuse(const QString &aText, const QString &aFault)
{
    throw EEnsembleDefinitionError(QStringLiteral("In \"%1\": %2").arg(aText, aFault));
}

std::optional<double> NumberOf(const QString &aText)
{
    bool ok = false;
    // The C locale keeps "." as the decimal sign whatever the user's language. The conversion also
    // accepts "inf" and "nan", so finiteness is tested separately.
    const double value = QLocale::c().toDouble(aText.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The keys each kind takes besides lower and upper; lognormal takes one of two pairs.
struct TKindKeys {
    const char *Name;
    TDistributionKind Kind;
    QStringList Keys;
};

// Names and keys must be in lower case, since the typed ones are lowered before they are compared.
// The list is static, so a reference to an entry stays valid.
const QList<TKindKeys> &KindKeys()
{
    static const QList<TKindKeys> kinds = {
        {"normal", dkNormal, {"mean", "sd"}},
        {"lognormal", dkLognormal, {"median", "gsd", "mean", "cv"}},
        {"uniform", dkUniform, {"min", "max"}},
        {"loguniform", dkLogUniform, {"min", "max"}},
        {"triangular", dkTriangular, {"min", "mode", "max"}},
    };
    return kinds;
}

// The parameters of one distribution text, read and checked key by key.
class TParameters
{
public:
    TParameters(const QString &aText, const TKindKeys &aKind, const QString &aList)
        : FText(aText), FKind(aKind)
    {
        // lower and upper are allowed for every kind here, so the table needs to hold only the
        // keys of the kind itself.
        const QStringList allowed = aKind.Keys + QStringList{"lower", "upper"};
        // An empty list or a trailing comma yields an empty item, which is refused below as not
        // being KEY=VALUE.
        for (const QString &item : aList.split(QLatin1Char(','))) {
            const qsizetype equals = item.indexOf(QLatin1Char('='));
            if (equals < 0)
                Refuse(FText, QStringLiteral("\"%1\" is not KEY=VALUE.").arg(item.trimmed()));
            const QString key = item.left(equals).trimmed().toLower();
            const QString value = item.mid(equals + 1).trimmed();
            if (!allowed.contains(key))
                Refuse(FText,
                       QStringLiteral("unknown key \"%1\"; %2 takes %3.")
                           .arg(item.left(equals).trimmed(), QLatin1String(aKind.Name), allowed.join(", ")));
            // Without this test the later value would silently replace the earlier one in the map.
            if (FValues.contains(key))
                Refuse(FText, QStringLiteral("key \"%1\" is given twice.").arg(key));
            const auto number = NumberOf(value);
            if (!number)
                Refuse(FText,
                       QStringLiteral("the value \"%1\" of key \"%2\" is not a number.").arg(value, key));
            FValues.insert(key, *number);
        }
    }

    bool Has(const char *aKey) const { return FValues.contains(QLatin1String(aKey)); }
    std::optional<double> Optional(const char *aKey) const
    {
        return Has(aKey) ? std::optional<double>(FValues.value(QLatin1String(aKey))) : std::nullopt;
    }
    double Required(const char *aKey) const
    {
        // The constructor refuses only what is typed wrongly; a missing key shows up here, when
        // Untruncated() asks for it.
        if (!Has(aKey))
            Refuse(
                FText,
                QStringLiteral("%1 needs key \"%2\".").arg(QLatin1String(FKind.Name), QLatin1String(aKey)));
        return FValues.value(QLatin1String(aKey));
    }
    // A parameter that must lie above a bound: its key, its value and the bound in the message.
    double Above(const char *aKey, double aBound, const QString &aBoundText) const
    {
        // The bound itself is refused too: sd=0 fails with "sd=0 must be above 0."
        const double value = Required(aKey);
        if (!(value > aBound))
            Refuse(FText, QStringLiteral("%1=%2 must be above %3.")
                              .arg(QLatin1String(aKey), ShortestNumberText(value), aBoundText));
        return value;
    }

private:
    // Both references must outlive this object. ParseDistribution meets this, as its text is the
    // caller's and the kind is an entry of the static list.
    const QString &FText;
    const TKindKeys &FKind;
    QMap<QString, double> FValues;
};

TDistribution Untruncated(const QString &aText, const TKindKeys &aKind, const TParameters &aValues)
{
    // Each case checks its values before the maker runs, so the user reads about the typed key
    // instead of Boost's message about an internal parameter.
    switch (aKind.Kind) {
    case dkNormal:
        return TDistribution::Normal(aValues.Required("mean"), aValues.Above("sd", 0, "0"));
    case dkLognormal: {
        const bool byMedian = aValues.Has("median") || aValues.Has("gsd");
        const bool byMean = aValues.Has("mean") || aValues.Has("cv");
        // Equal flags mean that no key of either pair was given or that the pairs are mixed, as in
        // median=30,cv=0.5. With median alone byMedian is chosen, and the missing gsd is reported
        // by Above().
        if (byMedian == byMean)
            Refuse(aText, QStringLiteral("lognormal needs either median and gsd or mean and cv."));
        // The bound for gsd is 1 and not 0, because its logarithm becomes the standard deviation
        // and must be positive.
        if (byMedian)
            return TDistribution::LognormalByMedian(aValues.Above("median", 0, "0"),
                                                    aValues.Above("gsd", 1, "1"));
        return TDistribution::LognormalByMean(aValues.Above("mean", 0, "0"), aValues.Above("cv", 0, "0"));
    }
    case dkUniform: {
        const double min = aValues.Required("min");
        return TDistribution::Uniform(
            min, aValues.Above("max", min, QStringLiteral("min=") + ShortestNumberText(min)));
    }
    case dkLogUniform: {
        // min must be positive because the distribution is made from the logarithms of its ends.
        const double min = aValues.Above("min", 0, "0");
        return TDistribution::LogUniform(
            min, aValues.Above("max", min, QStringLiteral("min=") + ShortestNumberText(min)));
    }
    case dkTriangular: {
        const double min = aValues.Required("min"), mode = aValues.Required("mode");
        const double max = aValues.Above("max", min, QStringLiteral("min=") + ShortestNumberText(min));
        // The mode may equal either end, which gives a triangle with one vertical side; only min
        // and max must differ.
        if (mode < min || mode > max)
            Refuse(aText,
                   QStringLiteral("mode=%1 must lie from min=%2 to max=%3.")
                       .arg(ShortestNumberText(mode), ShortestNumberText(min), ShortestNumberText(max)));
        return TDistribution::Triangular(min, mode, max);
    }
    }
    RaiseInternalError(QStringLiteral("{D01E9819-F2D1-4F3A-A16E-B8E8602C6EED}"));
}

// "A.B" split into its substance and attribute; both parts must be there.
std::pair<QString, QString> AttributeName(const QString &aText, const QString &aName)
{
    const QString name = aName.trimmed();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // The first test covers both a missing dot (-1) and an empty substance (0), the second an
    // empty attribute. Only the first dot splits, so "A.B.C" gives "A" and "B.C".
    if (dot <= 0 || dot == name.size() - 1 || name.contains(QLatin1Char(' ')))
        Refuse(aText, QStringLiteral("\"%1\" is not SUBSTANCE.ATTRIBUTE, e.g. DEMOXAL.DT50Ref.").arg(name));
    return {name.left(dot), name.mid(dot + 1)};
}

} // namespace

TDistribution ParseDistribution(const QString &aText)
{
    // The kind is letters only, and the list runs to the last closing parenthesis, after which
    // only blanks may follow.
    static const QRegularExpression form(QStringLiteral("^\\s*([A-Za-z]+)\\s*\\((.*)\\)\\s*$"));
    const auto match = form.match(aText);
    if (!match.hasMatch())
        throw EEnsembleDefinitionError(
            QStringLiteral("\"%1\" is not a distribution: write KIND(KEY=VALUE,...), e.g. %2.")
                .arg(aText, DistributionExample));
    const QString kindName = match.captured(1).toLower();
    for (const TKindKeys &kind : KindKeys()) {
        if (kindName != QLatin1String(kind.Name))
            continue;
        const TParameters values(aText, kind, match.captured(2));
        const TDistribution distribution = Untruncated(aText, kind, values);
        // A text without bounds skips Truncated(), which would add nothing to the distribution.
        if (!values.Has("lower") && !values.Has("upper"))
            return distribution;
        return distribution.Truncated(values.Optional("lower"), values.Optional("upper"));
    }
    Refuse(aText, QStringLiteral("unknown distribution \"%1\"; use normal, lognormal, uniform, loguniform or "
                                 "triangular.")
                      .arg(match.captured(1)));
}

TVariedAttribute ParseVariedAttribute(const QString &aText)
{
    // The first equals sign is the separator, because the distribution behind it has equals signs
    // of its own.
    const qsizetype equals = aText.indexOf(QLatin1Char('='));
    if (equals < 0)
        throw EEnsembleDefinitionError(
            QStringLiteral("\"%1\" is not SUBSTANCE.ATTRIBUTE=DISTRIBUTION, e.g. DEMOXAL.DT50Ref=%2.")
                .arg(aText, DistributionExample));
    const auto [substance, attribute] = AttributeName(aText, aText.left(equals));
    return {substance, attribute, ParseDistribution(aText.mid(equals + 1))};
}

TRankCorrelation ParseRankCorrelation(const QString &aText)
{
    // Without an equals sign, left(-1) returns the whole text, so the split is harmless and the
    // test below refuses it.
    const qsizetype equals = aText.lastIndexOf(QLatin1Char('='));
    const QStringList names = aText.left(equals).split(QLatin1Char(','));
    if (equals < 0 || names.size() != 2)
        throw EEnsembleDefinitionError(
            QStringLiteral("\"%1\" is not SUBSTANCE.ATTRIBUTE,SUBSTANCE.ATTRIBUTE=RHO, "
                           "e.g. DEMOXAL.DT50Ref,DEMOXAL.KomEql=-0.4.")
                .arg(aText));
    const auto first = AttributeName(aText, names[0]);
    const auto second = AttributeName(aText, names[1]);
    const QString rhoText = aText.mid(equals + 1).trimmed();
    const auto rho = NumberOf(rhoText);
    // Both -1 and 1 are accepted here.
    if (!rho || *rho < -1 || *rho > 1)
        Refuse(aText,
               QStringLiteral("the rank correlation \"%1\" must be a number from -1 to 1.").arg(rhoText));
    // The names are put together again from their trimmed parts, so blanks around the comma do not
    // reach the stored names or the comparison below.
    TRankCorrelation correlation{first.first + "." + first.second, second.first + "." + second.second, *rho};
    if (correlation.First == correlation.Second)
        Refuse(aText, QStringLiteral("%1 cannot be correlated with itself.").arg(correlation.First));
    return correlation;
}
