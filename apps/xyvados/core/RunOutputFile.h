#pragma once
// One of the kernel's text outputs (R.out or R.sum) as the graph program reads it: the records (every
// line that does not start with "*", split at blanks) and the report blocks ("* VADOS REPORT: <name>" to
// "* End of VADOS REPORT: <name>", their lines without the leading "* ").

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TRunOutputFile
{
public:
    // False with aError set when the file cannot be read.
    bool Load(const QString &aPath, QString *aError);

    const QList<QStringList> &Records() const { return FRecords; }
    // The lines of a block (name in any case); empty when the file has none.
    QStringList Block(const QString &aName) const { return FBlocks.value(aName.toLower()); }

private:
    QList<QStringList> FRecords;
    QHash<QString, QStringList> FBlocks;
};
