#pragma once
// One row of a lookup table read into a record. Each lookup fills the record
// from the first row of its query and sets Found; when there is no row and
// aMustExist is set, it raises ETraxoError naming the key and the table.

#include <QDateTime>
#include <QString>

class TdmVados;

struct TTERVASCROPSSPECIFICATION {
    bool Found = false;
    int NR = 0;
    QString TERVAS_CROP, NORTH_TRAXO_CROP, CENTRE_TRAXO_CROP, SOUTH_TRAXO_CROP, CAPRI_CROP, TYPEOFEXASS,
        OPTOMPRF, NORTH_MET, CENTRE_MET, SOUTH_MET, NORTH_CROP, CENTRE_CROP, SOUTH_CROP, NORTH_IRR,
        CENTRE_IRR, SOUTH_IRR;
};

struct TTERVASSCAFACOMOVERRIDES {
    bool Found = false;
    int SOILDEPTHTOP = 0;
    int SOILDEPTHBOTTOM = 0;
    QString APPLICATIONTYPECODE;
    QString OPTOMPRF;
    double ZINC = 0;
    double SCAFACOM = 0;
};

struct TLOCATION {
    bool Found = false;
    QString LOCATIONCODE, NAME, COUNTRY;
    double LONGITUDE = 0, LATITUDE = 0, ALTITUDE = 0;
    QString SOILPROFILECODE, METEOSTATIONCODE;
    double ZPNDMAX = 0, TEMLBOSTA = 0, THIAIRBOULAY = 0;
    QDateTime CREATIONDATE, MODIFICATIONDATE;
    QString LBONAMECODE;
    double TRAXOZGRWLEVSTA = 0;
    int WIZARDSELECTED = 0;
    bool LOCKED = false;
    bool OPTDRA = false;
    QString COMMENTS, LOCATIONTYPE;
};

struct TMETEOSTATION {
    bool Found = false;
    QString METEOSTATIONCODE, NAME, COUNTRY;
    double LONGITUDE = 0, LATITUDE = 0, ALTITUDE = 0;
    QString EVAPORATIONOPTIONCODE;
    bool LOCKED = false;
    QString COMMENTS;
    double TRAXO_ANNUALTEM = 0, TRAXO_ANNUALPRC = 0;
};

struct TAPPLICATIONSCHEMES {
    bool Found = false;
    QString APPLICATIONSCHEMECODE, DESCRIPTION;
    bool LOCKED = false;
    QString COMMENTS;
};

void LookupTervasCropsSpecification(TdmVados &aDM, int aNr, bool aMustExist,
                                    TTERVASCROPSSPECIFICATION &aRecord);
// Raises "Inconsistent depths ..." when more than one row matches, whether or not a row is required.
void LookupTervasScafacomOverride(TdmVados &aDM, int aSoilDepthTop, int aSoilDepthBottom,
                                  const QString &aApplicationTypeCode, const QString &aOptOmPrf, int aZInc,
                                  bool aMustExist, TTERVASSCAFACOMOVERRIDES &aRecord);
void LookupLocation(TdmVados &aDM, const QString &aLocationCode, bool aMustExist, TLOCATION &aRecord);
void LookupMeteoStation(TdmVados &aDM, const QString &aMeteoStationCode, bool aMustExist,
                        TMETEOSTATION &aRecord);
void LookupApplicationScheme(TdmVados &aDM, const QString &aApplicationSchemeCode, bool aMustExist,
                             TAPPLICATIONSCHEMES &aRecord);
