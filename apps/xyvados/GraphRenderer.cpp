/*
 * Writes a chart to a PNG or SVG file of a given size. Both paths check the folder, paint through
 * a temporary scene and then test whether the file was written. On failure they return false and
 * fill the error text, so its pointer must be valid.
 */
#include "GraphRenderer.h"

#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace
{

// The chart laid out at aSize in a scene of its own, painted onto aDevice; the chart returns to its
// former scene afterwards so a window showing it keeps it.
void Paint(QChart &aChart, const QSize &aSize, QPaintDevice &aDevice)
{
    QGraphicsScene *former = aChart.scene();
    // An item can be in one scene only, so the chart leaves its window's scene first.
    if (former)
        former->removeItem(&aChart);
    const QSizeF formerSize = aChart.size();
    {
        // The block ends the painter, and with it the output, before the chart goes back to its
        // former scene.
        QGraphicsScene scene;
        scene.addItem(&aChart);
        aChart.resize(aSize);
        scene.setSceneRect(QRectF(QPointF(0, 0), aSize));
        QPainter painter(&aDevice);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(QPoint(0, 0), aSize), Qt::white);
        scene.render(&painter, QRectF(QPointF(0, 0), aSize), QRectF(QPointF(0, 0), aSize));
        // A scene deletes the items it still holds, so the chart must be taken out before this one
        // is destroyed.
        scene.removeItem(&aChart);
    }
    // A chart that had no scene stays without one and keeps the new size.
    if (former) {
        former->addItem(&aChart);
        aChart.resize(formerSize);
    }
}

bool CheckFolder(const QString &aPath, QString *aError)
{
    const QFileInfo info(aPath);
    if (info.absoluteDir().exists())
        return true;
    *aError = QStringLiteral("cannot write \"%1\": the folder \"%2\" does not exist")
                  .arg(aPath, info.absolutePath());
    return false;
}

} // namespace

bool RenderChartToPng(QChart &aChart, const QSize &aSize, const QString &aPath, QString *aError)
{
    if (!CheckFolder(aPath, aError))
        return false;
    QImage image(aSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    Paint(aChart, aSize, image);
    QImageWriter writer(aPath, "png");
    if (!writer.write(image)) {
        *aError = QStringLiteral("cannot write \"%1\": %2").arg(aPath, writer.errorString());
        return false;
    }
    return true;
}

bool RenderChartToSvg(QChart &aChart, const QSize &aSize, const QString &aPath, const QString &aTitle,
                      QString *aError)
{
    if (!CheckFolder(aPath, aError))
        return false;
    QSvgGenerator generator;
    generator.setFileName(aPath);
    generator.setSize(aSize);
    generator.setViewBox(QRect(QPoint(0, 0), aSize));
    generator.setTitle(aTitle);
    Paint(aChart, aSize, generator);
    // Paint returns no result, so the outcome is judged from the file, which is complete once the
    // painter inside Paint has ended.
    if (!QFileInfo(aPath).exists() || QFileInfo(aPath).size() == 0) {
        *aError = QStringLiteral("cannot write \"%1\"").arg(aPath);
        return false;
    }
    return true;
}
