#pragma once
// The weather data views of the current station ("Meteo Data"): the
// station's name, its number of records and first and last date, a grid of
// its rows with a navigator, "Graph..." and "&Close". The daily view edits
// its rows; the hourly view only browses them. Opening counts the rows; a
// station without rows shows "No data for meteo station." (daily) or
// "No hourly data for meteo station." (hourly). "Graph..." warns about the
// drawing time from 500 records, then shows the chart.
//
//   TfrmMeteoData view(dm, this);   // on METEOSTATIONS' current row
//   view.exec();

#include "MeteoResolution.h"
#include "MeteoStationStatistics.h"

#include <QDialog>

class QLineEdit;
class TDatasetGrid;
class TdmVados;
class TTableDataset;

class TMeteoDataForm : public QDialog
{
    Q_OBJECT
public:
    TDatasetGrid *Grid() const { return FGrid; }
    const TMeteoStationStatistics &Statistics() const { return FStatistics; }

    void done(int aResult) override;

protected:
    TMeteoDataForm(TdmVados &aDM, TMeteoResolution aResolution, QWidget *aParent);
    void showEvent(QShowEvent *aEvent) override;

private:
    QWidget *BuildInfo();
    QWidget *BuildNavigator();
    // Reads the rows and their statistics; the message for a station without rows.
    void Activate();
    void ShowGraph();

    TdmVados &FDM;
    const TMeteoResolution FResolution;
    TTableDataset &FStations;
    TTableDataset &FData;
    QLineEdit *FStationName = nullptr;
    QLineEdit *FRecords = nullptr;
    QLineEdit *FFirstDate = nullptr;
    QLineEdit *FLastDate = nullptr;
    TDatasetGrid *FGrid = nullptr;
    TMeteoStationStatistics FStatistics;
    bool FActivated = false;
};

class TfrmMeteoData : public TMeteoDataForm
{
    Q_OBJECT
public:
    explicit TfrmMeteoData(TdmVados &aDM, QWidget *aParent = nullptr);
};

class TfrmMeteoDataHourly : public TMeteoDataForm
{
    Q_OBJECT
public:
    explicit TfrmMeteoDataHourly(TdmVados &aDM, QWidget *aParent = nullptr);
};
