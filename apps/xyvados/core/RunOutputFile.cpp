/*
 * Splits a text output in one pass: lines without a leading "*" go to the callback as records, the
 * others into report blocks, with the name of the open block carried from line to line.
 */
#include "RunOutputFile.h"

#include <QFile>

bool TRunOutputFile::Load(const QString &aPath, const std::function<void(const QStringList &)> &aRecord,
                          QString *aError)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *aError = file.errorString();
        return false;
    }
    const QString startTag = QStringLiteral("* VADOS REPORT:");
    const QString endTag = QStringLiteral("* End of VADOS REPORT:");
    QString block;
    while (!file.atEnd()) {
        QString line = QString::fromLatin1(file.readLine());
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (!line.startsWith('*')) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (!words.isEmpty())
                aRecord(words);
        } else if (line.startsWith(endTag, Qt::CaseInsensitive)) {
            // The name after the end tag is not compared: it closes whichever block is open.
            block.clear();
        } else if (line.startsWith(startTag, Qt::CaseInsensitive)) {
            block = line.mid(startTag.size()).trimmed().toLower();
            FBlocks[block]; // a block without lines still exists
        } else if (!block.isEmpty()) {
            // Only one blank goes with the star, so further indentation is kept.
            FBlocks[block].append(line.mid(line.startsWith(QLatin1String("* ")) ? 2 : 1));
        }
    }
    return true;
}
