// Import of substances and of formation relations from delimited text files.
//
// Both imports run in one transaction: a file with any faulty line changes
// nothing, and the error names the file, the line and the value.
//  - ensure: a code (or parent/metabolite/compartment triple) that exists is
//    updated in place, keeping its GUID; without ensure it is left alone and
//    not counted.
//  - lock: the imported substances become locked (read-only in the editor);
//    a locked substance is only ever replaced by another locking import, and
//    a locking import leaves an unlocked (user's) substance of the same code
//    alone and does not count it.
// The result is the number of substances or relations added or updated.
#pragma once

#include "KemoStore.h"

namespace kemo
{

struct TDelimitedFormat {
    QChar fieldSeparator;
    QChar decimalSeparator;
    QChar textQualifier; // null: fields are never quoted
};

// Checks the separator texts the caller passed: one character each, the qualifier may be empty.
TDelimitedFormat delimitedFormat(const QString &aFieldSep, const QString &aDecimalSep,
                                 const QString &aQualifier);

struct TDelimitedRecord {
    int lineNumber = 0;
    QStringList fields;
};

// Reads the file as Latin-1 text; blank lines are skipped.
QList<TDelimitedRecord> readDelimitedFile(const QString &aPath, const TDelimitedFormat &aFormat);

int importSubstances(TKemoStore &aStore, const QString &aPath, const TDelimitedFormat &aFormat, bool aLock,
                     bool aEnsure);
int importMetabolites(TKemoStore &aStore, const QString &aPath, const TDelimitedFormat &aFormat,
                      bool aEnsure);

} // namespace kemo
