#pragma once
// The graph program's window: the chart (drag a rectangle to zoom in, "Reset zoom" to go back), the
// messages about the job or set file when there are any, and the commands "Save as PNG...",
// "Save as SVG..." and "Copy data".

#include "ColorSet.h"
#include "GraphData.h"

#include <QMainWindow>

class QChart;
class QChartView;
class QPlainTextEdit;

class TGraphWindow : public QMainWindow
{
    Q_OBJECT
public:
    TGraphWindow(const TGraphData &aData, const TColorSet &aColors, QWidget *aParent = nullptr);

    QChart *Chart() const;
    // The commands, also for tests: false with aError set when the file cannot be written.
    bool SavePng(const QString &aPath, QString *aError);
    bool SaveSvg(const QString &aPath, QString *aError);
    void CopyData();
    void ResetZoom();

private:
    void AskAndSave(bool aSvg);

    TGraphData FData;
    QChartView *FView = nullptr;
    QPlainTextEdit *FMessages = nullptr;
};
