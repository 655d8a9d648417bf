/*
 * Sets up the database and substance library for the wizard tests and stores choices as the pages
 * do, so that a test can call Select and then Generate. Select turns codes into names, since the
 * storing functions work by name.
 */
#include "WizardFixture.h"

#include "GroundwaterWizardChoices.h"
#include "KEMOInterface.h"

void WizardTest::SetUp()
{
    InputFileTest::SetUp();
    // The empty DT50Ref is what makes BAD incomplete.
    CreateLibrary({"GOOD", "BAD"}, {{"BAD", {{"DT50Ref", ""}}}});
}

QString WizardTest::NameOf(const QString &aTable, const QString &aKeyColumn, const QString &aCode)
{
    // The code goes into the statement as it stands, so it must not contain an apostrophe.
    return Scalar(QStringLiteral("SELECT NAME FROM %1 WHERE %2 = '%3'").arg(aTable, aKeyColumn, aCode))
        .toString();
}

void WizardTest::Select(const QStringList &aCropCodes, const QStringList &aLocationCodes)
{
    QStringList crops, locations;
    for (const QString &code : aCropCodes)
        crops << NameOf("CROPS", "CROPCODE", code);
    for (const QString &code : aLocationCodes)
        locations << NameOf("LOCATIONS", "LOCATIONCODE", code);
    StoreSelectedCrops(*FDM, crops);
    StoreSelectedLocations(*FDM, locations);
}

QString WizardTest::GuidOf(const QString &aCode)
{
    return TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode);
}

TGroundwaterRunSettings WizardTest::NewProjectSettings(const QString &aName)
{
    TGroundwaterRunSettings settings;
    settings.ApplicationSchemeCode = QStringLiteral("SOIL_EMG-1");
    settings.RepeatInterval = QStringLiteral("2");
    settings.NewProject = true;
    settings.ProjectName = aName;
    return settings;
}

int WizardTest::Generate(const TGroundwaterRunSettings &aSettings)
{
    StoreSubstanceGUID(*FDM, GuidOf("GOOD"));
    // Taken from the settings so that the stored interval and the one passed to the generator
    // agree.
    StoreRepeatInterval(*FDM, aSettings.RepeatInterval);
    TGroundwaterRunGenerator generator(*FDM, TKEMOInterface::GetSingleton());
    return generator.Generate(aSettings);
}
