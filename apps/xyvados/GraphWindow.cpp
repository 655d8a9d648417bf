/*
 * Builds the chart once in the constructor and arranges it with the messages and a toolbar,
 * keeping its own copy of the graph data. The save commands go through AskAndSave, which asks for
 * a path and calls SavePng or SaveSvg; these hand the view's chart to the renderer and report
 * failure through aError. CopyData takes its text from the stored data and not from the chart, so
 * zooming does not change what is copied.
 */
#include "GraphWindow.h"

#include "ChartBuilder.h"
#include "DataTable.h"
#include "GraphRenderer.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

TGraphWindow::TGraphWindow(const TGraphData &aData, const TColorSet &aColors, QWidget *aParent)
    : QMainWindow(aParent), FData(aData)
{
    setWindowTitle(QStringLiteral("XYVados - %1").arg(aData.Definition.SourceFile));
    // The view takes ownership of the chart, so Chart() gives out a pointer that is valid only as
    // long as the view.
    FView = new QChartView(BuildChart(aData, aColors));
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setRubberBand(QChartView::RectangleRubberBand);

    FMessages = new QPlainTextEdit;
    FMessages->setReadOnly(true);
    FMessages->setMaximumHeight(100);
    QStringList messages;
    for (const TGraphMessage &message : aData.Messages)
        messages << message.Formatted();
    FMessages->setPlainText(messages.join('\n'));
    // The pane takes no room in the layout when there is nothing to report.
    FMessages->setVisible(!messages.isEmpty());

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the chart all the extra height when the window grows.
    layout->addWidget(FView, 1);
    layout->addWidget(FMessages);
    setCentralWidget(central);

    QToolBar *tools = addToolBar(QStringLiteral("Graph"));
    tools->setObjectName(QStringLiteral("tbGraph"));
    tools->addAction(QStringLiteral("Save as &PNG..."), this, [this] { AskAndSave(false); })
        ->setObjectName(QStringLiteral("actSavePng"));
    tools->addAction(QStringLiteral("Save as &SVG..."), this, [this] { AskAndSave(true); })
        ->setObjectName(QStringLiteral("actSaveSvg"));
    tools->addAction(QStringLiteral("&Copy data"), this, &TGraphWindow::CopyData)
        ->setObjectName(QStringLiteral("actCopyData"));
    tools->addAction(QStringLiteral("&Reset zoom"), this, &TGraphWindow::ResetZoom)
        ->setObjectName(QStringLiteral("actResetZoom"));
    statusBar()->showMessage(QStringLiteral("Drag a rectangle to zoom in; right-click zooms out."));
    resize(1000, 740);
}

QChart *TGraphWindow::Chart() const
{
    return FView->chart();
}

bool TGraphWindow::SavePng(const QString &aPath, QString *aError)
{
    // The picture takes the view's present size in the window, so resizing the window changes the
    // size of the saved file.
    return RenderChartToPng(*Chart(), FView->size(), aPath, aError);
}

bool TGraphWindow::SaveSvg(const QString &aPath, QString *aError)
{
    return RenderChartToSvg(*Chart(), FView->size(), aPath, FData.Definition.Title1, aError);
}

void TGraphWindow::CopyData()
{
    QApplication::clipboard()->setText(SeriesTable(FData));
    statusBar()->showMessage(
        QStringLiteral("The data of %1 series are on the clipboard.").arg(FData.Series.size()));
}

void TGraphWindow::ResetZoom()
{
    Chart()->zoomReset();
}

void TGraphWindow::AskAndSave(bool aSvg)
{
    const QString filter =
        aSvg ? QStringLiteral("SVG pictures (*.svg)") : QStringLiteral("PNG pictures (*.png)");
    // The dialog returns an empty path when the user cancels, which ends the command without a
    // message.
    const QString path = QFileDialog::getSaveFileName(
        this, aSvg ? QStringLiteral("Save as SVG") : QStringLiteral("Save as PNG"), QString(), filter);
    if (path.isEmpty())
        return;
    QString error;
    if (!(aSvg ? SaveSvg(path, &error) : SavePng(path, &error)))
        QMessageBox::critical(this, windowTitle(),
                              error + QStringLiteral("\nChoose another folder or file name."));
    else
        statusBar()->showMessage(QStringLiteral("Saved %1").arg(path));
}
