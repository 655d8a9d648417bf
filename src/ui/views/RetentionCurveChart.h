#pragma once
// A small chart of the current soil building block's water retention curve
// theta(h) and conductivity K(h) over |h| from 1 to 10^6 cm (log scale). It
// follows scrolling and every typed change of the block, so a mistyped n or
// alpha shows at once; parameters that give no curve leave the chart empty
// and a line above it says why.
//
//   auto *chart = new TRetentionCurveChart(dm.Table("SOILBUILDINGBLOCKS"), this);

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;
class TTableDataset;

class TRetentionCurveChart : public QWidget
{
    Q_OBJECT
public:
    TRetentionCurveChart(TTableDataset &aBlocks, QWidget *aParent = nullptr);

    QChartView *View() const { return FView; }
    QLineSeries *ThetaSeries() const { return FTheta; }
    QLineSeries *ConductivitySeries() const { return FConductivity; }
    // Why the current block has no curve; empty while it has one.
    QString Problem() const;

    // Draws the current block again.
    void Redraw();

private:
    TTableDataset &FBlocks;
    QChart *FChart;
    QChartView *FView;
    QLabel *FProblem;
    QLineSeries *FTheta;
    QLineSeries *FConductivity;
    QValueAxis *FThetaAxis;
    QLogValueAxis *FConductivityAxis;
};
