/*
 * Turns a parsed graph definition into the series to draw and collects messages about data that
 * could not be found. ReadGraphData copies the definition and the parser's messages, lets a
 * TDataReader set up one series per source and fill them file by file, has the percentile lines
 * stretched, and last puts the legend texts over the default names. Series[i] belongs to
 * Sources[i] throughout, so neither list may be reordered or filtered on its own. Going beyond a
 * limit sets a flag that ends the reading and marks the message that IsRefused looks for, while a
 * missing file or record only adds a message and leaves its series empty.
 */
#include "GraphData.h"

#include "GraphLimits.h"
#include "RunOutputFile.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace
{

// The selectors are joined by "and": the first one that fails rejects the record, and an empty
// list accepts any record. Columns count from 1, and the index below relies on the parser having
// turned away smaller numbers.
bool Selected(const QStringList &aWords, const QList<TRecordSelector> &aSelectors)
{
    for (const TRecordSelector &selector : aSelectors) {
        // A record too short to have the column does not match; this test also keeps the index
        // below within the list.
        if (selector.Column > aWords.size())
            return false;
        const QString &word = aWords[selector.Column - 1];
        if (selector.AtLeast) {
            bool ok = false;
            const double value = word.toDouble(&ok);
            // A word that is not a number cannot be "at least" anything, so header lines drop out
            // here.
            if (!ok || value < selector.Minimum)
                return false;
        } else if (word.compare(selector.Value, Qt::CaseInsensitive) != 0) {
            // Equality compares text, not numbers: the selector value "5" does not match a record
            // holding "5.0".
            return false;
        }
    }
    return true;
}

QString SelectorText(const QList<TRecordSelector> &aSelectors)
{
    QStringList parts;
    for (const TRecordSelector &selector : aSelectors)
        parts << QStringLiteral("column %1 %2 %3")
                     .arg(selector.Column)
                     .arg(selector.AtLeast ? QStringLiteral(">=") : QStringLiteral("="))
                     .arg(selector.AtLeast ? QString::number(selector.Minimum) : selector.Value);
    return parts.isEmpty() ? QStringLiteral("any record") : parts.join(QLatin1String(" and "));
}

// The lines of a report block that belong to one compound: from "Compound <code>" up to the next
// "Compound" line.
QStringList CompoundLines(const QStringList &aBlock, const QString &aCompound)
{
    // The "Compound" lines themselves are left out, and lines before the first one belong to no
    // compound. If the code occurs twice in the block, the lines of both sections are returned in
    // order.
    QStringList lines;
    bool inside = false;
    for (const QString &line : aBlock) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() == 2 && words[0] == QLatin1String("Compound")) {
            inside = words[1].compare(aCompound, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside)
            lines.append(line);
    }
    return lines;
}

// Works directly on the TGraphData it is given, which must outlive it. Call ReadAll first and
// SpreadReferenceLines after it, since the second needs the points gathered by the first.
class TDataReader
{
public:
    TDataReader(TGraphData &aData, const QString &aBaseDir) : FData(aData), FBaseDir(aBaseDir) {}

    // Every source gets its series, empty when its file is missing, so the legend stays in step. Each
    // file is read once for all the sources on it.
    void ReadAll()
    {
        const QList<TDataSource> &sources = FData.Definition.Sources;
        QStringList files;
        QHash<QString, QList<int>> sourcesOf;
        for (int i = 0; i < sources.size(); ++i) {
            TSeries series;
            series.IsReferenceLine = sources[i].Kind == TSourceKind::skPercentile;
            // These are default names. A percentile has no measure, so its name is provisional
            // until ReadPercentile finds the line and names it after the percentile.
            series.Name = sources[i].Kind == TSourceKind::skColumns
                              ? sources[i].Y.Text() + " " + SelectorText(sources[i].Selectors)
                              : sources[i].Compound + " " + sources[i].Measure;
            FData.Series.append(series);
            const QString path = QDir(FBaseDir).absoluteFilePath(sources[i].File);
            // The list keeps the files in the order in which the sources first name them; the hash
            // alone would give no dependable order for reading and for deciding which source meets
            // the limit first.
            if (!sourcesOf.contains(path))
                files << path;
            sourcesOf[path] << i;
        }
        for (const QString &path : files)
            if (!FRefused)
                ReadFile(path, sourcesOf[path]);
        if (!FRefused && FData.Definition.Chart != TChartKind::ckLines)
            CheckCategories();
        // Messages arise file by file, so they are put back into the order of the definition's
        // lines. The sort is stable to keep messages on the same line in the order they arose, and
        // the parser's messages stay ahead because they are already in FData.
        std::stable_sort(FMessages.begin(), FMessages.end(),
                         [](const TGraphMessage &a, const TGraphMessage &b) { return a.Line < b.Line; });
        FData.Messages.append(FMessages);
    }

    // A percentile line spans the x range of the other series; read last, when that range is known.
    void SpreadReferenceLines()
    {
        double low = 0, high = 0;
        bool any = false;
        for (const TSeries &series : FData.Series)
            for (const QPointF &point : series.Points)
                if (!series.IsReferenceLine) {
                    low = any ? std::min(low, point.x()) : point.x();
                    high = any ? std::max(high, point.x()) : point.x();
                    any = true;
                }
        // A percentile that was found holds one point at the placeholder x of 0. With other points
        // from x 1901 to 1926 and a percentile of 0.5, it becomes (1901, 0.5) to (1926, 0.5).
        // Without other points there is no range, and the single point stays.
        for (TSeries &series : FData.Series)
            if (series.IsReferenceLine && series.Points.size() == 1 && any)
                series.Points = {QPointF(low, series.Points[0].y()), QPointF(high, series.Points[0].y())};
    }

private:
    void Note(const TDataSource &aSource, const QString &aText, bool aIsError)
    {
        FMessages.append({FData.Definition.SourceFile, aSource.Line, aText, aIsError});
    }
    void Refuse(const TDataSource &aSource, const QString &aText)
    {
        FMessages.append({FData.Definition.SourceFile, aSource.Line,
                          aText + QStringLiteral("; the graph is refused"), true, true});
        FRefused = true;
    }

    // Counts a point against the limit; false (and the graph refused) beyond it.
    bool CountPoint(const TDataSource &aSource)
    {
        // The count runs over all sources, not per series. The point that reaches MaxPoints
        // exactly is still accepted; the next one refuses the graph. Callers must ask before they
        // append.
        if (++FPoints <= GraphLimits::MaxPoints)
            return true;
        Refuse(aSource,
               QStringLiteral("\"%1\" gives more than the limit of %2 points for all series together")
                   .arg(aSource.File)
                   .arg(GraphLimits::MaxPoints));
        return false;
    }

    // One bar category per distinct x value; the source whose points go beyond the limit is named.
    void CheckCategories()
    {
        // One set serves the whole graph, so an x shared by several series counts once. It is
        // checked after each series so that Sources[i] names the one that crossed the limit.
        std::set<double> xs;
        for (int i = 0; i < FData.Series.size(); ++i) {
            if (FData.Series[i].IsReferenceLine)
                continue;
            for (const QPointF &point : FData.Series[i].Points)
                xs.insert(point.x());
            if (xs.size() > size_t(GraphLimits::MaxCategories))
                return Refuse(FData.Definition.Sources[i],
                              QStringLiteral("the bars have more than the limit of %1 categories (x values)")
                                  .arg(GraphLimits::MaxCategories));
        }
    }

    void ReadFile(const QString &aPath, const QList<int> &aSources)
    {
        const QList<TDataSource> &sources = FData.Definition.Sources;
        QList<int> columns;
        for (int i : aSources)
            if (sources[i].Kind == TSourceKind::skColumns)
                columns << i;
        // Column sources are filled while the file loads, each record being offered to each of
        // them. Report sources wait until afterwards, because they look up whole blocks in the
        // loaded file.
        TRunOutputFile file;
        QString error;
        const TRunOutputFile::TLoad loaded = file.Load(
            aPath,
            [&](const QStringList &aWords) {
                for (int i : columns)
                    if (!AddRecord(sources[i], aWords, FData.Series[i]))
                        return false;
                return true;
            },
            &error);
        const TDataSource &first = sources[aSources.first()];
        if (loaded == TRunOutputFile::TLoad::lLineTooLong)
            return Refuse(first, QStringLiteral("the data file \"%1\": %2").arg(first.File, error));
        // A point limit met inside the callback has already been reported, so this must come
        // before the test for an unreadable file.
        if (FRefused)
            return;
        // An unreadable file is an error but no refusal: it is reported once, at the first source
        // that names it, and the other files are still read.
        if (loaded == TRunOutputFile::TLoad::lUnreadable) {
            Note(first,
                 QStringLiteral("cannot read the data file \"%1\" (%2); the graph must be started in the run "
                                "folder, after a successful run")
                     .arg(first.File, error),
                 true);
            return;
        }
        for (int i : aSources) {
            if (FRefused)
                return;
            const TDataSource &source = sources[i];
            TSeries &series = FData.Series[i];
            switch (source.Kind) {
            case TSourceKind::skColumns:
                if (series.Points.isEmpty())
                    Note(source,
                         QStringLiteral("no record of \"%1\" with %2 gives numbers for \"%3\" and \"%4\"")
                             .arg(source.File, SelectorText(source.Selectors), source.X.Text(),
                                  source.Y.Text()),
                         false);
                break;
            case TSourceKind::skLeaching:
                ReadLeaching(file, source, series);
                break;
            case TSourceKind::skPercentile:
                ReadPercentile(file, source, series);
                break;
            case TSourceKind::skExposure:
                ReadExposure(file, source, series);
                break;
            }
        }
    }

    // False when the point goes beyond the limit.
    bool AddRecord(const TDataSource &aSource, const QStringList &aWords, TSeries &aSeries)
    {
        // True means "go on", not "point added": records that are not selected, or give no number
        // for x or y, are passed over and do not count against the limit.
        if (!Selected(aWords, aSource.Selectors))
            return true;
        const auto x = aSource.X.Evaluate(aWords);
        const auto y = aSource.Y.Evaluate(aWords);
        if (!x || !y)
            return true;
        if (!CountPoint(aSource))
            return false;
        aSeries.Points.append(QPointF(*x, *y));
        return true;
    }

    // "<first>-<last>  <water mm>  <substance kg/ha>  <concentration ug/L>" rows of the Leaching block.
    void ReadLeaching(const TRunOutputFile &aFile, const TDataSource &aSource, TSeries &aSeries)
    {
        static const QRegularExpression period(QStringLiteral("^(\\d{4})-\\d{4}$"));
        // The measure's place in the list gives its word in the row, after the period at 0. For
        // "mass" the column is 2, so "1901-1902 312.5 0.004 1.28" gives the point (1901, 0.004).
        const int column = QStringList{"water", "mass", "concentration"}.indexOf(aSource.Measure) + 1;
        for (const QString &line : CompoundLines(aFile.Block("Leaching"), aSource.Compound)) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            const auto match = period.match(words.value(0));
            bool ok = false;
            const double value = words.value(column).toDouble(&ok);
            // CountPoint stands last so that only rows with a valid period and value are counted.
            if (match.hasMatch() && ok && CountPoint(aSource))
                aSeries.Points.append(QPointF(match.captured(1).toInt(), value));
        }
        if (aSeries.Points.isEmpty())
            Note(aSource,
                 QStringLiteral("the Leaching report of \"%1\" has no periods for the substance \"%2\"")
                     .arg(aSource.File, aSource.Compound),
                 false);
    }

    // "<p>th percentile: <value> ug/L" after the compound's periods.
    void ReadPercentile(const TRunOutputFile &aFile, const TDataSource &aSource, TSeries &aSeries)
    {
        static const QRegularExpression percentile(
            QStringLiteral("^\\s*([0-9.]+)th percentile:\\s*([-+0-9.eE]+)"));
        for (const QString &line : CompoundLines(aFile.Block("Leaching"), aSource.Compound)) {
            const auto match = percentile.match(line);
            if (match.hasMatch()) {
                aSeries.Name = QStringLiteral("%1th percentile").arg(match.captured(1));
                // The x of 0 is only a placeholder for SpreadReferenceLines. The first matching
                // line wins, and the point is not counted against the limit.
                aSeries.Points.append(QPointF(0, match.captured(2).toDouble()));
                return;
            }
        }
        Note(aSource,
             QStringLiteral("the Leaching report of \"%1\" gives no percentile for the substance \"%2\"")
                 .arg(aSource.File, aSource.Compound),
             false);
    }

    // "<figure> <content> <date> <pore water> <date>" rows of the Soil block, after the "Figure" header.
    void ReadExposure(const TRunOutputFile &aFile, const TDataSource &aSource, TSeries &aSeries)
    {
        // Word 2 is the date of the content, hence the step from 1 to 3 for the pore water.
        const int column = aSource.Measure == QLatin1String("content") ? 1 : 3;
        for (const QString &line : CompoundLines(aFile.Block("Soil"), aSource.Compound)) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            bool ok = false;
            const double value = words.value(column).toDouble(&ok);
            // The number is tested first: when it is valid the row has at least two words, so
            // words[0] exists. An empty line stops at the first test.
            if (!ok || words[0] == QLatin1String("Figure"))
                continue;
            if (!CountPoint(aSource))
                return;
            // The size before the append is the position of the new label: the first row gets x 0,
            // the second x 1. Swapping these two lines would shift each point to the next label.
            aSeries.Points.append(QPointF(aSeries.Categories.size(), value));
            aSeries.Categories.append(words[0]);
        }
        if (aSeries.Points.isEmpty())
            Note(aSource,
                 QStringLiteral("the Soil report of \"%1\" has no exposure figures for the substance \"%2\"")
                     .arg(aSource.File, aSource.Compound),
                 false);
    }

    TGraphData &FData;
    QString FBaseDir;
    // Kept apart from FData.Messages until the end of ReadAll, so that sorting does not mix them
    // with the parser's.
    QList<TGraphMessage> FMessages;
    int FPoints = 0;
    bool FRefused = false;
};

} // namespace

const QString *CategoryAt(const QStringList &aCategories, double aX)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is turned away
    // before the cast.
    if (!(aX >= 0 && aX < double(aCategories.size())))
        return nullptr;
    const auto index = qsizetype(aX);
    // The cast drops the fraction, and comparing back finds it: 2.0 gives label 2, while 2.5
    // becomes 2 and yields null. The pointer refers into aCategories and is valid only as long as
    // that list is unchanged.
    return double(index) == aX ? &aCategories[index] : nullptr;
}

bool TGraphData::IsRefused() const
{
    return ExceedsLimit(Messages);
}

bool TGraphData::HasErrors() const
{
    // Notes do not count as errors, but a refusal does, as it is recorded with both flags set.
    return std::any_of(Messages.begin(), Messages.end(), [](const TGraphMessage &m) { return m.IsError; });
}

TGraphData ReadGraphData(const TGraphDefinition &aDefinition, const QList<TGraphMessage> &aMessages,
                         const QString &aBaseDir)
{
    TGraphData data;
    data.Definition = aDefinition;
    data.Messages = aMessages;
    // A refused file is not read further.
    if (ExceedsLimit(aMessages))
        return data;
    TDataReader reader(data, aBaseDir);
    reader.ReadAll();
    reader.SpreadReferenceLines();
    // This comes after the reading because ReadPercentile sets a name too. With three series and
    // two legend texts the third keeps its default name; surplus texts are ignored.
    for (int i = 0; i < data.Series.size() && i < aDefinition.Legend.size(); ++i)
        data.Series[i].Name = aDefinition.Legend[i];
    return data;
}
