#pragma once
// One of the kernel's text outputs (R.out or R.sum) as the graph program reads it: the records (every
// line that does not start with "*", split at blanks) and the report blocks ("* VADOS REPORT: <name>" to
// "* End of VADOS REPORT: <name>", their lines without the leading "* "). Records are handed over one by
// one as the file is read, so a long daily output is never held in memory; the blocks are kept.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TRunOutputFile
{
public:
    enum class TLoad {
        lRead,        // to its end, or as far as aRecord wanted
        lUnreadable,  // aError says why
        lLineTooLong, // aError names the line and the limit (GraphLimits::MaxDataLineLength)
    };
    // Calls aRecord for every record in file order, until it returns false.
    TLoad Load(const QString &aPath, const std::function<bool(const QStringList &)> &aRecord,
               QString *aError);

    // The lines of a block (name in any case); empty when the file has none.
    QStringList Block(const QString &aName) const { return FBlocks.value(aName.toLower()); }

private:
    QHash<QString, QStringList> FBlocks;
};
