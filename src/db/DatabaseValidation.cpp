/*
 * Has the engine verify a database while attaching to it, and turns what it reports into readable
 * findings. ValidateDatabase builds the parameter block, attaches, asks for the error counts and
 * detaches. A refused attachment is itself a finding, unless the file is in use elsewhere, which
 * raises. The result is clean only when the counts could be read and none is above zero.
 */
#include "DatabaseValidation.h"

#include "DACErrors.h"
#include "EngineSettings.h"
#include "EngineSignals.h"

#include <QFile>

#include <ibase.h>

// The engine's services interface offers the same validation, but with the embedded engine of
// Firebird 3 its service thread races the engine's shutdown at the end of the process: one run in
// six to twenty crashed there (measured on 200 runs each). A verifying attachment does not.

namespace
{

QStringList EngineLines(const ISC_STATUS *aStatus)
{
    QStringList lines;
    const ISC_STATUS *position = aStatus;
    char text[1024];
    // Each call writes one message and moves the position on; 0 ends the status vector, so one
    // error may give several lines.
    while (fb_interpret(text, sizeof text, &position) > 0)
        lines << QString::fromUtf8(text).trimmed();
    return lines;
}

// An entry is the tag, one length byte and the value, so a value must stay within 255 bytes. A
// six-letter user name takes eight bytes.
void AddText(QByteArray &aBlock, char aTag, const QByteArray &aValue)
{
    aBlock += aTag;
    aBlock += char(aValue.size());
    aBlock += aValue;
}

// The engine's counts after a verifying attachment, by the kind of page or record.
const struct {
    char Item;
    const char *Kind;
} ErrorCounts[] = {{isc_info_page_errors, "page"},
                   {isc_info_record_errors, "record"},
                   {isc_info_bpage_errors, "blob page"},
                   {isc_info_dpage_errors, "data page"},
                   {isc_info_ipage_errors, "index page"},
                   {isc_info_ppage_errors, "pointer page"},
                   {isc_info_tpage_errors, "transaction page"}};

} // namespace

TDatabaseValidation ValidateDatabase(const QString &aPath, const QString &aUserName, const QString &aPassword)
{
    PrepareFirebirdLockFolder();
    QByteArray parameters;
    parameters += char(isc_dpb_version1);
    AddText(parameters, isc_dpb_user_name, aUserName.toUtf8());
    AddText(parameters, isc_dpb_password, aPassword.toUtf8());
    parameters += char(isc_dpb_verify);
    parameters += char(1);
    // The no-update flag keeps the verification to reporting, without marking or repairing
    // anything in the file.
    parameters += char(isc_dpb_pages | isc_dpb_records | isc_dpb_indices | isc_dpb_no_update);

    TDatabaseValidation result;
    ISC_STATUS_ARRAY status = {};
    isc_db_handle database = 0;
    const QByteArray path = QFile::encodeName(aPath);
    const bool refused = isc_attach_database(status, 0, path.constData(), &database, short(parameters.size()),
                                             parameters.constData());
    // Called before the result is looked at, so it happens on the refused path too, which returns
    // or raises below.
    RestoreStopSignals();
    if (refused) {
        result.Findings = EngineLines(status);
        // A file in use says nothing about its condition, so it must not appear as a finding.
        if (IsFileInUseError(result.Findings.join(QLatin1Char(' '))))
            throw EDatabaseError(
                QStringLiteral("The database file \"%1\" cannot be checked because it is used by "
                               "another process at the moment; close it there first.")
                    .arg(aPath));
        return result;
    }

    // One request per kind, plus the end mark that closes the list.
    char items[std::size(ErrorCounts) + 1];
    for (size_t index = 0; index < std::size(ErrorCounts); ++index)
        items[index] = ErrorCounts[index].Item;
    items[std::size(ErrorCounts)] = isc_info_end;
    char buffer[256] = {};
    const bool read =
        !isc_database_info(status, &database, short(sizeof items), items, short(sizeof buffer), buffer);
    if (!read)
        result.Findings << EngineLines(status);
    // The answer is a run of entries: an item byte, a two-byte length and the value. A four-byte
    // count thus moves the position by seven. The bound keeps an entry's first three bytes inside
    // the buffer, and a count of 0 adds no finding.
    for (const char *at = buffer; read && at < buffer + sizeof buffer - 3 && *at != isc_info_end;) {
        const char item = *at;
        const short length = short(isc_vax_integer(at + 1, 2));
        const long count = isc_vax_integer(at + 3, length);
        at += 3 + length;
        for (const auto &kind : ErrorCounts)
            if (kind.Item == item && count > 0)
                result.Findings
                    << QStringLiteral("Number of %1 errors: %2").arg(QLatin1String(kind.Kind)).arg(count);
    }
    isc_detach_database(status, &database);
    // A failed read is never clean, even if the engine gave no message lines for it.
    result.Clean = read && result.Findings.isEmpty();
    return result;
}
