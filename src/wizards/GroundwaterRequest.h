#pragma once
// The codes a groundwater run is asked for by (crop, standard location,
// substance, application scheme, repeat interval), checked against the
// database and the substance library before anything is written. Each code
// that does not resolve adds a problem that names it; the command-line
// wizard and the rows of a variation table check the same way.
//
//   TGroundwaterRequest request;
//   request.ResolveCrops(dm, {"Maize"});
//   request.ResolveSubstance(kemo, "DEMOXAL");
//   if (!request.Problems.isEmpty()) ...

#include "GroundwaterRunGenerator.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class TdmVados;
class TKEMOInterface;

class TGroundwaterRequest
{
public:
    QStringList CropNames;     // NAME of each resolved crop, as the wizard stores its selection
    QStringList CropCodes;     // its CROPCODE as stored
    QStringList LocationNames; // NAME of each resolved standard location
    QStringList LocationCodes; // its LOCATIONCODE as stored
    QString SubstanceGUID;
    TGroundwaterRunSettings Settings; // application scheme code and repeat interval
    QStringList Problems;

    void ResolveCrops(TdmVados &aDM, const QStringList &aCodes);
    void ResolveLocations(TdmVados &aDM, const QStringList &aCodes);
    void ResolveSubstance(TKEMOInterface &aKEMO, const QString &aCode);
    void ResolveScheme(TdmVados &aDM, const QString &aCode);
    void ResolveInterval(TdmVados &aDM, const QString &aInterval);

private:
    // The NAME and code of the row each code selects with aSelect (columns NAME, code, and what
    // aRefusal judges); a code without a row, or whose row aRefusal gives a text for, adds a problem.
    void ResolveNames(TdmVados &aDM, const QString &aSelect, const QStringList &aCodes, const QString &aWhat,
                      const std::function<QString(const QVariantList &, const QString &)> &aRefusal,
                      QStringList &aNames, QStringList &aStoredCodes);
};
