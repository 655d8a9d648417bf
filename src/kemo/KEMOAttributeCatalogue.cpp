/*
 * Narrows the substance library's attribute catalogue to the kernel attributes that hold a number.
 * The public functions all go through OverridableDef, so a name it rejects has an empty name and
 * unit, is absent from the list and is reported as a range problem.
 */
#include "KEMOAttributeCatalogue.h"

#include "KemoAttributes.h"

namespace
{

const kemo::TAttributeDef *OverridableDef(const QString &aName)
{
    // Blanks around the name are dropped before the lookup.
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
    // Returns the catalogue's own spelling, not the caller's.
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
    // The limits come from the attribute's definition, which the test above has shown to exist.
    return kemo::rangeProblem(*def, QVariant(aValue));
}
