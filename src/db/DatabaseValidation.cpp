#include "DatabaseValidation.h"

#include "DACErrors.h"
#include "EngineSettings.h"

#include <QFile>
#include <QRegularExpression>

#include <ibase.h>

namespace
{

QStringList EngineLines(const ISC_STATUS *aStatus)
{
    QStringList lines;
    const ISC_STATUS *position = aStatus;
    char text[1024];
    while (fb_interpret(text, sizeof text, &position) > 0)
        lines << QString::fromUtf8(text).trimmed();
    return lines;
}

// A service parameter: its tag, a length of aLengthBytes bytes (little-endian) and the bytes.
void AddParameter(QByteArray &aBlock, char aTag, const QByteArray &aValue, int aLengthBytes)
{
    aBlock += aTag;
    for (int byte = 0; byte < aLengthBytes; ++byte)
        aBlock += char((aValue.size() >> (8 * byte)) & 0xff);
    aBlock += aValue;
}

void AddOptions(QByteArray &aBlock, char aTag, quint32 aOptions)
{
    aBlock += aTag;
    for (int byte = 0; byte < 4; ++byte)
        aBlock += char((aOptions >> (8 * byte)) & 0xff);
}

class TServiceAttachment
{
public:
    TServiceAttachment(const QString &aUserName, const QString &aPassword)
    {
        QByteArray parameters;
        parameters += char(isc_spb_version);
        parameters += char(isc_spb_current_version);
        AddParameter(parameters, isc_spb_user_name, aUserName.toUtf8(), 1);
        AddParameter(parameters, isc_spb_password, aPassword.toUtf8(), 1);
        char name[] = "service_mgr"; // without a host: the engine in this process
        if (isc_service_attach(FStatus, 0, name, &FHandle, ushort(parameters.size()),
                               parameters.constData())) {
            FHandle = 0;
            throw EDatabaseError(QStringLiteral("The database engine's services could not be reached: ") +
                                 EngineLines(FStatus).join(QLatin1Char(' ')));
        }
    }
    ~TServiceAttachment()
    {
        if (FHandle)
            isc_service_detach(FStatus, &FHandle);
    }
    TServiceAttachment(const TServiceAttachment &) = delete;
    TServiceAttachment &operator=(const TServiceAttachment &) = delete;

    // False with the engine's lines in aLines when the engine refused.
    bool Start(const QByteArray &aRequest, QStringList &aLines)
    {
        if (!isc_service_start(FStatus, &FHandle, nullptr, ushort(aRequest.size()), aRequest.constData()))
            return true;
        aLines << EngineLines(FStatus);
        return false;
    }

    // The service's text output up to its end; false when the engine reported an error on the way.
    bool ReadOutput(QStringList &aLines)
    {
        const char items[] = {isc_info_svc_line};
        char buffer[16384];
        for (;;) {
            if (isc_service_query(FStatus, &FHandle, nullptr, 0, nullptr, sizeof items, items, sizeof buffer,
                                  buffer)) {
                aLines << EngineLines(FStatus);
                return false;
            }
            const char *at = buffer;
            bool more = false;
            while (at < buffer + sizeof buffer && *at == isc_info_svc_line) {
                const int length = isc_vax_integer(at + 1, 2);
                at += 3;
                if (length > 0) {
                    aLines << QString::fromUtf8(at, length).trimmed();
                    more = true;
                }
                at += length;
            }
            if (*at == isc_info_truncated)
                more = true;
            if (!more)
                return true;
        }
    }

private:
    ISC_STATUS_ARRAY FStatus = {};
    isc_svc_handle FHandle = 0;
};

// The engine's summary holds one "Number of <kind> errors : N" or "... warnings : N" line per kind.
bool OnlyWarningCounts(const QStringList &aLines)
{
    static const QRegularExpression count(
        QStringLiteral("^Number of .*\\b(errors|warnings)\\s*:\\s*(\\d+)$"));
    bool anyCount = false;
    for (const QString &line : aLines) {
        if (line == QLatin1String("Summary of validation errors"))
            continue;
        const QRegularExpressionMatch match = count.match(line);
        if (!match.hasMatch())
            return false;
        if (match.captured(1) == QLatin1String("errors") && match.captured(2).toInt() > 0)
            return false;
        anyCount = true;
    }
    return anyCount;
}

} // namespace

TDatabaseValidation ValidateDatabase(const QString &aPath, const QString &aUserName, const QString &aPassword)
{
    PrepareFirebirdLockFolder();
    TServiceAttachment service(aUserName, aPassword);
    QByteArray request;
    request += char(isc_action_svc_repair);
    AddParameter(request, isc_spb_dbname, QFile::encodeName(aPath), 2);
    AddOptions(request, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);

    TDatabaseValidation result;
    result.Clean = service.Start(request, result.Findings) && service.ReadOutput(result.Findings);
    result.Findings.removeAll(QString());
    if (!result.Clean && IsFileInUseError(result.Findings.join(QLatin1Char(' '))))
        throw EDatabaseError(
            QStringLiteral("The database file \"%1\" cannot be checked because it is used by "
                           "another process at the moment; close it there first.")
                .arg(aPath));
    result.OnlyWarnings = !result.Clean && OnlyWarningCounts(result.Findings);
    result.Clean = result.Clean || result.OnlyWarnings;
    return result;
}
