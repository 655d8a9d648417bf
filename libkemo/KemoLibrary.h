// State of the loaded library between calls: the open database, the decimal
// separator the caller chose, and the error text of the last operation.
#pragma once

#include "KemoStore.h"

#include <memory>

namespace kemo
{

class TKemoLibrary
{
public:
    static TKemoLibrary &instance();

    // Opens the database named by the user's "kemo_db" setting, writing a
    // default path there first when it is missing.
    void open(const QString &aDecimalSeparator);
    void close();

    TKemoStore &store(); // throws when Create has not succeeded
    const QString &decimalSeparator() const { return FDecimalSeparator; }

    QString lastError;

private:
    std::unique_ptr<TKemoStore> FStore;
    QString FDecimalSeparator = QStringLiteral(".");
};

QString defaultDatabasePath();
QString libraryVersion();

// True when the library serves the model versions text, e.g. "MODEL=VADOS/SHELL=TRAXOVADOS;5".
bool servesModelVersions(const QString &aText);

// The code itself when free, else "<base>_<n>" with the base shortened so
// the whole stays within the maximum code length.
QString uniqueSubstanceCode(const TKemoStore &aStore, const QString &aCode);

// The value at the target temperature by the van 't Hoff relation.
double vanTHoffConversion(double aRefValue, double aRefTempC, double aTargetTempC,
                          double aMolarEnthalpyKJMol);

} // namespace kemo
