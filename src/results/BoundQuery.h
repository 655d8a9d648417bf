#pragma once
// One statement of the results dialogs on the data module's connection, its values bound (never
// pasted into the text). Raises EDatabaseError with the engine's message when it fails.

#include <QSqlQuery>
#include <QVariantList>

class TdmVados;

QSqlQuery ExecBound(TdmVados &aDM, const QString &aSQL, const QVariantList &aValues = {});
// The first column of the first row, an invalid value when there is none.
QVariant ScalarBound(TdmVados &aDM, const QString &aSQL, const QVariantList &aValues = {});
