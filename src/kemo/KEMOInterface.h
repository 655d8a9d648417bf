/*
 * Wraps a C library in a singleton whose public methods take Qt types and give back strings,
 * numbers or the list types of KEMOLists.h. The aliases in the middle spell out the C signatures
 * of the exports, and the private helpers are grouped by those signatures, so exports of one shape
 * can share a helper. Every call depends on a single library handle: the pointers must be bound
 * before the first call and are dead once the handle is closed.
 */
#pragma once
// The binding to the substance library: finds the shared library, loads it,
// binds its 27 exported operations, converts texts to and from the library's
// Latin-1, and runs every call through one error test (TestForException), so
// an error inside the library becomes an EKEMOException where it was called.

#include "Exceptions.h"
#include "KEMOLists.h"
#include "Singleton.h"

#include <QString>
#include <cstdint>
#include <functional>

// A type of its own lets a caller tell an error raised by the library from other failures, while a
// handler for ETraxoError still catches both. It adds no data, only the constructors of its base.
class EKEMOException : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};

class TKEMOInterface : public TSingleton<TKEMOInterface>
{
public:
    static constexpr const char *ClassName = "TKEMOInterface";

    TKEMOInterface(); // refuses to run outside CreateSingleton
    // Order matters at the end: FKEMODestroy points into the library's code, so it can be called
    // only before UnloadLibrary. C++ does not run this destructor when the constructor throws, so
    // a library loaded by then has to be released on that path separately.
    ~TKEMOInterface();

    // aProgramFolder: the folder the library is looked for in when no setting names it
    // (FindKEMOLibraryPath); empty means the running program's folder.
    static TKEMOInterface &CreateSingleton(const QString &aDecimalSeparator,
                                           const QString &aProgramFolder = QString());
    static TKEMOInterface &GetSingleton();
    // Finds and loads the library by itself; needs no instance.
    static QString Version(const QString &aProgramFolder = QString());

    // The reference points into the singleton, so a caller that needs the path after the singleton
    // is gone must keep a copy.
    const QString &DLLPath() const { return FDLLPath; }
    bool KEMODBConnected() const { return FKEMODBConnected; }

    void TestForException();
    bool SetModelVersions(const QString &aModelVersions);
    bool SetCompartments(const QString &aCompartments);
    // The export behind this list takes neither flag, only a text and a size. Both flags therefore
    // concern the attribute lists, which come from the info export, and that one answers for a
    // single GUID per call.
    void GetSubstancesGUIDList(bool aWithObjects, bool aOnlyRequiredAttribs,
                               TKEMOStringList &aSubstancesGUIDList);
    void GetSubstanceInfoListByGUID(const QString &aSubstanceGUID, bool aOnlyRequiredAttribs,
                                    TKEMOAttributeList &aSubstanceInfoList);
    QString GetSubstanceChecksumByGUID(const QString &aSubstanceGUID);
    void GetMetaboliteGUIDList(const QString &aSubstanceGUID, int aCompartmentID, bool aWithObjects,
                               bool aOnlyRequiredAttribs, TKEMOStringList &aMetabolitesInfoList);
    void GetMetaboliteInfoListByGUID(const QString &aParentGUID, const QString &aMetaboliteGUID,
                                     int aCompartmentID, bool aOnlyRequiredAttribs,
                                     TKEMOAttributeList &aSubstanceInfoList);
    // Fills a plain QStringList, which cannot carry attribute lists; GetMetaboliteGUIDList is the
    // variant whose items can.
    void GetMetabolitesList(const QString &aParentGUID, int aCompartmentID,
                            QStringList &aMetabolitesGUIDList);
    QString GetSubstanceCodeByGUID(const QString &aSubstanceGUID);
    QString GetGUIDBySubstanceCode(const QString &aSubstanceCode);
    QString EnsureUniqueSubstCode(const QString &aSubstanceCode);
    void OpenUI(const QString &aSubstanceGUID, bool aCloseConfirmation);
    QString IncompleteAttributeName();
    QString IncompleteMetabsAttributeName();
    QString ChecksumName();
    // Temperatures are in degrees Celsius and the enthalpy in kJ per mol. All four arguments are
    // doubles, so a swapped pair compiles without a warning. The export returns the number itself
    // and has no separate success flag.
    double VanTHoffTempConversion(double aRefValue, double aRefTempC, double aTargetTempC,
                                  double aMolarEnthalpyKJMol);
    bool ShowSubstanceErrorMessages(const QString &aSubstanceGUID);
    int ImportSubstances(const QString &aFilePath, const QString &aFieldSep, const QString &aDecimalSep,
                         const QString &aTextQualifier, bool aLock, bool aEnsure);
    int ImportMetabolites(const QString &aFilePath, const QString &aFieldSep, const QString &aDecimalSep,
                          const QString &aTextQualifier, bool aEnsure);
    QString BooleanToStr(bool aBool);
    bool StrToBoolean(const QString &aStrBool);
    QString BooleanTrue();
    QString BooleanFalse();

    // The library's exported operations, in the order they are looked up.
    using TText = char **;
    using TSize = int32_t *;
    using TCreate = bool (*)(const char *);
    using TDestroy = void (*)();
    using TOpenUI = void (*)(const char *, bool);
    using TBoolOfText = bool (*)(const char *);
    using TTextOnly = bool (*)(TText, TSize);
    using TTextOfText = bool (*)(const char *, TText, TSize);
    using TInfoByGUID = bool (*)(const char *, bool, TText, TSize);
    using TTextOfGUIDCompartment = bool (*)(const char *, int32_t, TText, TSize);
    using TMetaboliteInfo = bool (*)(const char *, const char *, int32_t, bool, TText, TSize);
    using TVanTHoff = double (*)(double, double, double, double);
    using TImportSubstances = int32_t (*)(const char *, const char *, const char *, const char *, bool, bool);
    using TImportMetabolites = int32_t (*)(const char *, const char *, const char *, const char *, bool);
    using TBooleanToStr = bool (*)(bool, TText, TSize);

private:
    void CheckCreated(const char *aOperation) const;
    void RequireText(const QString &aValue, const char *aOperation, const char *aMessage) const;
    void RequireFile(const QString &aFilePath, const char *aOperation) const;
    // The callable receives only the text and size pointers, so other arguments of an export must
    // be captured by the caller. That is how exports with different leading arguments can share
    // one way of fetching text.
    QString CallText(int32_t aInitialSize, const std::function<bool(TText, TSize)> &aOperation);
    // aFetch gets one text and the attribute list to fill. It has no place for a parent GUID or a
    // compartment, so a fetch for metabolites must capture both.
    void FillGUIDList(const QString &aText, bool aWithObjects, TKEMOStringList &aList,
                      const std::function<void(const QString &, TKEMOAttributeList &)> &aFetch);
    QString CallTextOnly(const char *aOperation, TTextOnly aFunction, int32_t aInitialSize);
    QString CallTextOfText(const char *aOperation, const char *aEmptyMessage, TTextOfText aFunction,
                           const QString &aArgument);
    // aEmptyMessage nullptr: an empty argument is passed on.
    bool CallBoolOfText(const char *aOperation, const char *aEmptyMessage, TBoolOfText aFunction,
                        const QString &aArgument);
    int
    CallImport(const char *aOperation, const QString &aFilePath, const QString &aFieldSep,
               const QString &aDecimalSep, const QString &aTextQualifier,
               const std::function<int32_t(const char *, const char *, const char *, const char *)> &aCall);
    // Must run after the library is loaded and before CallCreate, which needs FKEMOCreate to be
    // set.
    void BindExports();
    void CallCreate(const QString &aDecimalSeparator);
    void UnloadLibrary();

    QString FDLLPath;
    void *FDLLHandle = nullptr;
    bool FKEMODBConnected = false;

    // A looked-up symbol has no type, so the compiler cannot check these pointers against the
    // library. Fields of equal type can also be exchanged unnoticed, for example
    // FKEMOGetSubstanceCodeByGUID and FKEMOGetGUIDBySubstanceCode.
    TCreate FKEMOCreate = nullptr;
    TDestroy FKEMODestroy = nullptr;
    TOpenUI FKEMOOpenUI = nullptr;
    TBoolOfText FKEMOSetModelVersions = nullptr;
    TBoolOfText FKEMOSetCompartments = nullptr;
    TTextOnly FKEMOGetSubstancesGUIDList = nullptr;
    TInfoByGUID FKEMOGetSubstanceInfoListByGUID = nullptr;
    TTextOfText FKEMOGetSubstanceCodeByGUID = nullptr;
    TTextOfText FKEMOGetGUIDBySubstanceCode = nullptr;
    TTextOfText FKEMOEnsureUniqueSubstCode = nullptr;
    TTextOfText FKEMOGetSubstanceChecksumByGUID = nullptr;
    TTextOfGUIDCompartment FKEMOGetMetabolitesGUIDList = nullptr;
    TMetaboliteInfo FKEMOGetMetaboliteInfoListByGUID = nullptr;
    TTextOfGUIDCompartment FKEMOGetMetabolitesList = nullptr;
    TTextOnly FKEMOVersion = nullptr;
    TTextOnly FKEMOGetLastError = nullptr;
    TTextOnly FKEMOIncompleteAttributeName = nullptr;
    TTextOnly FKEMOIncompleteMetabsAttributeName = nullptr;
    TTextOnly FKEMOChecksumName = nullptr;
    TVanTHoff FKEMOVanTHoffTempConversion = nullptr;
    TBoolOfText FKEMOShowSubstanceErrorMessages = nullptr;
    TImportSubstances FKEMOImportSubstances = nullptr;
    TImportMetabolites FKEMOImportMetabolites = nullptr;
    TBooleanToStr FKEMOBooleanToStr = nullptr;
    TBoolOfText FKEMOStrToBoolean = nullptr;
    TTextOnly FKEMOBooleanTrue = nullptr;
    TTextOnly FKEMOBooleanFalse = nullptr;

    // The constructor takes no arguments, so the two values given to CreateSingleton need a place
    // outside the instance where they can wait for it.
    static inline QString FPendingDecimalSeparator;
    static inline QString FPendingProgramFolder;
};
