#pragma once
// A chart view whose time axis the mouse moves: the wheel zooms around the
// pointer, a drag pans, a double click shows the whole span again. The
// window never leaves the span of the data and never shrinks below six hours.

#include <QChartView>

class QDateTimeAxis;

class TMeteoChartView : public QChartView
{
    Q_OBJECT
public:
    // aChart (taken over) must have a QDateTimeAxis as its horizontal axis.
    TMeteoChartView(QChart *aChart, QWidget *aParent = nullptr);

    // The span of the data in milliseconds since the epoch; shows all of it.
    void SetSpan(double aFirst, double aLast);
    void ShowWholeSpan();
    // aFactor above 1 zooms in, keeping the time under scene position aAtX in place.
    void ZoomTime(double aFactor, double aAtX);
    // Moves the shown window by aPixels of the plot area (positive: later times come in).
    void PanTime(double aPixels);
    // The shown window, in milliseconds since the epoch.
    double WindowFirst() const;
    double WindowLast() const;

protected:
    void wheelEvent(QWheelEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override;

private:
    QDateTimeAxis *TimeAxis() const;
    void ShowWindow(double aFirst, double aLast);

    double FSpanFirst = 0;
    double FSpanLast = 0;
    bool FDragging = false;
    double FDragX = 0;
};
