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
    // The library's GUID of a standard substance.
    QString GUID(const QString &aCode);
};
