#include "GraphData.h"

#include "RunOutputFile.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace
{

bool Selected(const QStringList &aWords, const QList<TRecordSelector> &aSelectors)
{
    for (const TRecordSelector &selector : aSelectors) {
        if (selector.Column > aWords.size())
            return false;
        const QString &word = aWords[selector.Column - 1];
        if (selector.AtLeast) {
            bool ok = false;
            const double value = word.toDouble(&ok);
            if (!ok || value < selector.Minimum)
                return false;
        } else if (word.compare(selector.Value, Qt::CaseInsensitive) != 0) {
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

class TDataReader
{
public:
    TDataReader(TGraphData &aData, const QString &aBaseDir) : FData(aData), FBaseDir(aBaseDir) {}

    void Read(const TDataSource &aSource)
    {
        // A source whose file is missing still gets its (empty) series, so the legend stays in step.
        TSeries series;
        series.IsReferenceLine = aSource.Kind == TSourceKind::skPercentile;
        series.Name = aSource.Kind == TSourceKind::skColumns
                          ? aSource.Y.Text() + " " + SelectorText(aSource.Selectors)
                          : aSource.Compound + " " + aSource.Measure;
        if (const TRunOutputFile *file = File(aSource)) {
            switch (aSource.Kind) {
            case TSourceKind::skColumns:
                ReadColumns(*file, aSource, series);
                break;
            case TSourceKind::skLeaching:
                ReadLeaching(*file, aSource, series);
                break;
            case TSourceKind::skPercentile:
                ReadPercentile(*file, aSource, series);
                break;
            case TSourceKind::skExposure:
                ReadExposure(*file, aSource, series);
                break;
            }
        }
        FData.Series.append(series);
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
        for (TSeries &series : FData.Series)
            if (series.IsReferenceLine && series.Points.size() == 1 && any)
                series.Points = {QPointF(low, series.Points[0].y()), QPointF(high, series.Points[0].y())};
    }

private:
    void Note(const TDataSource &aSource, const QString &aText, bool aIsError)
    {
        FData.Messages.append({FData.Spec.SourceFile, aSource.Line, aText, aIsError});
    }

    const TRunOutputFile *File(const TDataSource &aSource)
    {
        const QString path = QDir(FBaseDir).absoluteFilePath(aSource.File);
        auto found = FFiles.find(path);
        if (found == FFiles.end()) {
            auto file = std::make_shared<TRunOutputFile>();
            QString error;
            if (!file->Load(path, &error)) {
                Note(aSource,
                     QStringLiteral(
                         "cannot read the data file \"%1\" (%2); the graph must be started in the run "
                         "folder, after a successful run")
                         .arg(aSource.File, error),
                     true);
                file.reset();
            }
            found = FFiles.insert(path, file);
        }
        return found->get();
    }

    void ReadColumns(const TRunOutputFile &aFile, const TDataSource &aSource, TSeries &aSeries)
    {
        for (const QStringList &words : aFile.Records()) {
            if (!Selected(words, aSource.Selectors))
                continue;
            const auto x = aSource.X.Evaluate(words);
            const auto y = aSource.Y.Evaluate(words);
            if (x && y)
                aSeries.Points.append(QPointF(*x, *y));
        }
        if (aSeries.Points.isEmpty())
            Note(aSource,
                 QStringLiteral("no record of \"%1\" with %2 gives numbers for \"%3\" and \"%4\"")
                     .arg(aSource.File, SelectorText(aSource.Selectors), aSource.X.Text(), aSource.Y.Text()),
                 false);
    }

    // "<first>-<last>  <water mm>  <substance kg/ha>  <concentration ug/L>" rows of the Leaching block.
    void ReadLeaching(const TRunOutputFile &aFile, const TDataSource &aSource, TSeries &aSeries)
    {
        static const QRegularExpression period(QStringLiteral("^(\\d{4})-\\d{4}$"));
        const int column = QStringList{"water", "mass", "concentration"}.indexOf(aSource.Measure) + 1;
        for (const QString &line : CompoundLines(aFile.Block("Leaching"), aSource.Compound)) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            const auto match = period.match(words.value(0));
            bool ok = false;
            const double value = words.value(column).toDouble(&ok);
            if (match.hasMatch() && ok)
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
        const int column = aSource.Measure == QLatin1String("content") ? 1 : 3;
        for (const QString &line : CompoundLines(aFile.Block("Soil"), aSource.Compound)) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            bool ok = false;
            const double value = words.value(column).toDouble(&ok);
            if (!ok || words[0] == QLatin1String("Figure"))
                continue;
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
    QMap<QString, std::shared_ptr<TRunOutputFile>> FFiles;
};

} // namespace

bool TGraphData::HasErrors() const
{
    return std::any_of(Messages.begin(), Messages.end(), [](const TGraphMessage &m) { return m.IsError; });
}

TGraphData ReadGraphData(const TGraphSpec &aSpec, const QList<TGraphMessage> &aMessages,
                         const QString &aBaseDir)
{
    TGraphData data;
    data.Spec = aSpec;
    data.Messages = aMessages;
    TDataReader reader(data, aBaseDir);
    for (const TDataSource &source : aSpec.Sources)
        reader.Read(source);
    reader.SpreadReferenceLines();
    for (int i = 0; i < data.Series.size() && i < aSpec.Legend.size(); ++i)
        data.Series[i].Name = aSpec.Legend[i];
    return data;
}
