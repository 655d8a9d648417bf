#pragma once
// The monthly climate normals the weather generator is driven by
// (data/template/scenarios/generate/climate_normals.csv), summed per station.

#include <QMap>
#include <QString>

struct TAnnualNormals {
    double MeanTemperature = 0; // C, mean of the monthly (Tmax + Tmin) / 2
    double Precipitation = 0;   // mm a-1
};

// Station code -> annual figures; empty when the file cannot be read.
QMap<QString, TAnnualNormals> ReadAnnualNormals(const QString &aCsvPath);
