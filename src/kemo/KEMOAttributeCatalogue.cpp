#include "KEMOAttributeCatalogue.h"

#include "KemoAttributes.h"

#include <optional>

namespace
{

const kemo::TAttributeDef *OverridableDef(const QString &aName)
{
    const kemo::TAttributeDef *def = kemo::findAttribute(aName.trimmed());
    if (!def || !def->kernel)
        return nullptr;
    const bool number = def->kind == kemo::TAttributeKind::Real ||
                        def->kind == kemo::TAttributeKind::Option ||
                        def->kind == kemo::TAttributeKind::Integer;
    return number ? def : nullptr;
}

} // namespace

QString KEMOOverridableAttribute(const QString &aName)
{
    const kemo::TAttributeDef *def = OverridableDef(aName);
    return def ? QString::fromLatin1(def->name) : QString();
}

QStringList KEMOOverridableAttributes()
{
    QStringList names;
    for (const kemo::TAttributeDef &def : kemo::attributeCatalogue())
        if (OverridableDef(QString::fromLatin1(def.name)))
            names << QString::fromLatin1(def.name);
    return names;
}

QString KEMOAttributeUnit(const QString &aName)
{
    const kemo::TAttributeDef *def = OverridableDef(aName);
    return def ? QString::fromLatin1(def->unit) : QString();
}

QString KEMOAttributeRangeProblem(const QString &aName, double aValue)
{
    const kemo::TAttributeDef *def = OverridableDef(aName);
    if (!def)
        return QStringLiteral("%1 is no number attribute of the substance library").arg(aName);
    return kemo::rangeProblem(*def, QVariant(aValue));
}

namespace
{

// The option value aText stands for (a Yes/No text or a code); empty when it cannot be read.
std::optional<int> OptionValue(const kemo::TAttributeDef &aOption, const QString &aText)
{
    if (aText.trimmed().isEmpty())
        return std::nullopt;
    if (aOption.kind == kemo::TAttributeKind::Boolean) {
        try {
            return kemo::parseBooleanText(aText) ? 1 : 0;
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QStringList MaskValues(const kemo::TAttributeDef &aDef)
{
    QStringList values;
    for (int value = 0; value < 32; ++value)
        if (aDef.neededMask & (1u << value))
            values << QString::number(value);
    return values;
}

} // namespace

QString KEMOAttributeUnreadProblem(const QString &aName, const TKEMOAttributeList &aValues)
{
    const kemo::TAttributeDef *def = OverridableDef(aName);
    if (!def || !def->neededWhen || *def->neededWhen == '\0')
        return {};
    const kemo::TAttributeDef *option = kemo::findAttribute(QString::fromLatin1(def->neededWhen));
    if (!option)
        return {};
    const QString optionName = QString::fromLatin1(option->name);
    const std::optional<int> value = OptionValue(*option, aValues.Value(optionName));
    if (!value)
        return {};
    kemo::TAttributeValues values;
    values.insert(optionName, *value);
    if (kemo::attributeNeeded(*def, values))
        return {};
    return QStringLiteral("%1 is read only when %2 is %3, and this substance's %2 is %4")
        .arg(QString::fromLatin1(def->name), optionName, MaskValues(*def).join(QStringLiteral(" or ")))
        .arg(*value);
}
