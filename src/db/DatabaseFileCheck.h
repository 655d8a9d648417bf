#pragma once
// A look at a database file before the engine opens it. The engine takes a
// file's length as its page count, so a truncated file opens, lists, accepts
// new rows (the file grows back) and fails only where a lost page is read. The
// engine's own page inventory pages record how many pages are in use; a file
// shorter than that has lost pages.

#include "Exceptions.h"

#include <QString>

#include <optional>

struct TDatabasePageUse {
    qint64 PageSize = 0;
    qint64 PagesInUse = 0; // by the page inventory
    qint64 FileSize = 0;
    // The file cannot hold the pages the inventory says are in use.
    bool Truncated() const { return FileSize < PagesInUse * PageSize; }
};

class EDatabaseDamaged : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};

// The page use of an embedded Firebird file; nothing for a file that does not
// start with the engine's header page (the engine then says what it is not).
// Raises EInOutError when the file cannot be read.
std::optional<TDatabasePageUse> ReadDatabasePageUse(const QString &aPath);

// Raises EDatabaseDamaged naming the file as truncated or damaged, and saying
// to restore it, when it is shorter than its pages in use.
void CheckDatabaseFileComplete(const QString &aPath);
