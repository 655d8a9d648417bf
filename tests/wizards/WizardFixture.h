#pragma once
// A template copy with the data module and a substance library of two
// substances: "GOOD", complete, and "BAD", without a half-life and so
// incomplete. Crops and locations are chosen by code as the wizard's pages
// store them.

#include "GroundwaterRunGenerator.h"
#include "InputFileFixture.h"

class WizardTest : public InputFileTest
{
protected:
    void SetUp() override;

    // Stores these crops and standard locations as the wizard's selection (by their names).
    void Select(const QStringList &aCropCodes, const QStringList &aLocationCodes);
    QString NameOf(const QString &aTable, const QString &aKeyColumn, const QString &aCode);
    QString GuidOf(const QString &aCode);

    // Settings for scheme SOIL_EMG-1 and repeat interval "2", into a new project named aName.
    static TGroundwaterRunSettings
    NewProjectSettings(const QString &aName = QStringLiteral("Wizard project"));
    // Generates with GOOD as the stored substance.
    int Generate(const TGroundwaterRunSettings &aSettings);
};
