/*
 * Turns mouse input into a moving time window on a chart. Wheel and drag handlers work out a
 * wanted window through ZoomTime and PanTime, and ShowWindow limits it to the data span before
 * setting the axis. The axis itself holds the shown window, and WindowFirst and WindowLast read it
 * back, so SetSpan must run before the mouse is used.
 */
#include "MeteoChartView.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace
{

// Six hours in milliseconds, the unit of the span and window values here.
constexpr double ShortestWindow = 6 * 3600000.0;
constexpr double WheelStepFactor = 1.25;

} // namespace

TMeteoChartView::TMeteoChartView(QChart *aChart, QWidget *aParent) : QChartView(aChart, aParent)
{
    // The built-in rubber band and scroll drag are switched off, as the handlers below use the
    // left button for panning.
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
    setCursor(Qt::OpenHandCursor);
}

QDateTimeAxis *TMeteoChartView::TimeAxis() const
{
    const QList<QAbstractAxis *> axes = chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QDateTimeAxis *>(axes.first());
}

void TMeteoChartView::SetSpan(double aFirst, double aLast)
{
    FSpanFirst = aFirst;
    // Data covering less than six hours gets a six-hour span; a single point at time t shows t to
    // t + 6 h.
    FSpanLast = qMax(aLast, aFirst + ShortestWindow);
    ShowWholeSpan();
}

void TMeteoChartView::ShowWholeSpan()
{
    ShowWindow(FSpanFirst, FSpanLast);
}

double TMeteoChartView::WindowFirst() const
{
    return double(TimeAxis()->min().toMSecsSinceEpoch());
}

double TMeteoChartView::WindowLast() const
{
    return double(TimeAxis()->max().toMSecsSinceEpoch());
}

void TMeteoChartView::ShowWindow(double aFirst, double aLast)
{
    const double span = FSpanLast - FSpanFirst;
    // Width is limited first, then the start, so a window pushed past an edge slides back without
    // shrinking. With a span of 0 to 100 h, a request for 90 to 120 h keeps its 30 h and shows 70
    // to 100 h.
    double width = qBound(qMin(ShortestWindow, span), aLast - aFirst, span);
    double first = qBound(FSpanFirst, aFirst, FSpanLast - width);
    if (QDateTimeAxis *axis = TimeAxis())
        axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first)),
                       QDateTime::fromMSecsSinceEpoch(qint64(first + width)));
}

void TMeteoChartView::ZoomTime(double aFactor, double aAtX)
{
    const QRectF area = chart()->plotArea();
    if (area.width() <= 0 || aFactor <= 0)
        return;
    const double first = WindowFirst();
    const double width = WindowLast() - first;
    const double fraction = qBound(0.0, (aAtX - area.left()) / area.width(), 1.0);
    // A window of 0 to 24 h with the pointer at a quarter pins 6 h. Factor 1.25 gives a width of
    // 19.2 h and a window of 1.2 to 20.4 h, where 6 h is still at a quarter.
    const double pinned = first + fraction * width;
    const double newWidth = width / aFactor;
    ShowWindow(pinned - fraction * newWidth, pinned + (1 - fraction) * newWidth);
}

void TMeteoChartView::PanTime(double aPixels)
{
    const QRectF area = chart()->plotArea();
    if (area.width() <= 0)
        return;
    const double first = WindowFirst();
    const double width = WindowLast() - first;
    // Converts pixels to time: 50 pixels on a 500-pixel plot showing 240 h shift the window by 24
    // h.
    const double shift = aPixels * width / area.width();
    ShowWindow(first + shift, first + width + shift);
}

void TMeteoChartView::wheelEvent(QWheelEvent *aEvent)
{
    // A usual wheel notch is 120 units; finer devices send less and get a fractional step, which
    // pow turns into a smaller zoom.
    const double steps = aEvent->angleDelta().y() / 120.0;
    if (steps != 0)
        ZoomTime(std::pow(WheelStepFactor, steps), mapToScene(aEvent->position().toPoint()).x());
    aEvent->accept();
}

void TMeteoChartView::mousePressEvent(QMouseEvent *aEvent)
{
    if (aEvent->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(aEvent);
        return;
    }
    FDragging = true;
    FDragX = aEvent->position().x();
    setCursor(Qt::ClosedHandCursor);
    aEvent->accept();
}

void TMeteoChartView::mouseMoveEvent(QMouseEvent *aEvent)
{
    if (!FDragging) {
        QChartView::mouseMoveEvent(aEvent);
        return;
    }
    // Dragging to the right brings earlier times in, as if the paper were pulled.
    PanTime(FDragX - aEvent->position().x());
    // Each move pans by the distance since the last one. Keeping the old start would add the same
    // distance again.
    FDragX = aEvent->position().x();
    aEvent->accept();
}

void TMeteoChartView::mouseReleaseEvent(QMouseEvent *aEvent)
{
    if (FDragging && aEvent->button() == Qt::LeftButton) {
        FDragging = false;
        setCursor(Qt::OpenHandCursor);
        aEvent->accept();
        return;
    }
    QChartView::mouseReleaseEvent(aEvent);
}

// Qt delivers the second press of a double click here and not to mousePressEvent, so no drag
// starts.
void TMeteoChartView::mouseDoubleClickEvent(QMouseEvent *aEvent)
{
    ShowWholeSpan();
    aEvent->accept();
}
