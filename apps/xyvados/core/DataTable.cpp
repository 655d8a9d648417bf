#include "DataTable.h"

#include <QMap>

namespace
{

QString Number(double aValue)
{
    return QString::number(aValue, 'g', 10);
}

// The x text of a row: the category when the series has categories, else the number.
QString XText(const TGraphData &aData, double aX)
{
    for (const TSeries &series : aData.Series)
        if (const QString *category = CategoryAt(series.Categories, aX))
            return *category;
    return Number(aX);
}

} // namespace

QString SeriesTable(const TGraphData &aData)
{
    QStringList header = {aData.Definition.XText.isEmpty() ? QStringLiteral("x") : aData.Definition.XText};
    QMap<double, QStringList> rows;
    for (int s = 0; s < aData.Series.size(); ++s) {
        header << aData.Series[s].Name;
        for (const QPointF &point : aData.Series[s].Points) {
            QStringList &row = rows[point.x()];
            row.resize(aData.Series.size());
            // A second value at the same x (a series that steps back) keeps the first.
            if (row[s].isEmpty())
                row[s] = Number(point.y());
        }
    }
    QString table = header.join('\t') + '\n';
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        table += XText(aData, row.key()) + '\t' + row.value().join('\t') + '\n';
    return table;
}
