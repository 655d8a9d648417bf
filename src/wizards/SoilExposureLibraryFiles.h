#pragma once
// The substances and formation fractions of a transfer file go into the
// substance library through its import: each as a small comma-separated file
// at a fresh temporary path, imported and deleted again whatever happens.
// An import that does not take every row raises
// "KEMO ERROR: Could not load file "<path>"".

#include <QList>
#include <QString>
#include <QStringList>

class TKEMOInterface;

struct TLibrarySubstance {
    QString Code; // the new library code
    double MolMass = 0;
    double DT50Ref = 0;
    double MolEntTra = 0;
    double KomEql = 0;
};

struct TLibraryFormation {
    QString ParentCode; // library codes
    QString MetaboliteCode;
    double FraPrtDau = 0;
};

// The two lines of a substance's import file.
QStringList LibrarySubstanceLines(const TLibrarySubstance &aSubstance);
// The header and one line per formation.
QStringList LibraryFormationLines(const QList<TLibraryFormation> &aFormations);

void ImportLibrarySubstance(TKEMOInterface &aKEMO, const TLibrarySubstance &aSubstance);
void ImportLibraryFormations(TKEMOInterface &aKEMO, const QList<TLibraryFormation> &aFormations);
