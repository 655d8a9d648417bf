/*
 * Maps a database kind to its dialog filter and default extension, decides whether two paths name
 * one file, and turns a caught exception into the class name and text shown to the user. The
 * functions keep no state and do not call each other. The two switches cover the same kinds, so a
 * new file-based kind needs a case in both.
 */
#include "DBFileHelpers.h"

#include "DACErrors.h"

#include <QFileInfo>

namespace
{

const QString AllFiles = QStringLiteral(";;All files (*)");

} // namespace

QString DBFileFilter(TDACServerDBType aDBType)
{
    switch (aDBType) {
    case dtDBXFirebirdEmbedded:
    case dtFDFirebirdEmbedded:
        return QStringLiteral("Firebird files (*.fdb)") + AllFiles;
    case dtDBXInterBase:
        return QStringLiteral("InterBase files (*.ib)") + AllFiles;
    case dtDBXOpenODBCMSAccess:
        return QStringLiteral("Microsoft Access (*.mdb *.accdb)") + AllFiles;
    default:
        RaiseInternalError(QStringLiteral("6A86553D-219D-4AD2-B523-B12F8D50D06C"));
    }
}

QString DBFileExtension(TDACServerDBType aDBType)
{
    switch (aDBType) {
    case dtDBXFirebirdEmbedded:
    case dtFDFirebirdEmbedded:
        return QStringLiteral("fdb");
    case dtDBXInterBase:
        return QStringLiteral("ib");
    case dtDBXOpenODBCMSAccess:
        return QStringLiteral("accdb");
    default:
        RaiseInternalError(QStringLiteral("B9C6271F-8332-4F5F-9171-AEECED40D7FA"));
    }
}

bool SameDatabaseFile(const QString &aLeft, const QString &aRight)
{
    // An empty path matches nothing, so a caller can pass one to exclude no file.
    if (aLeft.isEmpty() || aRight.isEmpty())
        return false;
    // canonicalFilePath is empty for a file that does not exist, as with a new save target; the
    // absolute path then stands in, so such paths can still be compared.
    const auto resolved = [](const QString &aPath) {
        const QFileInfo info(aPath);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    return resolved(aLeft) == resolved(aRight);
}

QString ErrorClassName(const std::exception &aError)
{
    if (const auto *database = dynamic_cast<const EDatabaseError *>(&aError))
        return database->errorClass();
    if (dynamic_cast<const EAssertionFailed *>(&aError))
        return QStringLiteral("EAssertionFailed");
    if (dynamic_cast<const EInOutError *>(&aError))
        return QStringLiteral("EInOutError");
    if (dynamic_cast<const EConvertError *>(&aError))
        return QStringLiteral("EConvertError");
    // Tested after the narrower classes, so an error that is also one of those keeps its more
    // telling name.
    if (dynamic_cast<const ETraxoError *>(&aError))
        return QStringLiteral("ETraxoError");
    return QStringLiteral("Exception");
}

QString ErrorMessageText(const std::exception &aError)
{
    if (const auto *traxo = dynamic_cast<const ETraxoError *>(&aError))
        return traxo->message();
    return QString::fromUtf8(aError.what());
}
