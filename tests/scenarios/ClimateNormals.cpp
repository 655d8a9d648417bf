/*
 * Adds up the monthly rows of a climate CSV file into one annual record per station, finding the
 * columns by their header names so that their order is free.
 */
#include "ClimateNormals.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

QMap<QString, TAnnualNormals> ReadAnnualNormals(const QString &aCsvPath)
{
    QMap<QString, TAnnualNormals> result;
    QFile file(aCsvPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QTextStream in(&file);
    const QStringList header = in.readLine().split(',');
    const int station = header.indexOf(QStringLiteral("station"));
    const int tmax = header.indexOf(QStringLiteral("tmax"));
    const int tmin = header.indexOf(QStringLiteral("tmin"));
    const int prec = header.indexOf(QStringLiteral("prec"));
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(',');
        if (cells.size() != header.size())
            continue;
        TAnnualNormals &normals = result[cells[station]];
        // Each month adds a twelfth of its midpoint: 18 and 6 add 12 / 12 = 1. The sum is an
        // annual mean only with twelve rows per station.
        normals.MeanTemperature += (cells[tmax].toDouble() + cells[tmin].toDouble()) / 2 / 12;
        normals.Precipitation += cells[prec].toDouble();
    }
    return result;
}
