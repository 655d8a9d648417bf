#pragma once
// The model fixture (template copy, data module, scripted interaction) plus
// the owners the imports write under: station "My Station", scheme "My Scheme"
// and location "My Location" (with both lower-boundary owner rows), each with
// a locked twin "Locked ...".
// Each series starts with two old rows, so a test can see whether they survived.

#include "ModelFixture.h"
#include "TimeSeriesImport.h"

class ImportsTest : public ModelTest
{
protected:
    void SetUp() override;

    // Writes aLines joined by aLineEnd (and ended by it) as a file of the test's folder.
    QString WriteLines(const QString &aName, const QStringList &aLines, const char *aLineEnd = "\r\n");
    // Queues Yes to the explanation and aPath to the file choice.
    void QueueYesAndFile(const QString &aPath);

    // The old rows of the series an import of aKind would replace for aCode, as "TABLE WHERE ...";
    // without its last condition (section " AND ", 0, 0) all its rows.
    static QString SeriesOf(TTimeSeriesKind aKind, const QString &aCode);

    // The rows of a series as text, "date|hour|values" ordered by date and hour, to compare series.
    QStringList SeriesRows(const QString &aTable, const QString &aCodeColumn, const QString &aCode);
};
