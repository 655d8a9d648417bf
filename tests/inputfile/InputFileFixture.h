#pragma once
// A template copy with the data module (the model tests' fixture) plus a
// small scenario of the test's own: project 50, soil profile "TPROF" of three
// horizons (0.25, 0.30 and 0.40 m), station "TST" with two days of weather,
// location "TLOC" and groundwater run 501. Tests change single values with
// SQL before writing a section.

#include "ModelFixture.h"

#include "TempDir.h"

#include <QMap>
#include <QVariantMap>

class TKEMOInterface;
class TSection;

class InputFileTest : public ModelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts one row; the values are bound, so texts need no quoting.
    void Insert(const QString &aTable, const QVariantMap &aValues);
    // The body lines a section writes for run aRunID (no banner).
    QStringList Lines(TSection &aSection, int aRunID = 501);
    // aLines joined by "\n", for readable comparisons.
    static std::string Text(const QStringList &aLines);

    // Every line of a file as written, split at CR LF; fails on a lone LF.
    static QStringList FileLines(const QString &aPath);

    // The values of groundwater run 501 under another id.
    static QVariantMap GroundwaterRun(int aRunID);
    // The same run as a soil-exposure run: tillage "MULTIPLE", application scheme "TAPP" (created
    // without applications), pH 6.1, organic matter 0.02.
    void AddSoilExposureRun(int aRunID);

    // An empty substance library of its own, in the test's folder, on the library built into the stage.
    TKEMOInterface &OpenLibrary();
    // A substance library of its own, on the library built into the stage: one substance per code
    // with every attribute a run needs, the attributes in aChanges replaced per code (an attribute
    // the standard lines lack becomes a column, empty for the other codes), and the relations
    // "parent,metabolite" (compartment 1) with the formation fraction 0.5.
    void CreateLibrary(const QStringList &aCodes, const QMap<QString, QMap<QString, QString>> &aChanges = {},
                       const QStringList &aRelations = {});
    void UseSubstance(int aRunID, const QString &aCode);

    TTempDir FIO;
};
