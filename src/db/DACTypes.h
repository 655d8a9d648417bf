#pragma once
// The database kinds a session knows and the access layer of each. Only
// dtFDFirebirdEmbedded is ever connected on this platform; the others keep
// their values, literal formats and operations so code written against them
// still compiles and reads the same.

#include <QString>

enum TDACServerDBType {
    dtUnknown = 0,
    dtDBXInterBase,
    dtDBXFirebirdEmbedded,
    dtDBXOracle,
    dtDBXOpenODBCMSAccess,
    dtDBXPostgreSQL,
    dtFDFirebirdEmbedded,
};

enum TDACConnectionType { ctNone, ctDBX, ctFireDAC };

// Raises "Unknown TDACServerDBType type" for a value outside the list.
TDACConnectionType DACConnectionType(TDACServerDBType aDBType);

// The enumeration name, for messages ("dtFDFirebirdEmbedded").
QString DACServerDBTypeName(TDACServerDBType aDBType);

bool IsFirebirdKind(TDACServerDBType aDBType);

// Isolation levels a transaction can ask for.
enum TDACTransIsolationLevel { tilReadCommitted, tilRepeatableRead };
