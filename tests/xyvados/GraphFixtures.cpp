/*
 * Fills the fixture's folder with the two sample files of run 7 before each test, then parses job
 * text and reads its series from that folder, handing on the parser's messages.
 */
#include "GraphFixtures.h"

#include "GraphFileParser.h"

QString MessageTexts(const QList<TGraphMessage> &aMessages)
{
    QStringList texts;
    for (const TGraphMessage &message : aMessages)
        texts << message.Formatted();
    return texts.join('\n');
}

void GraphFilesTest::SetUp()
{
    FDir.WriteFile(QStringLiteral("7.out"), SmallOutFile());
    FDir.WriteFile(QStringLiteral("7.sum"), SmallSumFile());
}

TGraphData GraphFilesTest::Read(const QString &aText)
{
    const TParsedGraphFile parsed = ParseGraphText(aText, QStringLiteral("t.job"));
    return ReadGraphData(parsed.Definition, parsed.Messages, FDir.Path());
}
