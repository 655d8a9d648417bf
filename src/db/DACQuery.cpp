/*
 * Binds a query to its connection and restricts it to forward reading.
 */
#include "DACQuery.h"

TDACQuery::TDACQuery(const QSqlDatabase &aDatabase) : FQuery(aDatabase)
{
    FQuery.setForwardOnly(true);
}
