// The 27 exported operations. Every one catches whatever goes wrong inside
// and keeps its text for GetLastError, so no exception ever crosses into the
// caller; each call (GetLastError aside) starts by clearing that text.
//
// Text results: the caller passes the address of its buffer pointer and of
// its size (characters, without the terminating zero; the buffer holds one
// byte more). When the text is longer, the operation writes the needed size
// and returns false, and the caller calls again with a buffer that large.
#include "KemoAttributes.h"
#include "KemoEditor.h"
#include "KemoError.h"
#include "KemoImport.h"
#include "KemoLibrary.h"
#include "KemoListText.h"

#include <QApplication>
#include <cstdint>
#include <cstring>

// extern "C" keeps the names unmangled, so callers can look them up by plain name; the visibility
// attribute exports them even when the build hides symbols by default.
#define KEMO_EXPORT extern "C" __attribute__((visibility("default")))

using namespace kemo;

namespace
{

// The single instance behind all exports. It holds the store, the decimal separator and the last
// error text, so these are shared by all callers in the process.
TKemoLibrary &library()
{
    return TKemoLibrary::instance();
}

// Incoming text is read as Latin-1, one byte per character, matching what deliver writes. A null
// pointer counts as empty text.
QString text(const char *aText)
{
    return aText == nullptr ? QString() : QString::fromLatin1(aText);
}

// Runs aWork and returns its result, or aOnFailure after an exception. Because the error text is
// cleared first, an empty text afterwards means that the call itself succeeded, even when its
// result equals aOnFailure.
template <typename R, typename F> R guarded(R aOnFailure, F &&aWork)
{
    library().lastError.clear();
    try {
        // TKemoError is caught before its base class so that its message is taken as the original
        // QString, without a detour through what().
        return aWork();
    } catch (const TKemoError &error) {
        library().lastError = error.message();
    } catch (const std::exception &error) {
        library().lastError = QString::fromLocal8Bit(error.what());
    } catch (...) {
        library().lastError = QStringLiteral("Unexpected failure inside the substance library");
    }
    return aOnFailure;
}

// Copies the text with its terminating zero, or reports the size needed. For the code "NEW", a
// size of 2 becomes 3 and the result is false; with a size of 3 the text fits and 4 bytes are
// written. On success *aSize is left alone.
bool deliver(const QString &aText, char **aBuffer, int32_t *aSize)
{
    if (aBuffer == nullptr || aSize == nullptr)
        throw TKemoError(QStringLiteral("No result buffer was passed"));
    const QByteArray bytes = aText.toLatin1();
    // A null buffer is a plain request for the size, even when the text is empty.
    if (*aBuffer == nullptr || bytes.size() > *aSize) {
        *aSize = int32_t(bytes.size());
        return false;
    }
    // QByteArray keeps a zero after its data, so reading one byte beyond size() is valid.
    std::memcpy(*aBuffer, bytes.constData(), size_t(bytes.size()) + 1);
    return true;
}

// A failed text operation still hands back an empty text, so a caller that
// ignores the error reads nothing stale.
template <typename F> bool textResult(char **aBuffer, int32_t *aSize, F &&aProduce)
{
    // Failure yields true, not false: false tells the caller to come back with a larger buffer,
    // which would not help after an error. Callers therefore find errors through GetLastError, not
    // through the result. Since the text is produced anew on each call, asking for the size and
    // then fetching runs aProduce twice.
    const bool delivered = guarded(true, [&] { return deliver(aProduce(), aBuffer, aSize); });
    if (!library().lastError.isEmpty() && aBuffer != nullptr && *aBuffer != nullptr)
        **aBuffer = '\0';
    return delivered;
}

// For arguments that must not be blank: trims the text and throws an error such as "Empty
// substance GUID" when nothing remains.
QString requireText(const char *aText, const char *aWhat)
{
    const QString value = text(aText).trimmed();
    if (value.isEmpty())
        throw TKemoError(QStringLiteral("Empty %1").arg(QLatin1String(aWhat)));
    return value;
}

} // namespace

// Opens the library and hands it the separator used later when attribute values are written as
// text.
KEMO_EXPORT bool Create(const char *aDecimalSeparator)
{
    return guarded(false, [&] {
        library().open(text(aDecimalSeparator));
        return true;
    });
}

KEMO_EXPORT void Destroy()
{
    // guarded needs a value to return, so functions without a result pass a dummy 0.
    guarded(0, [] {
        library().close();
        return 0;
    });
}

// Shows the editor and returns once it is closed. A blank or unknown GUID starts on the first
// substance. With no result to return, failure shows only in GetLastError.
KEMO_EXPORT void OpenUI(const char *aSubstanceGUID, bool aCloseConfirmation)
{
    guarded(0, [&] {
        // Creating a widget without a QApplication aborts the process, so this is checked first; a
        // plain QCoreApplication fails the cast too.
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
            throw TKemoError(QStringLiteral("The substance editor needs a running window application"));
        TKemoEditorDialog editor(library().store(), text(aSubstanceGUID).trimmed(), aCloseConfirmation);
        editor.exec();
        return 0;
    });
}

// False is either the answer itself or a failure; only the error text tells them apart.
KEMO_EXPORT bool SetModelVersions(const char *aModelVersions)
{
    return guarded(false, [&] { return servesModelVersions(text(aModelVersions)); });
}

KEMO_EXPORT bool SetCompartments(const char *aCompartments)
{
    // Compartments are "id=name" items; this library keeps formation data per
    // compartment id and needs no names, so it only checks the text.
    return guarded(false, [&] {
        for (const QString &item :
             text(aCompartments).split(QLatin1Char(ListDelimiter), Qt::SkipEmptyParts)) {
            bool ok = false;
            // toInt comes first in the condition because it sets ok. "1=soil" gives 1 and passes;
            // "0=soil" is below 1 and "x=soil" leaves ok false, so both are refused.
            if (item.section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok) < 1 || !ok)
                throw TKemoError(
                    QStringLiteral("\"%1\" is no compartment; write id=name with an id of 1 or more")
                        .arg(item));
        }
        return true;
    });
}

KEMO_EXPORT bool GetSubstancesGUIDList(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return joinListItems(library().store().substanceGuids()); });
}

KEMO_EXPORT bool GetSubstanceInfoListByGUID(const char *aGUID, bool aOnlyRequiredAttribs, char **aText,
                                            int32_t *aSize)
{
    return textResult(aText, aSize, [&] {
        return joinListItems(substanceAttributeItems(library().store(), requireText(aGUID, "substance GUID"),
                                                     aOnlyRequiredAttribs, library().decimalSeparator()));
    });
}

// An unknown GUID gives an empty text without an error, whereas a blank GUID is an error.
KEMO_EXPORT bool GetSubstanceCodeByGUID(const char *aGUID, char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [&] {
        const auto found = library().store().substance(requireText(aGUID, "substance GUID"));
        return found ? found->code : QString();
    });
}

// A code that no substance has gives an empty text; the import functions rely on the same answer
// from guidByCode.
KEMO_EXPORT bool GetGUIDBySubstanceCode(const char *aCode, char **aText, int32_t *aSize)
{
    return textResult(aText, aSize,
                      [&] { return library().store().guidByCode(requireText(aCode, "substance code")); });
}

KEMO_EXPORT bool EnsureUniqueSubstCode(const char *aCode, char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [&] {
        const QString code = requireText(aCode, "substance code");
        // Only the first MaxSubstanceCodeLength characters are checked, so a code is not refused
        // for its length alone. uniqueSubstanceCode still gets the whole code.
        if (const QString problem = codeProblem(code.left(MaxSubstanceCodeLength)); !problem.isEmpty())
            throw TKemoError(problem);
        return uniqueSubstanceCode(library().store(), code);
    });
}

KEMO_EXPORT bool GetSubstanceChecksumByGUID(const char *aGUID, char **aText, int32_t *aSize)
{
    return textResult(aText, aSize,
                      [&] { return library().store().checksum(requireText(aGUID, "substance GUID")); });
}

KEMO_EXPORT bool GetMetabolitesGUIDList(const char *aGUID, int32_t aCompartmentID, char **aText,
                                        int32_t *aSize)
{
    return textResult(aText, aSize, [&] {
        const QString parent = requireText(aGUID, "substance GUID");
        // Called only for its check; the returned substance is not used.
        library().store().requireSubstance(parent);
        QStringList guids;
        for (const auto &relation : library().store().relationsOf(parent, aCompartmentID))
            guids << relation.metaboliteGuid;
        return joinListItems(guids);
    });
}

KEMO_EXPORT bool GetMetaboliteInfoListByGUID(const char *aParentGUID, const char *aMetaboliteGUID,
                                             int32_t aCompartmentID, bool aOnlyRequiredAttribs, char **aText,
                                             int32_t *aSize)
{
    return textResult(aText, aSize, [&] {
        return joinListItems(
            metaboliteAttributeItems(library().store(), requireText(aParentGUID, "parent GUID"),
                                     requireText(aMetaboliteGUID, "metabolite GUID"), aCompartmentID,
                                     aOnlyRequiredAttribs, library().decimalSeparator()));
    });
}

#ifndef KEMO_LEAVE_OUT_GETMETABOLITESLIST
// Asks the store for schemeMembers, where GetMetabolitesGUIDList lists the metabolites of the
// parent's own relations. Defining the macro above drops this export from the build.
KEMO_EXPORT bool GetMetabolitesList(const char *aParentGUID, int32_t aCompartmentID, char **aText,
                                    int32_t *aSize)
{
    return textResult(aText, aSize, [&] {
        const QString parent = requireText(aParentGUID, "parent GUID");
        library().store().requireSubstance(parent);
        return joinListItems(library().store().schemeMembers(parent, aCompartmentID));
    });
}
#endif

KEMO_EXPORT bool Version(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return libraryVersion(); });
}

KEMO_EXPORT bool GetLastError(char **aText, int32_t *aSize)
{
    // Leaves the error text in place: a caller whose buffer was too small asks again.
    if (aText == nullptr || aSize == nullptr)
        return true;
    // Bypasses guarded, which would clear the text before it could be read. The pointers are
    // tested beforehand because deliver throws on null and nothing here would catch it.
    return deliver(library().lastError, aText, aSize);
}

// This and the next two hand out attribute names, so callers can pick those items from the lists
// without fixing the names in their own code.
KEMO_EXPORT bool IncompleteAttributeName(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return incompleteAttributeName(); });
}

KEMO_EXPORT bool IncompleteMetabsAttributeName(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return incompleteMetabsAttributeName(); });
}

KEMO_EXPORT bool ChecksumName(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return checksumAttributeName(); });
}

// Returns 0 after a failure; as 0 may also be a computed result, the error text decides.
KEMO_EXPORT double VanTHoffTempConversion(double aRefValue, double aRefTempC, double aTargetTempC,
                                          double aMolarEnthalpyKJMol)
{
    return guarded(
        0.0, [&] { return vanTHoffConversion(aRefValue, aRefTempC, aTargetTempC, aMolarEnthalpyKJMol); });
}

KEMO_EXPORT bool ShowSubstanceErrorMessages(const char *aGUID)
{
    // True when the substance has nothing to complain about; otherwise its
    // problems are shown (when a window application runs) and the result is false.
    return guarded(false, [&] {
        // A blank or unknown GUID also ends in false, but with an error text and no message box.
        const TSubstance subject = library().store().requireSubstance(requireText(aGUID, "substance GUID"));
        const QStringList problems = library().store().problems(subject.guid);
        if (!problems.isEmpty() && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
            showSubstanceProblems(subject, problems);
        return problems.isEmpty();
    });
}

// Returns how many substances were inserted or updated. 0 can mean that every record was skipped
// or that the import failed, which the error text tells.
KEMO_EXPORT int32_t ImportSubstances(const char *aFilePath, const char *aFieldSep, const char *aDecimalSep,
                                     const char *aTextQualifier, bool aLock, bool aEnsure)
{
    return guarded(int32_t(0), [&] {
        return int32_t(importSubstances(
            library().store(), requireText(aFilePath, "file path"),
            delimitedFormat(text(aFieldSep), text(aDecimalSep), text(aTextQualifier)), aLock, aEnsure));
    });
}

// Parents and metabolites are looked up by code, so their substances must be imported before this
// is called. The result counts as in ImportSubstances.
KEMO_EXPORT int32_t ImportMetabolites(const char *aFilePath, const char *aFieldSep, const char *aDecimalSep,
                                      const char *aTextQualifier, bool aEnsure)
{
    return guarded(int32_t(0), [&] {
        return int32_t(importMetabolites(
            library().store(), requireText(aFilePath, "file path"),
            delimitedFormat(text(aFieldSep), text(aDecimalSep), text(aTextQualifier)), aEnsure));
    });
}

KEMO_EXPORT bool BooleanToStr(bool aValue, char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [&] { return aValue ? boolTrueText() : boolFalseText(); });
}

// Text that cannot be read as a boolean gives false as well, with an error text set.
KEMO_EXPORT bool StrToBoolean(const char *aText)
{
    return guarded(false, [&] { return parseBooleanText(text(aText)); });
}

KEMO_EXPORT bool BoolTrue(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return boolTrueText(); });
}

KEMO_EXPORT bool BoolFalse(char **aText, int32_t *aSize)
{
    return textResult(aText, aSize, [] { return boolFalseText(); });
}
