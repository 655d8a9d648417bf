#include "RunCompoundAttributes.h"

#include "KEMOInterface.h"

#include <QLocale>

TKEMOAttributeList RunCompoundAttributes(TKEMOInterface &aKEMO, const QString &aGUID,
                                         const TRunOverrideSet &aOverrides)
{
    TKEMOAttributeList attributes;
    aKEMO.GetSubstanceInfoListByGUID(aGUID, true, attributes);
    for (const TSubstanceOverride &item : aOverrides.Substances)
        if (item.SubstanceGUID == aGUID)
            // The shortest text that reads back to the same number, as the library writes its own.
            attributes.SetValue(item.Attribute,
                                QString::number(item.Value, 'g', QLocale::FloatingPointShortest));
    return attributes;
}
