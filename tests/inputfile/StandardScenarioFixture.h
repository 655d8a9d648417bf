#pragma once
// The input-file fixture with the shipped standard substances and their metabolites imported into
// the test's own substance library, and runs created through the data module as a user creates them,
// on the shipped standard scenarios of the template copy.

#include "InputFileFixture.h"

#include <QVariantMap>

class StandardScenarioTest : public InputFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new run of project 50 through the data module, so it gets its defaults and its child rows as a
    // user's run does; aValues are set before it is saved. Returns its id.
    int NewRun(const QVariantMap &aValues);
    // Maize at a standard location, with the calendar, irrigation and initial groundwater level the
    // standard scenarios give it, and one application of 1 kg/ha on the soil surface a day before
    // emergence every year over the period the standard scenarios give for that repeat interval.
    // The target depth is the standard 1 m; R.out prints FLVLIQ and FLMSYS.
    int NewMaizeRun(const QString &aLocation, const QString &aSubstance);
    // The library's GUID of a standard substance.
    QString GUID(const QString &aCode);
};
