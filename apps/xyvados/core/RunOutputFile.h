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
    // Calls aRecord for every record in file order. False with aError set when the file cannot be read.
    bool Load(const QString &aPath, const std::function<void(const QStringList &)> &aRecord, QString *aError);

    // The lines of a block (name in any case); empty when the file has none.
    QStringList Block(const QString &aName) const { return FBlocks.value(aName.toLower()); }

private:
    QHash<QString, QStringList> FBlocks;
};
