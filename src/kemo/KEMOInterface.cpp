/*
 * Loads the KEMO library at run time, binds its exports to function pointers and offers them as
 * operations on Qt types. CreateSingleton stores its arguments for the constructor, which finds
 * the library, loads it, binds the exports and calls the library's own Create; instance operations
 * check that this object exists. Arguments travel as byte arrays made by ToKEMOText, and texts
 * come back through a buffer handled by CallKEMOText. The library reports errors as a text, which
 * TestForException turns into an exception. Version stands apart: it loads the library for itself
 * and needs no instance.
 */
#include "KEMOInterface.h"
#include "KEMOConstants.h"
#include "KEMOLibraryPath.h"
#include "KEMORegistry.h"
#include "KEMOTextCall.h"

#include "UserInteraction.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace
{

const QString KClass = QString::fromLatin1(TKEMOInterface::ClassName);

QString Op(const char *aOperation)
{
    return QString::fromLatin1(aOperation);
}

// Initial buffer sizes of the text operations.
constexpr int32_t SizeShort = 100;
constexpr int32_t SizeGUIDList = 3901;
constexpr int32_t SizeInfoList = 1501;
constexpr int32_t SizeMetabolitesList = 381;
constexpr int32_t SizeBoolean = 10;

QString LocateFailure(const QString &aOperation, const char *aExport)
{
    return QStringLiteral("%1.%2 : Failure locating the addres of procedure / function %3")
        .arg(KClass, aOperation, QLatin1String(aExport));
}

// F is deduced from the field, so the address is cast to whatever type the field declares. dlsym
// compares names only: a declaration that differs from the export's real signature is noticed
// neither by the compiler nor here.
template <typename F> void Bind(void *aHandle, const char *aExport, F &aField)
{
    void *address = dlsym(aHandle, aExport);
    // The message names "Create" as the operation because binding is a step of the constructor.
    // The exception ends in the constructor's catch block, which unloads the library.
    if (address == nullptr)
        throw ETraxoError(LocateFailure(QStringLiteral("Create"), aExport));
    aField = reinterpret_cast<F>(address);
}

// Creates the registry singleton for the caller when it is missing and
// destroys it again afterwards if it made it.
class TRegistryUse
{
public:
    // Ownership is decided before the body runs, since after CreateSingleton the answer of
    // Created() would be different.
    TRegistryUse() : FOwned(!TKEMORegistry::Created())
    {
        if (FOwned)
            TKEMORegistry::CreateSingleton(KEMOConstants::SoftwareKey);
    }
    ~TRegistryUse()
    {
        // A registry that was there before is left alone, because a living TKEMOInterface may
        // still be using it.
        if (FOwned)
            TKEMORegistry::DestroySingleton();
    }
    TKEMORegistry &Registry() { return TKEMORegistry::GetSingleton(); }

private:
    bool FOwned;
};

// Needs the registry singleton, so both callers make sure of it first: the constructor directly,
// Version through TRegistryUse. A path of blanks counts as not found, and blanks around a path are
// cut off.
QString FindPathOrFail(const char *aOperation, const QString &aProgramFolder)
{
    const QString path = FindKEMOLibraryPath(TKEMORegistry::GetSingleton(), aProgramFolder);
    if (path.trimmed().isEmpty())
        throw ETraxoError(
            QStringLiteral("%1.%2 : Error locating the KEMO dll path").arg(KClass, Op(aOperation)));
    return path.trimmed();
}

} // namespace

// ---- construction and lifetime -------------------------------------------------------------------------

TKEMOInterface::TKEMOInterface()
{
    FKEMODBConnected = false;
    if (!TKEMORegistry::Created())
        TKEMORegistry::CreateSingleton(KEMOConstants::SoftwareKey);
    try {
        // Kept as an absolute path, so that it stays right whatever the current directory is later
        // on.
        FDLLPath = QFileInfo(FindPathOrFail("Create", FPendingProgramFolder)).absoluteFilePath();
        // The next steps depend on each other: binding needs the handle, and CallCreate needs both
        // the bound FKEMOCreate and FDLLPath, from which it takes the folder.
        FDLLHandle = LoadKEMOLibrary(FDLLPath, KClass, QStringLiteral("Create"));
        BindExports();
        CallCreate(FPendingDecimalSeparator);
    } catch (...) {
        // The destructor does not run for a failed construction.
        UnloadLibrary();
        // The original exception goes on to the caller of CreateSingleton. FKEMODestroy is not
        // called on this path, as the library's Create has not completed.
        throw;
    }
}

TKEMOInterface::~TKEMOInterface()
{
    // Has to run while the library is still loaded; after dlclose the pointer leads nowhere. It is
    // null when nothing was bound or the library has been unloaded.
    if (FKEMODestroy != nullptr)
        FKEMODestroy();
    UnloadLibrary();
    TKEMORegistry::DestroySingleton();
}

void TKEMOInterface::UnloadLibrary()
{
    if (FDLLHandle != nullptr)
        dlclose(FDLLHandle);
    // Clearing both makes a second call do nothing. The other function pointers keep their old
    // addresses, so no operation may run through them from here on.
    FDLLHandle = nullptr;
    FKEMODestroy = nullptr;
}

void TKEMOInterface::BindExports()
{
    // Every export is looked up, in the table's order; the first one missing names itself.
    Bind(FDLLHandle, "Create", FKEMOCreate);
    // The strings are the exact, case-sensitive export names. Since a missing one throws, a
    // library that lacks any of them cannot be used at all, even if that operation would not be
    // called.
    Bind(FDLLHandle, "Destroy", FKEMODestroy);
    Bind(FDLLHandle, "OpenUI", FKEMOOpenUI);
    Bind(FDLLHandle, "SetModelVersions", FKEMOSetModelVersions);
    Bind(FDLLHandle, "SetCompartments", FKEMOSetCompartments);
    Bind(FDLLHandle, "GetSubstancesGUIDList", FKEMOGetSubstancesGUIDList);
    Bind(FDLLHandle, "GetSubstanceInfoListByGUID", FKEMOGetSubstanceInfoListByGUID);
    Bind(FDLLHandle, "GetSubstanceCodeByGUID", FKEMOGetSubstanceCodeByGUID);
    Bind(FDLLHandle, "GetGUIDBySubstanceCode", FKEMOGetGUIDBySubstanceCode);
    Bind(FDLLHandle, "EnsureUniqueSubstCode", FKEMOEnsureUniqueSubstCode);
    Bind(FDLLHandle, "GetSubstanceChecksumByGUID", FKEMOGetSubstanceChecksumByGUID);
    Bind(FDLLHandle, "GetMetabolitesGUIDList", FKEMOGetMetabolitesGUIDList);
    Bind(FDLLHandle, "GetMetaboliteInfoListByGUID", FKEMOGetMetaboliteInfoListByGUID);
    Bind(FDLLHandle, "GetMetabolitesList", FKEMOGetMetabolitesList);
    Bind(FDLLHandle, "Version", FKEMOVersion);
    Bind(FDLLHandle, "GetLastError", FKEMOGetLastError);
    Bind(FDLLHandle, "IncompleteAttributeName", FKEMOIncompleteAttributeName);
    Bind(FDLLHandle, "IncompleteMetabsAttributeName", FKEMOIncompleteMetabsAttributeName);
    Bind(FDLLHandle, "ChecksumName", FKEMOChecksumName);
    Bind(FDLLHandle, "VanTHoffTempConversion", FKEMOVanTHoffTempConversion);
    Bind(FDLLHandle, "ShowSubstanceErrorMessages", FKEMOShowSubstanceErrorMessages);
    Bind(FDLLHandle, "ImportSubstances", FKEMOImportSubstances);
    Bind(FDLLHandle, "ImportMetabolites", FKEMOImportMetabolites);
    Bind(FDLLHandle, "BooleanToStr", FKEMOBooleanToStr);
    Bind(FDLLHandle, "StrToBoolean", FKEMOStrToBoolean);
    // The export names are shorter than the fields and operations here, BoolTrue against
    // BooleanTrue, so do not align them.
    Bind(FDLLHandle, "BoolTrue", FKEMOBooleanTrue);
    Bind(FDLLHandle, "BoolFalse", FKEMOBooleanFalse);
}

void TKEMOInterface::CallCreate(const QString &aDecimalSeparator)
{
    // The library opens its files relative to its own folder; the caller's
    // current directory comes back on every path out.
    const QString previous = QDir::currentPath();
    // The guard holds the old directory before setCurrent changes it, so it also covers an
    // exception from the library.
    struct TRestore {
        QString Path;
        ~TRestore() { QDir::setCurrent(Path); }
    } restore{previous};
    QDir::setCurrent(QFileInfo(FDLLPath).absolutePath());
    // Held in a local because constData() points into it and must stay good during the call.
    const QByteArray separator = ToKEMOText(aDecimalSeparator);
    try {
        // A false result does not throw here; it is only kept in FKEMODBConnected. An error text
        // left by the library is picked up later by CreateSingleton.
        FKEMODBConnected = FKEMOCreate(separator.constData());
    } catch (const std::exception &error) {
        UserInteraction().ShowMessage(TMessageKind::mkError, QString::fromLocal8Bit(error.what()), mbOK,
                                      mbOK);
        // The message box only informs the user. Rethrowing lets the constructor unload the
        // library instead of completing with an unusable object.
        throw;
    }
}

TKEMOInterface &TKEMOInterface::CreateSingleton(const QString &aDecimalSeparator,
                                                 const QString &aProgramFolder)
{
    // A second call is refused rather than answered with the existing object, whose separator and
    // program folder could differ from the ones passed now.
    if (Created())
        throw ETraxoError(QStringLiteral("%1.%2 : Error, object already created, use %1.GetSingleton.")
                              .arg(KClass, QStringLiteral("CreateSingleton")));
    // The constructor takes no arguments and reads these two values, so they must be set before
    // the base class creates the object.
    FPendingDecimalSeparator = aDecimalSeparator;
    FPendingProgramFolder = aProgramFolder;
    TKEMOInterface &instance = TSingleton::CreateSingleton();
    // TestForException begins with CheckCreated, so this test belongs here, after creation, and
    // not in the constructor.
    instance.TestForException();
    return instance;
}

TKEMOInterface &TKEMOInterface::GetSingleton()
{
    // Does not create the object on demand, because there would be no separator or program folder
    // to create it with.
    if (!Created())
        throw ETraxoError(QStringLiteral("%1.%2 : Error, object not created, use %1.CreateSingleton.")
                              .arg(KClass, QStringLiteral("GetSingleton")));
    return TSingleton::GetSingleton();
}

QString TKEMOInterface::Version(const QString &aProgramFolder)
{
    // Locals are destroyed in reverse order: the library is closed first, then a registry made
    // here. This operation works with or without a living TKEMOInterface.
    TRegistryUse registry;
    const QString path = FindPathOrFail("Version", aProgramFolder);
    void *handle = LoadKEMOLibrary(path, KClass, QStringLiteral("Version"));
    struct TUnload {
        void *Handle;
        ~TUnload() { dlclose(Handle); }
    } unload{handle};
    // Looked up directly instead of through Bind, whose message would name "Create" as the failing
    // operation.
    auto version = reinterpret_cast<TTextOnly>(dlsym(handle, "Version"));
    if (version == nullptr)
        throw ETraxoError(LocateFailure(QStringLiteral("Version"), "Version"));
    // No error hook is passed, since TestForException needs the instance. The result is a QString
    // of its own before the guard unloads the library.
    return CallKEMOText(SizeShort, [&](TText aText, TSize aSize) { return version(aText, aSize); });
}

// ---- helpers of the instance operations -------------------------------------------------------------

void TKEMOInterface::CheckCreated(const char *aOperation) const
{
    // Checks the singleton as a whole, before a function pointer is used: without an instance
    // there is no loaded library behind it.
    if (!Created())
        throw ETraxoError(QStringLiteral("%1.%2 : Error, object not created, use %1.CreateSingleton.")
                              .arg(KClass, Op(aOperation)));
}

void TKEMOInterface::RequireText(const QString &aValue, const char *aOperation, const char *aMessage) const
{
    // Blanks alone count as empty, but trimming is for the test only; the caller passes the value
    // on as it was given.
    if (aValue.trimmed().isEmpty())
        throw ETraxoError(
            QStringLiteral("%1.%2 : Error, %3").arg(KClass, Op(aOperation), QLatin1String(aMessage)));
}

void TKEMOInterface::RequireFile(const QString &aFilePath, const char *aOperation) const
{
    // Tested first, so that an empty path gets its own message and not one about a file named "".
    RequireText(aFilePath, aOperation, "empty filepath");
    if (!QFileInfo::exists(aFilePath))
        throw ETraxoError(
            QStringLiteral("%1.%2 : File \"%3\" does not exist.").arg(KClass, Op(aOperation), aFilePath));
}

QString TKEMOInterface::CallText(int32_t aInitialSize, const std::function<bool(TText, TSize)> &aOperation)
{
    // Passes TestForException along as the error hook, so that a failing text call can surface as
    // the library's own message.
    return CallKEMOText(aInitialSize, aOperation, [this] { TestForException(); });
}

void TKEMOInterface::FillGUIDList(const QString &aText, bool aWithObjects, TKEMOStringList &aList,
                                  const std::function<void(const QString &, TKEMOAttributeList &)> &aFetch)
{
    // The list is touched only once the library's own call has succeeded;
    // an error of a later per-item call leaves it partly refilled.
    aList.Clear();
    for (const QString &guid : SplitKEMOListText(aText)) {
        // Stays null without aWithObjects, so the entry then holds just the GUID.
        std::unique_ptr<TKEMOAttributeList> attributes;
        if (aWithObjects) {
            attributes = std::make_unique<TKEMOAttributeList>();
            aFetch(guid, *attributes);
        }
        // Added after its fetch, so a failing fetch does not leave an entry with half its
        // attributes. The list takes over ownership. For a text of two GUIDs with aWithObjects,
        // aFetch runs twice, each time directly before its own Add.
        aList.Add(guid, std::move(attributes));
    }
}

QString TKEMOInterface::CallTextOnly(const char *aOperation, TTextOnly aFunction, int32_t aInitialSize)
{
    CheckCreated(aOperation);
    return CallText(aInitialSize, aFunction);
}

// Common path of the operations that take one text and return one. The checks come first, so the
// library is not called without an instance or with a blank argument.
QString TKEMOInterface::CallTextOfText(const char *aOperation, const char *aEmptyMessage,
                                       TTextOfText aFunction, const QString &aArgument)
{
    CheckCreated(aOperation);
    RequireText(aArgument, aOperation, aEmptyMessage);
    // The lambda uses a pointer into these bytes, so they have to live until CallText returns.
    const QByteArray argument = ToKEMOText(aArgument);
    return CallText(SizeShort,
                    [&](TText aText, TSize aSize) { return aFunction(argument.constData(), aText, aSize); });
}

bool TKEMOInterface::CallBoolOfText(const char *aOperation, const char *aEmptyMessage, TBoolOfText aFunction,
                                    const QString &aArgument)
{
    CheckCreated(aOperation);
    // A null message means that an empty argument is allowed and goes to the library as it is.
    if (aEmptyMessage != nullptr)
        RequireText(aArgument, aOperation, aEmptyMessage);
    const QByteArray argument = ToKEMOText(aArgument);
    const bool result = aFunction(argument.constData());
    // False is a normal answer, not a sign of failure. Only the error text tells the two apart, so
    // it is checked before the result is returned.
    TestForException();
    return result;
}

void TKEMOInterface::TestForException()
{
    CheckCreated("TestForException");
    // Uses CallKEMOText without the hook; going through CallText would bring this method back into
    // itself.
    const QString error =
        CallKEMOText(SizeShort, [this](TText aText, TSize aSize) { return FKEMOGetLastError(aText, aSize); });
    // An empty or blank text means that there was no error. The exception type differs from the
    // ETraxoError of the checks on this side, so a caller can tell the library's errors from its
    // own misuse.
    if (!error.trimmed().isEmpty())
        throw EKEMOException(QStringLiteral("EKEMOException: %1").arg(error));
}

// ---- operations ------------------------------------------------------------------------------------------

bool TKEMOInterface::SetModelVersions(const QString &aModelVersions)
{
    // No message for an empty text: the library itself decides what it makes of one.
    // SetCompartments and StrToBoolean do the same.
    return CallBoolOfText("SetModelVersions", nullptr, FKEMOSetModelVersions, aModelVersions);
}

bool TKEMOInterface::SetCompartments(const QString &aCompartments)
{
    return CallBoolOfText("SetCompartments", nullptr, FKEMOSetCompartments, aCompartments);
}

void TKEMOInterface::GetSubstancesGUIDList(bool aWithObjects, bool aOnlyRequiredAttribs,
                                           TKEMOStringList &aSubstancesGUIDList)
{
    CheckCreated("GetSubstancesGUIDList");
    // The complete text is fetched before the list is touched, so an error in this call leaves the
    // caller's list unchanged.
    const QString text = CallText(
        SizeGUIDList, [this](TText aText, TSize aSize) { return FKEMOGetSubstancesGUIDList(aText, aSize); });
    FillGUIDList(text, aWithObjects, aSubstancesGUIDList,
                 [&](const QString &aGUID, TKEMOAttributeList &aInfo) {
                     // aOnlyRequiredAttribs matters only here, and so has no effect when
                     // aWithObjects is false.
                     GetSubstanceInfoListByGUID(aGUID, aOnlyRequiredAttribs, aInfo);
                 });
}

void TKEMOInterface::GetSubstanceInfoListByGUID(const QString &aSubstanceGUID, bool aOnlyRequiredAttribs,
                                                TKEMOAttributeList &aSubstanceInfoList)
{
    CheckCreated("GetSubstanceInfoListByGUID");
    RequireText(aSubstanceGUID, "GetSubstanceInfoListByGUID", "empty substance guid");
    const QByteArray guid = ToKEMOText(aSubstanceGUID);
    // Assign runs after the text has arrived and been split, so an exception from the library
    // leaves the caller's list as it was.
    aSubstanceInfoList.Assign(SplitKEMOListText(CallText(SizeInfoList, [&](TText aText, TSize aSize) {
        return FKEMOGetSubstanceInfoListByGUID(guid.constData(), aOnlyRequiredAttribs, aText, aSize);
    })));
}

QString TKEMOInterface::GetSubstanceChecksumByGUID(const QString &aSubstanceGUID)
{
    return CallTextOfText("GetSubstanceChecksumByGUID", "empty substance guid",
                          FKEMOGetSubstanceChecksumByGUID, aSubstanceGUID);
}

void TKEMOInterface::GetMetaboliteGUIDList(const QString &aSubstanceGUID, int aCompartmentID,
                                           bool aWithObjects, bool aOnlyRequiredAttribs,
                                           TKEMOStringList &aMetabolitesInfoList)
{
    CheckCreated("GetMetaboliteGUIDList");
    RequireText(aSubstanceGUID, "GetMetaboliteGUIDList", "empty substance guid");
    const QByteArray guid = ToKEMOText(aSubstanceGUID);
    const QString text = CallText(SizeGUIDList, [&](TText aText, TSize aSize) {
        return FKEMOGetMetabolitesGUIDList(guid.constData(), aCompartmentID, aText, aSize);
    });
    FillGUIDList(
        text, aWithObjects, aMetabolitesInfoList, [&](const QString &aGUID, TKEMOAttributeList &aInfo) {
            // The attributes are asked for by parent and metabolite together, within the
            // compartment; aGUID is the metabolite and aSubstanceGUID its parent. The metabolite's
            // GUID alone would not be enough for this call.
            GetMetaboliteInfoListByGUID(aSubstanceGUID, aGUID, aCompartmentID, aOnlyRequiredAttribs, aInfo);
        });
}

void TKEMOInterface::GetMetaboliteInfoListByGUID(const QString &aParentGUID, const QString &aMetaboliteGUID,
                                                 int aCompartmentID, bool aOnlyRequiredAttribs,
                                                 TKEMOAttributeList &aSubstanceInfoList)
{
    CheckCreated("GetMetaboliteInfoListByGUID");
    // Two checks with their own messages, so the error says which of the two GUIDs was blank.
    RequireText(aParentGUID, "GetMetaboliteInfoListByGUID", "empty parent guid");
    RequireText(aMetaboliteGUID, "GetMetaboliteInfoListByGUID", "empty metabolite guid");
    const QByteArray parent = ToKEMOText(aParentGUID);
    const QByteArray metabolite = ToKEMOText(aMetaboliteGUID);
    aSubstanceInfoList.Assign(SplitKEMOListText(CallText(SizeInfoList, [&](TText aText, TSize aSize) {
        return FKEMOGetMetaboliteInfoListByGUID(parent.constData(), metabolite.constData(), aCompartmentID,
                                                aOnlyRequiredAttribs, aText, aSize);
    })));
}

void TKEMOInterface::GetMetabolitesList(const QString &aParentGUID, int aCompartmentID,
                                        QStringList &aMetabolitesGUIDList)
{
    CheckCreated("GetMetabolitesList");
    RequireText(aParentGUID, "GetMetabolitesList", "empty parent guid");
    const QByteArray parent = ToKEMOText(aParentGUID);
    // A single call that replaces the caller's list with the split text. Unlike
    // GetMetaboliteGUIDList, it fetches no attributes for the entries.
    aMetabolitesGUIDList = SplitKEMOListText(CallText(SizeMetabolitesList, [&](TText aText, TSize aSize) {
        return FKEMOGetMetabolitesList(parent.constData(), aCompartmentID, aText, aSize);
    }));
}

QString TKEMOInterface::GetSubstanceCodeByGUID(const QString &aSubstanceGUID)
{
    return CallTextOfText("GetSubstanceCodeByGUID", "empty substance guid", FKEMOGetSubstanceCodeByGUID,
                          aSubstanceGUID);
}

QString TKEMOInterface::GetGUIDBySubstanceCode(const QString &aSubstanceCode)
{
    return CallTextOfText("GetGUIDBySubstanceCode", "empty substance code", FKEMOGetGUIDBySubstanceCode,
                          aSubstanceCode);
}

QString TKEMOInterface::EnsureUniqueSubstCode(const QString &aSubstanceCode)
{
    return CallTextOfText("EnsureUniqueSubstCode", "empty substance code", FKEMOEnsureUniqueSubstCode,
                          aSubstanceCode);
}

void TKEMOInterface::OpenUI(const QString &aSubstanceGUID, bool aCloseConfirmation)
{
    CheckCreated("OpenUI");
    // There is no RequireText here, so an empty GUID reaches the library.
    const QByteArray guid = ToKEMOText(aSubstanceGUID);
    FKEMOOpenUI(guid.constData(), aCloseConfirmation);
    TestForException();
}

QString TKEMOInterface::IncompleteAttributeName()
{
    return CallTextOnly("IncompleteAttributeName", FKEMOIncompleteAttributeName, SizeShort);
}

QString TKEMOInterface::IncompleteMetabsAttributeName()
{
    return CallTextOnly("IncompleteMetabsAttributeName", FKEMOIncompleteMetabsAttributeName, SizeShort);
}

QString TKEMOInterface::ChecksumName()
{
    return CallTextOnly("ChecksumName", FKEMOChecksumName, SizeShort);
}

double TKEMOInterface::VanTHoffTempConversion(double aRefValue, double aRefTempC, double aTargetTempC,
                                              double aMolarEnthalpyKJMol)
{
    CheckCreated("VanTHoffTempConversion");
    const double result =
        FKEMOVanTHoffTempConversion(aRefValue, aRefTempC, aTargetTempC, aMolarEnthalpyKJMol);
    // The result is a plain number that cannot show a failure, so the error text has to be asked
    // for before it is returned.
    TestForException();
    return result;
}

bool TKEMOInterface::ShowSubstanceErrorMessages(const QString &aSubstanceGUID)
{
    return CallBoolOfText("ShowSubstanceErrorMessages", "empty substance guid",
                          FKEMOShowSubstanceErrorMessages, aSubstanceGUID);
}

int TKEMOInterface::CallImport(
    const char *aOperation, const QString &aFilePath, const QString &aFieldSep, const QString &aDecimalSep,
    const QString &aTextQualifier,
    const std::function<int32_t(const char *, const char *, const char *, const char *)> &aCall)
{
    CheckCreated(aOperation);
    RequireFile(aFilePath, aOperation);
    // All four texts are converted into locals first, because aCall gets bare pointers that must
    // hold until the import is done.
    const QByteArray path = ToKEMOText(aFilePath), field = ToKEMOText(aFieldSep),
                     decimal = ToKEMOText(aDecimalSep), qualifier = ToKEMOText(aTextQualifier);
    // aCall takes just the four texts both imports share; each import adds its own flags in its
    // lambda. The count or code that comes back is returned only if no error text follows.
    const int result = aCall(path.constData(), field.constData(), decimal.constData(), qualifier.constData());
    TestForException();
    return result;
}

int TKEMOInterface::ImportSubstances(const QString &aFilePath, const QString &aFieldSep,
                                     const QString &aDecimalSep, const QString &aTextQualifier, bool aLock,
                                     bool aEnsure)
{
    // The lambda captures by reference, which holds because CallImport calls it before returning
    // and does not keep it.
    return CallImport(
        "ImportSubstances", aFilePath, aFieldSep, aDecimalSep, aTextQualifier,
        [&](const char *aPath, const char *aField, const char *aDecimal, const char *aQualifier) {
            return FKEMOImportSubstances(aPath, aField, aDecimal, aQualifier, aLock, aEnsure);
        });
}

int TKEMOInterface::ImportMetabolites(const QString &aFilePath, const QString &aFieldSep,
                                      const QString &aDecimalSep, const QString &aTextQualifier, bool aEnsure)
{
    return CallImport(
        "ImportMetabolites", aFilePath, aFieldSep, aDecimalSep, aTextQualifier,
        [&](const char *aPath, const char *aField, const char *aDecimal, const char *aQualifier) {
            // Metabolites have no lock flag, so aEnsure directly follows the texts.
            return FKEMOImportMetabolites(aPath, aField, aDecimal, aQualifier, aEnsure);
        });
}

QString TKEMOInterface::BooleanToStr(bool aBool)
{
    CheckCreated("BooleanToStr");
    // The library chooses the wording of the two values, so callers should compare with
    // BooleanTrue and BooleanFalse instead of fixed texts.
    return CallText(SizeBoolean,
                    [&](TText aText, TSize aSize) { return FKEMOBooleanToStr(aBool, aText, aSize); });
}

bool TKEMOInterface::StrToBoolean(const QString &aStrBool)
{
    return CallBoolOfText("StrToBoolean", nullptr, FKEMOStrToBoolean, aStrBool);
}

QString TKEMOInterface::BooleanTrue()
{
    return CallTextOnly("BooleanTrue", FKEMOBooleanTrue, SizeBoolean);
}

QString TKEMOInterface::BooleanFalse()
{
    return CallTextOnly("BooleanFalse", FKEMOBooleanFalse, SizeBoolean);
}
