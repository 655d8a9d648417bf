/*
 * Describes, as plain data, how each kind of scenario data is copied. Each rule names the master
 * table, its code column, the column that holds its name, the prefix for the copy, the columns
 * that get a fixed value, and the detail tables that go along. ScenarioCopyKinds pairs the rules
 * with their command words, so that callers can find a rule by word. The rules are filled by
 * position, so the order of the values matters.
 */
#include "ScenarioCopyRules.h"

TMasterCopyRule LocationCopyRule()
{
    // The copy is the user's own: not one of the wizard's choices and of no standard type.
    return {QStringLiteral("LOCATIONS"),
            QStringLiteral("LOCATIONCODE"),
            QStringLiteral("NAME"),
            QStringLiteral("copy_"),
            {{QStringLiteral("WIZARDSELECTED"), 0}, {QStringLiteral("LOCATIONTYPE"), QVariant()}},
            {"DRAINAGES", "LOCATIONLBOGROUNDWATERS", "LOCATIONLBOGROUNDWATERTS", "LOCATIONLBOFLUXSINES",
             "LOCATIONLBOQHS", "LOCATIONLBODIRICHLETS", "LOCATIONLBODIRICHLETTS", "LOCATIONLBOHEADS"}};
}

TMasterCopyRule SoilProfileCopyRule()
{
    // No column gets a fixed value here, hence the empty braces; they must stay, as the detail
    // tables are the sixth value.
    return {QStringLiteral("SOILPROFILES"),
            QStringLiteral("SOILPROFILECODE"),
            QStringLiteral("NAME"),
            QStringLiteral("copy_"),
            {},
            {"SOILTORTMILLQUIRK", "SOILTORTCURRIE", "SOILTORTTROEH", "SOILPROFILESXSOILBUILDINGBLOCKS"}};
}

TMasterCopyRule SoilBuildingBlockCopyRule()
{
    // A block has no name: the code, named once, gets the prefix once.
    return {QStringLiteral("SOILBUILDINGBLOCKS"),
            QStringLiteral("SOILBUILDINGBLOCKCODE"),
            QStringLiteral("SOILBUILDINGBLOCKCODE"),
            QStringLiteral("copy_"),
            {},
            {}};
}

TMasterCopyRule IrrigationSchemeCopyRule()
{
    // The description takes the place of a name in this table, as it does for the tillage and
    // application schemes.
    return {QStringLiteral("IRRIGATIONSCHEMES"),
            QStringLiteral("IRRIGATIONSCHEMECODE"),
            QStringLiteral("DESCRIPTION"),
            QStringLiteral("copy_"),
            {},
            {"IRRIGATIONS"}};
}

TMasterCopyRule TillageSchemeCopyRule()
{
    // Absolute and relative tillages sit in separate tables; both are listed, since a scheme may
    // have rows in either.
    return {QStringLiteral("TILLAGESCHEMES"),
            QStringLiteral("TILLAGESCHEMECODE"),
            QStringLiteral("DESCRIPTION"),
            QStringLiteral("copy_"),
            {},
            {"TILLAGESABSOLUTE", "TILLAGESRELATIVE"}};
}

TMasterCopyRule ApplicationSchemeCopyRule()
{
    // The prefix is in capitals here, unlike the "copy_" of the other rules, so code that looks
    // for the prefix must not rely on one letter case.
    return {QStringLiteral("APPLICATIONSCHEMES"),
            QStringLiteral("APPLICATIONSCHEMECODE"),
            QStringLiteral("DESCRIPTION"),
            QStringLiteral("COPY_"),
            {},
            {"APPLICATIONSABSOLUTE", "APPLICATIONSRELATIVE"}};
}

TMasterCopyRule CropCopyRule()
{
    // The copy is the user's own crop, not one of the groundwater wizard's choices.
    return {QStringLiteral("CROPS"),
            QStringLiteral("CROPCODE"),
            QStringLiteral("NAME"),
            QStringLiteral("copy_"),
            {{QStringLiteral("WIZARDSELECTED"), 0}},
            {"CROPROOTDENSITIES"}};
}

const QList<TScenarioCopyKind> &ScenarioCopyKinds()
{
    // Built at the first call from the functions above and then shared. A new kind of data needs
    // its own entry here to be found by word; writing its rule function alone is not enough.
    static const QList<TScenarioCopyKind> kinds{
        {QStringLiteral("location"), LocationCopyRule()},
        {QStringLiteral("soil-profile"), SoilProfileCopyRule()},
        {QStringLiteral("soil-building-block"), SoilBuildingBlockCopyRule()},
        {QStringLiteral("irrigation-scheme"), IrrigationSchemeCopyRule()},
        {QStringLiteral("tillage-scheme"), TillageSchemeCopyRule()},
        {QStringLiteral("application-scheme"), ApplicationSchemeCopyRule()},
        {QStringLiteral("crop"), CropCopyRule()},
    };
    return kinds;
}
