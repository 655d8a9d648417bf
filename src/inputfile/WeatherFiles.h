#pragma once
// The weather and irrigation data files the kernel reads beside the input
// file: a station's daily or hourly ".met" file and a scheme's ".irr" file.
// Latin-1 text with CR LF; an existing file of the same name is overwritten.
// These belong with the data module's operations; they live here until it takes them.

#include <QString>

class TdmVados;

// Writes <aIODir>/<station>.met from the station's daily rows and returns its
// path in aFilePath; without daily rows no file is left and aFilePath is empty.
void CreateMeteoDataFileDaily(TdmVados &aDM, const QString &aIODir, int aRunID, QString &aFilePath,
                              const QString &aMeteoStationCode);
// The same with the hourly rows and layout.
void CreateMeteoDataFileHourly(TdmVados &aDM, const QString &aIODir, int aRunID, QString &aFilePath,
                               const QString &aMeteoStationCode);
// Writes <aIODir>/<scheme>.irr with the scheme's irrigation dates and amounts.
void CreateIrrigationDataFile(TdmVados &aDM, const QString &aIODir, int aRunID, QString &aFilePath,
                              const QString &aIrrigationSchemeCode);

// The code in single quotes with inner quotes doubled, as the ".met" files name their station.
QString QuotedStationCode(const QString &aCode);
// Creates or overwrites aPath with aLines, each ended by CR LF; EInOutError on failure.
void WriteDataFile(const QString &aPath, const QStringList &aLines);
