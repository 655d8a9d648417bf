#pragma once
// traxovados-cli on a new database of the test's own, for the wizard commands,
// with the database read back in the test process between the program's runs.

#include "CliFixture.h"

class WizardCliFixture : public CliFixture
{
protected:
    void SetUp() override;

    // The first column of every row of aSQL, read while the program is not running.
    QStringList Column(const QString &aSQL);
    void Exec(const QString &aSQL) { Column(aSQL); }
    // One standard run of aSubstance on maize at Cork (scheme SOIL_EMG-1, every year) made by the
    // program's groundwater wizard into a new project: run 1 in project 2 on a new database.
    void GenerateMaizeAtCork(const QString &aSubstance);
};
