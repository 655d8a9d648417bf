/*
 * Sorts each line of the file as it streams past: lines without a leading "*" go straight to the
 * caller as words, and starred lines are kept only while a report block is open. The open block's
 * lower-cased name is the only state between lines.
 */
#include "RunOutputFile.h"

#include "GraphLimits.h"

#include <QFile>

TRunOutputFile::TLoad TRunOutputFile::Load(const QString &aPath,
                                           const std::function<bool(const QStringList &)> &aRecord,
                                           QString *aError)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *aError = file.errorString();
        return TLoad::lUnreadable;
    }
    const QString startTag = QStringLiteral("* VADOS REPORT:");
    const QString endTag = QStringLiteral("* End of VADOS REPORT:");
    QString block;
    // A line is read only up to just past the limit, so no line (nor a device without line ends) can
    // take more memory than that.
    const qint64 longestRead = GraphLimits::MaxDataLineLength + 3;
    for (int number = 1; !file.atEnd(); ++number) {
        QString line = QString::fromLatin1(file.readLine(longestRead));
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.size() > GraphLimits::MaxDataLineLength) {
            *aError = QStringLiteral("line %1 is longer than the limit of %2 characters")
                          .arg(number)
                          .arg(GraphLimits::MaxDataLineLength);
            return TLoad::lLineTooLong;
        }
        if (!line.startsWith('*')) {
            // Blank lines are not passed on. When aRecord returns false, reading ends here, so
            // blocks further down the file are not collected.
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (!words.isEmpty() && !aRecord(words))
                return TLoad::lRead;
        } else if (line.startsWith(endTag, Qt::CaseInsensitive)) {
            // Any end tag closes the open block, whatever name it carries; starred lines after it
            // are dropped until the next start tag.
            block.clear();
        } else if (line.startsWith(startTag, Qt::CaseInsensitive)) {
            // Lower case matches the lookup in Block(): "* VADOS REPORT: Project_Summary" is
            // stored as "project_summary".
            block = line.mid(startTag.size()).trimmed().toLower();
            FBlocks[block]; // a block without lines still exists
        } else if (!block.isEmpty()) {
            FBlocks[block].append(line.mid(line.startsWith(QLatin1String("* ")) ? 2 : 1));
        }
    }
    return TLoad::lRead;
}
