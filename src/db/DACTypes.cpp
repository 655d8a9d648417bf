/*
 * Classifies the database kinds by connection technique and engine family, and names them for
 * messages. The functions keep no state, and a new kind has to be entered in each of them where it
 * applies.
 */
#include "DACTypes.h"

#include "Exceptions.h"

TDACConnectionType DACConnectionType(TDACServerDBType aDBType)
{
    switch (aDBType) {
    case dtUnknown:
        return ctNone;
    case dtDBXInterBase:
    case dtDBXFirebirdEmbedded:
    case dtDBXOracle:
    case dtDBXOpenODBCMSAccess:
    case dtDBXPostgreSQL:
        return ctDBX;
    case dtFDFirebirdEmbedded:
        return ctFireDAC;
    }
    // Only a number outside the listed kinds, for example from a cast, gets here.
    throw ETraxoError(QStringLiteral("Unknown TDACServerDBType type"));
}

QString DACServerDBTypeName(TDACServerDBType aDBType)
{
    switch (aDBType) {
    case dtUnknown:
        return QStringLiteral("dtUnknown");
    case dtDBXInterBase:
        return QStringLiteral("dtDBXInterBase");
    case dtDBXFirebirdEmbedded:
        return QStringLiteral("dtDBXFirebirdEmbedded");
    case dtDBXOracle:
        return QStringLiteral("dtDBXOracle");
    case dtDBXOpenODBCMSAccess:
        return QStringLiteral("dtDBXOpenODBCMSAccess");
    case dtDBXPostgreSQL:
        return QStringLiteral("dtDBXPostgreSQL");
    case dtFDFirebirdEmbedded:
        return QStringLiteral("dtFDFirebirdEmbedded");
    }
    // Unlike DACConnectionType this does not throw, so it can serve in error messages: 99 gives
    // dtUnknown(99).
    return QStringLiteral("dtUnknown(%1)").arg(int(aDBType));
}

bool IsFirebirdKind(TDACServerDBType aDBType)
{
    // InterBase is not included; CreateDBBackupFile therefore tests for it separately.
    return aDBType == dtDBXFirebirdEmbedded || aDBType == dtFDFirebirdEmbedded;
}
