#pragma once
// A one-year maize run at the standard location Cork with the standard calendar, irrigation and one
// application a year, selected for execution: short enough for the real kernel in a test.

#include <QSqlDatabase>
#include <QVariantMap>

QVariantMap ShortMaizeRunValues(const QSqlDatabase &aDatabase, const QString &aName, const QString &aSubstanceGUID);
