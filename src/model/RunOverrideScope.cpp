/*
 * Turns override texts into checked entries of a TRunOverrideSet and checks stored sets against
 * the run as it stands now. Of collects once what the checks need: the compounds with their codes,
 * their library values and the number of applications. Resolve, Problems, Texts and AttributesRead
 * then work on that snapshot, which does not follow later changes of the scheme. Resolve and
 * Problems share SubstanceProblem and DosageProblem, so an override is judged by the same rules
 * when it is entered and when it is used. Refusals come back as texts, which CheckRunOverrides
 * gathers into one exception.
 */
#include "RunOverrideScope.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FloatText.h"
#include "KEMOAttributeCatalogue.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{

const QString DosageName = QStringLiteral("Dosage");

// "ApplicationN" (any case): N, else 0.
int ApplicationNumber(const QString &aText)
{
    // The pattern covers the whole text: "application3" gives 3, "Application3x" gives 0. Digits
    // too large for an int also give 0, because toInt returns 0 when it fails, so 0 can stand for
    // "no application".
    static const QRegularExpression pattern(QStringLiteral("^application(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(aText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString QueryText(TdmVados &aDM, const QString &aSQL)
{
    auto query = aDM.SelectQuery(aSQL);
    // Without a current row the result is an empty text, which the callers' toInt turns into 0.
    return query->Query().isValid() ? query->Query().value(0).toString() : QString();
}

} // namespace

TRunOverrideScope TRunOverrideScope::OfRun(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID)
{
    auto run = aDM.SelectQuery(
        QStringLiteral("SELECT SUBSTANCEGUID, APPLICATIONSCHEMECODE FROM RUNS WHERE RUNID = %1").arg(aRunID));
    if (!run->Query().isValid())
        throw ETraxoError(QStringLiteral("There is no run %1").arg(aRunID));
    // A NULL column arrives as an empty text; for the substance this leads to a scope without
    // compounds.
    return Of(aDM, aKEMO, run->Query().value(0).toString(), run->Query().value(1).toString());
}

TRunOverrideScope TRunOverrideScope::Of(TdmVados &aDM, TKEMOInterface &aKEMO, const QString &aSubstanceGUID,
                                        const QString &aApplicationSchemeCode)
{
    TRunOverrideScope scope;
    scope.FParentGUID = aSubstanceGUID;
    // A run may have no substance. FCompounds then stays empty and every substance override is
    // refused, while dosages can still be checked.
    if (!aSubstanceGUID.trimmed().isEmpty()) {
        // The parent must come first, because Resolve takes the front compound for a target that
        // names no substance.
        const QStringList compounds =
            KEMOCompoundList(aKEMO, aSubstanceGUID, TParentPlacement::ppAlwaysFirst);
        for (const QString &guid : compounds) {
            scope.FCompounds << qMakePair(guid, aKEMO.GetSubstanceCodeByGUID(guid));
            aKEMO.GetSubstanceInfoListByGUID(guid, true, scope.FLibraryValues[guid]);
        }
    }
    scope.FApplicationSchemeCode = aApplicationSchemeCode;
    const QString code = QuotedSQLStr(aApplicationSchemeCode);
    // Applications of both tables are counted together: 2 absolute and 3 relative ones give 5, so
    // Application1 to Application5 are accepted.
    scope.FApplicationCount =
        QueryText(aDM,
                  QStringLiteral("SELECT COUNT(*) FROM APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE = %1")
                      .arg(code))
            .toInt() +
        QueryText(aDM,
                  QStringLiteral("SELECT COUNT(*) FROM APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE = %1")
                      .arg(code))
            .toInt();
    return scope;
}

QString TRunOverrideScope::Resolve(const QString &aAssignment, TRunOverrideSet &aInto) const
{
    // The text is split at the first "=". "DT50Ref=1=2" therefore has the value text "1=2", which
    // is then refused as no number.
    const qsizetype equals = aAssignment.indexOf(QLatin1Char('='));
    if (equals < 0)
        return QStringLiteral("\"%1\" is no override; write TARGET=VALUE, e.g. SUBSTANCE.DT50Ref=40")
            .arg(aAssignment);
    return Resolve(aAssignment.left(equals), aAssignment.mid(equals + 1), aInto);
}

QString TRunOverrideScope::Resolve(const QString &aTarget, const QString &aValueText,
                                   TRunOverrideSet &aInto) const
{
    const QString target = aTarget.trimmed();
    // The number is checked before the target is looked at, so the conversion below cannot fail
    // and needs no flag of its own.
    if (const QString problem = NumberProblem(target, aValueText); !problem.isEmpty())
        return problem;
    const double value = QLocale::c().toDouble(aValueText.trimmed());

    // The last dot separates owner and name, so a substance code may itself contain dots:
    // "AB.1.DT50Ref" has the owner "AB.1" and the name "DT50Ref". Without a dot the owner is
    // empty.
    const qsizetype dot = target.lastIndexOf(QLatin1Char('.'));
    const QString owner = dot < 0 ? QString() : target.left(dot);
    const QString name = dot < 0 ? target : target.mid(dot + 1);
    // Dosage is handled before the substances are searched, so the name is never looked up as a
    // substance attribute.
    if (name.compare(DosageName, Qt::CaseInsensitive) == 0) {
        const TApplicationOverride dosage{ApplicationNumber(owner), value};
        // "Dosage", "DEMOXAL.Dosage" and "Application0.Dosage" all end here. A number beyond the
        // last application passes on to DosageProblem.
        if (dosage.ApplicationNo == 0)
            return QStringLiteral(
                       "%1: a dosage belongs to an application; write ApplicationN.Dosage, N from 1 "
                       "to %2")
                .arg(target)
                .arg(FApplicationCount);
        const QString problem = DosageProblem(dosage);
        if (problem.isEmpty())
            aInto.Add(dosage);
        return problem;
    }

    QString guid;
    if (owner.isEmpty()) {
        if (FCompounds.isEmpty())
            return QStringLiteral("%1: the run has no substance").arg(target);
        guid = FCompounds.front().first;
    } else {
        for (const auto &[compoundGUID, code] : FCompounds)
            if (code.compare(owner, Qt::CaseInsensitive) == 0)
                guid = compoundGUID;
        // An empty guid after the loop means that no code matched; the message lists the codes
        // that would have.
        if (guid.isEmpty()) {
            QStringList codes;
            for (const auto &compound : FCompounds)
                codes << compound.second;
            return QStringLiteral("%1: \"%2\" is no substance of the run's scheme (%3)")
                .arg(target, owner,
                     codes.isEmpty() ? QStringLiteral("the run has no substance")
                                     : codes.join(QStringLiteral(", ")));
        }
    }
    // The name returned here goes into the set, not the one typed, so the stored spelling does not
    // depend on the user's.
    const QString attribute = KEMOOverridableAttribute(name);
    if (attribute.isEmpty())
        return QStringLiteral("%1: \"%2\" is no number attribute of the substance library (%3)")
            .arg(target, name, KEMOOverridableAttributes().join(QStringLiteral(", ")));
    const TSubstanceOverride item{guid, attribute, value};
    // The override is judged in a copy that already holds it, because an option code in the set
    // can decide whether an attribute is read. aInto stays unchanged on refusal. Options therefore
    // have to be resolved before the attributes that depend on them. Entries already held are not
    // judged again here; Problems does that for the whole set.
    TRunOverrideSet withItem = aInto;
    withItem.Add(item);
    const QString problem = SubstanceProblem(item, withItem);
    if (problem.isEmpty())
        aInto.Add(item);
    return problem;
}

QString TRunOverrideScope::NumberProblem(const QString &aTarget, const QString &aValueText)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(aValueText.trimmed(), &ok);
    // "inf" and "nan" can convert without error, so the value must also be finite. The C locale
    // makes the result independent of the user's regional settings.
    if (ok && std::isfinite(value))
        return {};
    return QStringLiteral("%1: \"%2\" is no number (write it with \".\" as decimal separator)")
        .arg(aTarget.trimmed(), aValueText.trimmed());
}

QString TRunOverrideScope::SubstanceProblem(const TSubstanceOverride &aOverride,
                                            const TRunOverrideSet &aSet) const
{
    const QString target =
        QStringLiteral("%1.%2=%3")
            .arg(CodeOf(aOverride.SubstanceGUID), aOverride.Attribute, FloatText(aOverride.Value));
    // Resolve only passes GUIDs of the scheme, but a stored set may name a compound that has since
    // left it. This has to be tested first, since the lookup in FLibraryValues below would answer
    // an unknown GUID with an empty list.
    const bool inScheme = std::any_of(FCompounds.cbegin(), FCompounds.cend(), [&](const auto &aCompound) {
        return aCompound.first == aOverride.SubstanceGUID;
    });
    if (!inScheme)
        return QStringLiteral("%1: the substance is not in the run's scheme").arg(target);
    // The first problem found is the one returned, so a value out of range is reported before the
    // question whether it is read.
    const QString range = KEMOAttributeRangeProblem(aOverride.Attribute, aOverride.Value);
    if (!range.isEmpty())
        return QStringLiteral("%1: %2").arg(target, range);
    // A value the kernel never reads would change nothing, and the user would not see why.
    const QString unread = KEMOAttributeUnreadProblem(
        aOverride.Attribute,
        WithCompoundOverrides(FLibraryValues.value(aOverride.SubstanceGUID), aOverride.SubstanceGUID, aSet));
    return unread.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(target, unread);
}

QString TRunOverrideScope::DosageProblem(const TApplicationOverride &aOverride) const
{
    const QString target = QStringLiteral("Application%1.Dosage=%2")
                               .arg(aOverride.ApplicationNo)
                               .arg(FloatText(aOverride.Dosage));
    // With 3 applications, 1 to 3 pass and 0 and 4 are refused; with none, every number is
    // refused.
    if (aOverride.ApplicationNo < 1 || aOverride.ApplicationNo > FApplicationCount)
        return QStringLiteral("%1: the application scheme \"%2\" has %3 applications")
            .arg(target, FApplicationSchemeCode)
            .arg(FApplicationCount);
    if (aOverride.Dosage < 0)
        return QStringLiteral("%1: Dosage must be 0 or more").arg(target);
    return {};
}

QStringList TRunOverrideScope::Problems(const TRunOverrideSet &aSet) const
{
    QStringList problems;
    // Each override sees the whole set, so here, unlike in Resolve, the order of the entries does
    // not matter.
    for (const TSubstanceOverride &item : aSet.Substances)
        if (const QString problem = SubstanceProblem(item, aSet); !problem.isEmpty())
            problems << problem;
    for (const TApplicationOverride &item : aSet.Applications)
        if (const QString problem = DosageProblem(item); !problem.isEmpty())
            problems << problem;
    return problems;
}

QStringList TRunOverrideScope::Texts(const TRunOverrideSet &aSet) const
{
    QStringList texts;
    for (const TSubstanceOverride &item : aSet.Substances) {
        // The unit "-" marks a number without a unit and is left out, as an empty one is; any
        // other follows the value after a space.
        const QString unit = KEMOAttributeUnit(item.Attribute);
        texts << QStringLiteral("%1.%2 = %3%4")
                     .arg(CodeOf(item.SubstanceGUID), item.Attribute, FloatText(item.Value),
                          unit.isEmpty() || unit == QLatin1String("-") ? QString() : QLatin1Char(' ') + unit);
    }
    for (const TApplicationOverride &item : aSet.Applications)
        texts << QStringLiteral("Application%1.Dosage = %2 kg ha-1")
                     .arg(item.ApplicationNo)
                     .arg(FloatText(item.Dosage));
    return texts;
}

QStringList TRunOverrideScope::AttributesRead(const QString &aSubstanceGUID) const
{
    QStringList read;
    // Judged by the library values alone: an override that switches an option is not taken into
    // account here.
    for (const QString &name : KEMOOverridableAttributes())
        if (KEMOAttributeUnreadProblem(name, FLibraryValues.value(aSubstanceGUID)).isEmpty())
            read << name;
    return read;
}

QString TRunOverrideScope::CodeOf(const QString &aSubstanceGUID) const
{
    // The fallback to the GUID lets messages and Texts name a compound that is not in the scope.
    for (const auto &[guid, code] : FCompounds)
        if (guid == aSubstanceGUID)
            return code;
    return aSubstanceGUID;
}

QStringList RunOverrideTexts(TdmVados &aDM, int aRunID)
{
    const TRunOverrideSet set = ReadRunOverrides(aDM, aRunID);
    if (set.IsEmpty())
        return {};
    // Without a substance library an empty scope is enough, since Texts needs only CodeOf from it,
    // and that returns the GUID for an unknown compound.
    const TRunOverrideScope scope =
        TKEMOInterface::Created() ? TRunOverrideScope::OfRun(aDM, TKEMOInterface::GetSingleton(), aRunID)
                                  : TRunOverrideScope();
    return scope.Texts(set);
}

void CheckRunOverrides(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID)
{
    const TRunOverrideSet set = ReadRunOverrides(aDM, aRunID);
    // A run without overrides passes here without its scope being built, so neither its scheme nor
    // the library is consulted.
    if (set.IsEmpty())
        return;
    const QStringList problems = TRunOverrideScope::OfRun(aDM, aKEMO, aRunID).Problems(set);
    // All problems are reported together, one per line. Their text is inserted last, so a "%" in
    // it is not taken for a placeholder.
    if (!problems.isEmpty())
        throw ETraxoError(QStringLiteral("Run %1: these overrides cannot be used; change them with "
                                         "\"traxovados-cli override set\" or remove them with "
                                         "\"traxovados-cli override clear\":\n%2")
                              .arg(aRunID)
                              .arg(problems.join(QLatin1Char('\n'))));
}
