// The weather-station editor, its data views and charts on template copies,
// offscreen: the stations' calculated weather columns, the commands of the
// daily and hourly groups, the
// counts and dates of a standard station, the message of a station without
// rows, the drawing-time warning from 500 records, the seven series with
// only rain on, zoom and pan of the time axis, an editable daily grid and a
// browse-only hourly grid.

#include "ModelFixture.h"

#include "DatasetGrid.h"
#include "MeteoChartView.h"
#include "MeteoData.h"
#include "MeteoGraph.h"
#include "MeteoStations.h"
#include "ModalDriver.h"
#include "ScenarioEditor.h"

#include <QChart>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace
{

// Looks a widget up by its object name. A miss is recorded as a non-fatal failure and null comes
// back, so the test runs on and a caller that dereferences the result needs the name to exist.
template <typename T> T *Child(QWidget &aParent, const QString &aName)
{
    auto *child = aParent.findChild<T *>(aName);
    EXPECT_NE(child, nullptr) << aName.toStdString();
    return child;
}

// A missing box yields an empty string instead of a crash. A comparison with "" would then match,
// but Child has already failed the test.
QString Text(QWidget &aView, const char *aBox)
{
    auto *box = Child<QLineEdit>(aView, QLatin1String(aBox));
    return box ? box->text() : QString();
}

// What a chart showed when it opened.
struct TShownGraph {
    // Stays false when the recording action did not run, which is how a test tells that no chart
    // opened.
    bool Opened = false;
    QString ClassName;
    QString Title;
    QStringList Names;
    QStringList Visible;
    QList<int> Points; // every point of each series
    QList<int> Drawn;  // the points its line holds for the window shown
};

// Records the chart that "Graph..." opens, then closes it.
void RecordGraph(TShownGraph &aShown)
{
    // Call this before the click that opens the chart: the click blocks in the chart's own event
    // loop, and the action queued here runs inside that loop. aShown is captured by reference, so
    // it must outlive the click.
    WhenModal<TMeteoGraphForm>([&aShown](TMeteoGraphForm *aGraph) {
        aShown.Opened = true;
        aShown.ClassName = QLatin1String(aGraph->metaObject()->className());
        aShown.Title = aGraph->Chart()->title();
        for (QLineSeries *series : aGraph->Series()) {
            aShown.Names << series->name();
            if (series->isVisible())
                aShown.Visible << series->name();
            // The line's own point count, which can be far below the size of the full series taken
            // from Points().
            aShown.Drawn << series->count();
        }
        for (const QList<QPointF> &points : aGraph->Points())
            aShown.Points << points.size();
        // Ends the modal loop, so that the click that opened the chart returns and the test can
        // read what was recorded.
        aGraph->close();
    });
}

} // namespace

class MeteoViewsTest : public ModelTest
{
protected:
    // An unlocked station with aDays daily rows from 1 January 2000.
    void AddStation(const QString &aCode, int aDays)
    {
        // The %1 marker stands twice and both places take the code. LOCKED is 'No', so the rows of
        // such a station can be edited, unlike those of a predefined station.
        Exec(QStringLiteral(
                 "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, "
                 "ALTITUDE, EVAPORATIONOPTIONCODE, LOCKED) VALUES ('%1', 'Station %1', 'Nowhere', 5, "
                 "52, 10, 'Input', 'No')")
                 .arg(aCode));
        if (aDays > 0)
            Exec(QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %2) DO BEGIN "
                     "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, "
                     "ETREF) VALUES ('%1', DATEADD(:I DAY TO DATE '2000-01-01'), 9000, 5, 15, 1, 3, "
                     "MOD(:I, 7), 2); I = I + 1; END END")
                     .arg(aCode)
                     .arg(aDays));
    }
    // The views work on the current station.
    void SelectStation(const QString &aCode)
    {
        // The station may just have been inserted by plain SQL in AddStation, so the dataset is
        // brought up to date before the search. A failed ASSERT leaves this helper but not the
        // calling test.
        TTableDataset &stations = T("METEOSTATIONS");
        FDM->OpenOrRefresh(stations);
        ASSERT_TRUE(stations.Locate("METEOSTATIONCODE", aCode)) << aCode.toStdString();
    }
    void ClickGraph(QWidget &aView)
    {
        // If the button is missing or disabled, the ASSERT returns from this helper alone. The
        // test goes on without a chart, and its check of Opened fails as well.
        auto *graph = Child<QPushButton>(aView, QStringLiteral("btnGraph"));
        ASSERT_TRUE(graph && graph->isEnabled());
        graph->click();
    }
};

TEST_F(MeteoViewsTest, DailyViewShowsCountFirstAndLastDateOfStandardStation)
{
    SelectStation("DeBilt");
    TfrmMeteoData view(*FDM);
    view.show();

    EXPECT_EQ(view.windowTitle(), "TRAXOVADOS - Meteo Data");
    EXPECT_EQ(Text(view, "edtStationName"), "De Bilt");
    // The count agrees with the dates below: 1901 to 1966 is 66 years of 365 days, 24090, plus the
    // 16 leap days of 1904 to 1964.
    EXPECT_EQ(Text(view, "edtNumberOfRecords"), "24106");
    EXPECT_EQ(Text(view, "edtFirstDate"), "01/01/1901");
    EXPECT_EQ(Text(view, "edtLastDate"), "31/12/1966");
    EXPECT_TRUE(Child<QLineEdit>(view, "edtNumberOfRecords")->isReadOnly());
    EXPECT_EQ(view.Grid()->model()->rowCount(), 24106);
    EXPECT_EQ(view.Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Date");
    // The editing tests rely on this order when they address the rain cell as column 6.
    EXPECT_EQ(view.Grid()->model()->headerData(6, Qt::Horizontal).toString(), "RAIN");
    EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('|').toStdString();
}

TEST_F(MeteoViewsTest, StationWithoutRowsShowsTheMessageAndAnEmptyChart)
{
    // The daily view is built while "Empty" is current and stays open when the current station
    // moves to Cork. Its boxes must still read zero afterwards, although Cork does have daily
    // rows.
    AddStation("Empty", 0);
    SelectStation("Empty");
    TfrmMeteoData daily(*FDM);
    daily.show();
    // Cork has daily weather only.
    SelectStation("Cork");
    TfrmMeteoDataHourly hourly(*FDM);
    hourly.show();

    // One message for each view, in the order in which they were shown.
    EXPECT_EQ(FUI.MessageTexts(),
              QStringList({"No data for meteo station.", "No hourly data for meteo station."}));
    // The casts give both views one common type, which the braced list needs for its element type
    // to be deduced.
    for (QWidget *view : {static_cast<QWidget *>(&daily), static_cast<QWidget *>(&hourly)}) {
        EXPECT_EQ(Text(*view, "edtNumberOfRecords"), "0");
        EXPECT_EQ(Text(*view, "edtFirstDate"), "");
        EXPECT_EQ(Text(*view, "edtLastDate"), "");
    }

    TShownGraph shown;
    // No answer is queued, because a station without rows must open its chart without asking
    // first.
    RecordGraph(shown);
    ClickGraph(hourly);
    EXPECT_TRUE(shown.Opened);
    EXPECT_EQ(shown.ClassName, "TfrmMeteoGraphHourly");
    // Seven series with zero points each: the series exist even when there is nothing to draw.
    EXPECT_EQ(shown.Points, QList<int>(7, 0));
    // The two messages are those from opening the views. A drawing-time warning would make it
    // three.
    EXPECT_EQ(FUI.Messages().size(), 2) << "no warning for an empty station";
}

TEST_F(MeteoViewsTest, DrawingTimeWarningFromFiveHundredRecords)
{
    // The cases sit on both sides of the limit: 499 records open the chart unasked, 500 ask first,
    // and then OK opens the chart while Cancel does not.
    const struct {
        int Days;
        TMessageButton Answer; // mbNone: no warning expected
        bool Shown;
    } cases[] = {{499, mbNone, true}, {500, mbOK, true}, {500, mbCancel, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Days);
        // The answer is part of the code because two cases have 500 days and would otherwise
        // insert the same station twice.
        const QString code = QStringLiteral("S%1_%2").arg(c.Days).arg(int(c.Answer));
        AddStation(code, c.Days);
        SelectStation(code);
        TfrmMeteoData view(*FDM);
        view.show();
        // Drops what was recorded so far, so that the message count below covers the click on
        // "Graph..." alone.
        FUI.Clear();
        if (c.Answer != mbNone)
            FUI.QueueAnswer(c.Answer);

        TShownGraph shown;
        QTimer fallback; // closes a chart that should not have opened, so the test cannot hang
        if (c.Shown)
            RecordGraph(shown);
        else {
            // RecordGraph does not fit here, as it reports a failure when no chart appears. The
            // timer closes whatever modal window is active after two seconds. It is declared
            // outside this branch to live through the click, and its destruction at the end of the
            // pass cancels a timeout that is still pending.
            fallback.setSingleShot(true);
            QObject::connect(&fallback, &QTimer::timeout, [&shown]() {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    shown.Opened = true;
                    modal->close();
                }
            });
            fallback.start(2000);
        }
        ClickGraph(view);

        EXPECT_EQ(shown.Opened, c.Shown);
        // Below the limit there must be no message at all, and the checks on the warning are
        // skipped.
        if (c.Answer == mbNone) {
            EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('|').toStdString();
            continue;
        }
        ASSERT_EQ(FUI.Messages().size(), 1);
        EXPECT_EQ(FUI.Messages()[0].Kind, TMessageKind::mkWarning);
        // The figure after the colon is the number of records divided by 10000: 500 gives 0.05
        // here, and the 24106 rows of De Bilt give 2.4106 in the next test.
        EXPECT_EQ(FUI.Messages()[0].Text, "Showing a graph for this station takes around :0.05 minutes");
        EXPECT_EQ(FUI.Messages()[0].Buttons, mbOK | mbCancel);
    }
}

TEST_F(MeteoViewsTest, ChartHasSevenSeriesWithOnlyRainVisibleAtOpening)
{
    SelectStation("DeBilt");
    TfrmMeteoData view(*FDM);
    view.show();
    // With 24106 records the warning is due, and OK is the answer that lets the chart open. It
    // must be queued before the click.
    FUI.QueueAnswer(mbOK);

    TShownGraph shown;
    RecordGraph(shown);
    ClickGraph(view);

    ASSERT_TRUE(shown.Opened);
    EXPECT_EQ(shown.ClassName, "TfrmMeteoGraph");
    EXPECT_EQ(shown.Title, "De Bilt");
    // The position in this list is the index used elsewhere: RAIN is 5 in Series(), Points() and
    // Drawn, TMMX is 2.
    EXPECT_EQ(shown.Names, QStringList({"RDD", "TMMN", "TMMX", "VP", "WN", "RAIN", "ETREF"}));
    EXPECT_EQ(shown.Visible, QStringList({"RAIN"}));
    // Hidden series keep their full data here too. Being hidden empties the drawn line, not the
    // stored points.
    EXPECT_EQ(shown.Points, QList<int>(7, 24106));
    // The rain line draws the 66 years with the lowest and highest of each pixel column.
    EXPECT_GT(shown.Drawn[5], 500);
    // The exact number depends on the width of the plot in pixels, so the test checks bounds only:
    // well above a handful, yet fewer than one point per day.
    EXPECT_LT(shown.Drawn[5], 24106);
    EXPECT_EQ(shown.Drawn.count(0), 6) << "hidden series hold no points";
    EXPECT_EQ(FUI.MessageTexts(),
              QStringList({"Showing a graph for this station takes around :2.4106 minutes"}));
}

TEST_F(MeteoViewsTest, CheckBoxesSwitchSeriesAndTheMouseZoomsAndPansTheTimeAxis)
{
    SelectStation("DeBilt");
    // The chart is built directly from the table instead of through a data view, so the test opens
    // the table itself. Shown without a modal loop, the window can be driven step by step from
    // here.
    T("METEODATA").Open();
    TfrmMeteoGraph graph("De Bilt", DailyMeteoPoints(T("METEODATA")));
    graph.resize(1000, 600);
    graph.show();
    // The plot area and the mouse positions below depend on the final layout, so the window has to
    // be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));

    // Each check box carries its column and colour; ticking shows the series.
    const QStringList colours = {"red", "green", "yellow", "blue", "white", "grey", "fuchsia"};
    // Check boxes, series and colours run in the same order, so one index serves all three.
    for (int i = 0; i < 7; ++i) {
        QCheckBox *check = graph.SeriesChecks()[i];
        QLineSeries *series = graph.Series()[i];
        EXPECT_EQ(check->text(), series->name());
        EXPECT_EQ(check->objectName(), "chk" + series->name());
        EXPECT_EQ(check->isChecked(), series->isVisible());
        EXPECT_EQ(series->pen().color(), QColor::fromString(colours[i])) << series->name().toStdString();
    }
    auto *tmmx = Child<QCheckBox>(graph, "chkTMMX");
    // The first click ticks the box and fills the line, the second clears the box and empties the
    // line again.
    tmmx->click();
    EXPECT_TRUE(graph.Series()[2]->isVisible());
    EXPECT_GT(graph.Series()[2]->count(), 0);
    tmmx->click();
    EXPECT_FALSE(graph.Series()[2]->isVisible());
    EXPECT_EQ(graph.Series()[2]->count(), 0);

    TMeteoChartView *view = graph.View();
    // The full range in milliseconds since the epoch, kept as the reference for the zoom, the pan
    // limit and the reset further down.
    const double first = view->WindowFirst();
    const double last = view->WindowLast();
    // The conversion gives local time, so midnight of the first and last day must be local
    // midnight for these dates to hold.
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(first)).date(), QDate(1901, 1, 1));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(last)).date(), QDate(1966, 12, 31));

    // Four wheel steps in over the middle of the plot area.
    const QPointF middle = view->mapFromScene(graph.Chart()->plotArea().center());
    // One notch of a wheel is an angle delta of 120, so 480 makes four steps. The event goes to
    // the viewport, since that is the widget where a scroll area receives its wheel and mouse
    // input.
    QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, 480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const double zoomedWidth = view->WindowLast() - view->WindowFirst();
    // Each step divides the width by 1.25, and four steps divide it by about 2.44: 24105 days
    // become about 9873. The comparison is in milliseconds and allows one second.
    EXPECT_NEAR(zoomedWidth, (last - first) / std::pow(1.25, 4), 1000.0);
    // The time under the pointer stays in place, so zooming at the centre keeps the midpoint. One
    // percent of the width is allowed, because the pointer sits on a whole pixel.
    EXPECT_NEAR((view->WindowFirst() + view->WindowLast()) / 2, (first + last) / 2, zoomedWidth / 100);
    // The rain line now holds the window's points, with its highest day among them.
    const QList<QPointF> drawn = graph.Series()[5]->points();
    ASSERT_FALSE(drawn.isEmpty());
    // The line starts at or up to one day (86400000 ms) before the window and ends at or after its
    // end, so that it reaches both edges of the plot instead of stopping at the nearest day
    // inside.
    EXPECT_LE(drawn.first().x(), view->WindowFirst());
    EXPECT_GE(drawn.first().x(), view->WindowFirst() - 86400000.0);
    EXPECT_GE(drawn.last().x(), view->WindowLast());
    double highest = 0;
    // The highest rain is searched in the full data of the window and compared with the reduced
    // line: thinning the points per pixel column must not lose a peak.
    for (const QPointF &point : graph.Points()[5])
        if (point.x() >= view->WindowFirst() && point.x() <= view->WindowLast())
            highest = qMax(highest, point.y());
    EXPECT_EQ(std::max_element(drawn.cbegin(), drawn.cend(),
                               [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); })
                  ->y(),
              highest);

    // Dragging to the right brings earlier times in; the width stays.
    const double zoomedFirst = view->WindowFirst();
    // Press, move and release run in this order on the viewport, and the move of 200 pixels to the
    // right is the drag.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, middle.toPoint());
    QTest::mouseMove(view->viewport(), middle.toPoint() + QPoint(200, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, middle.toPoint() + QPoint(200, 0));
    EXPECT_LT(view->WindowFirst(), zoomedFirst);
    EXPECT_NEAR(view->WindowLast() - view->WindowFirst(), zoomedWidth, 1000.0);

    // The window never leaves the data: a long drag stops at the first day.
    for (int i = 0; i < 20; ++i)
        view->PanTime(-2000);
    // An exact comparison is right here: the window stops on the first value itself, however far
    // the pan would have gone beyond it.
    EXPECT_EQ(view->WindowFirst(), first);

    // Zoomed in to a few days, the axis gives the hour too.
    auto *axis = qobject_cast<QDateTimeAxis *>(graph.Chart()->axes(Qt::Horizontal).first());
    // A window of about 9873 days is still wide enough for dates alone.
    EXPECT_EQ(axis->format(), "dd/MM/yyyy");
    for (int i = 0; i < 60; ++i)
        view->ZoomTime(1.25, middle.x());
    // From 9873 days, 48 steps of 1.25 already go below six hours, and all 60 would end near 22
    // minutes. The width therefore stops at the limit of 6 × 3600000 ms.
    EXPECT_EQ(view->WindowLast() - view->WindowFirst(), 6 * 3600000.0) << "six hours at the most";
    EXPECT_EQ(axis->format(), "dd/MM/yyyy hh:mm");

    // A double click restores the full range at both ends, and with it the axis format without
    // hours.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, middle.toPoint());
    EXPECT_EQ(view->WindowFirst(), first);
    EXPECT_EQ(view->WindowLast(), last);
    EXPECT_EQ(axis->format(), "dd/MM/yyyy");
}

TEST_F(MeteoViewsTest, HourlyChartShowsTheHourlyColumns)
{
    SelectStation("DeBilt");
    TfrmMeteoDataHourly view(*FDM);
    view.show();
    // 8760 is 365 days of 24 hours, which is also above the 500 records that bring the warning,
    // hence the queued OK.
    EXPECT_EQ(Text(view, "edtNumberOfRecords"), "8760");
    FUI.QueueAnswer(mbOK);

    TShownGraph shown;
    RecordGraph(shown);
    ClickGraph(view);

    ASSERT_TRUE(shown.Opened);
    EXPECT_EQ(shown.ClassName, "TfrmMeteoGraphHourly");
    EXPECT_EQ(shown.Names,
              QStringList({"RADINT", "TEMAIR", "TEMAIRLOW", "HUM", "RATWND", "RAININT", "EVPREF"}));
    EXPECT_EQ(shown.Visible, QStringList({"RAININT"}));
    EXPECT_EQ(shown.Points, QList<int>(7, 8760));
    EXPECT_FALSE(FDM->qryMeteoHourly().Active()) << "the hourly query is closed again";
}

TEST_F(MeteoViewsTest, DailyGridIsEditedInPlaceHourlyGridOnlyBrowses)
{
    // The three rows have rain 0, 1 and 2. The cell edited below is row 1, 2 January, so 7.5
    // replaces 1.
    AddStation("Edit", 3);
    SelectStation("Edit");
    TfrmMeteoData daily(*FDM);
    daily.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&daily));
    TDatasetGrid *grid = daily.Grid();
    const QModelIndex rain = grid->model()->index(1, 6);
    // A user's double click: a click, then the second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(rain).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(rain).center());
    // An item view parents its cell editors to the viewport, so an open editor can be found there.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << "a double click opens the cell's editor";
    // Without the selection the typed text would be added to the old value instead of replacing
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, "7.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits an editor's data after its Return
    // Return puts the value in the dataset but leaves the row in edit state. The Post button is
    // what writes it to the database, which the query below then reads.
    EXPECT_TRUE(T("METEODATA").IsEditing());
    Child<QPushButton>(daily, "navMETEODATAPost")->click();
    EXPECT_EQ(
        Scalar("SELECT RAIN FROM METEODATA WHERE METEOSTATIONCODE='Edit' AND MDATE='2000-01-02'").toDouble(),
        7.5);
    EXPECT_TRUE(FDM->IsProtected());
    EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('|').toStdString();
    daily.close();

    SelectStation("DeBilt");
    TfrmMeteoDataHourly hourly(*FDM);
    hourly.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hourly));
    grid = hourly.Grid();
    // Row 0, column 3 is tried with a double click, with F2 and by typing, the usual ways to start
    // an editor in an item view.
    const QModelIndex temperature = grid->model()->index(0, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(temperature).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(temperature).center());
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "9");
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit *>(), nullptr) << "no cell editor opens";
    EXPECT_FALSE(T("METEODATA_HOURLY").IsEditing());
    // Plain findChild is used because these buttons must be absent, and Child would report a
    // missing widget as a failure.
    EXPECT_EQ(hourly.findChild<QPushButton *>("navMETEODATA_HOURLYInsert"), nullptr);
    EXPECT_EQ(hourly.findChild<QPushButton *>("navMETEODATA_HOURLYPost"), nullptr);
    Child<QPushButton>(hourly, "navMETEODATA_HOURLYFirst")->click();
    // RecNo counts from 0, so First gives 0, two steps on give 2, and Last gives 8759 for the 8760
    // rows.
    EXPECT_EQ(T("METEODATA_HOURLY").RecNo(), 0);
    Child<QPushButton>(hourly, "navMETEODATA_HOURLYNext")->click();
    Child<QPushButton>(hourly, "navMETEODATA_HOURLYNext")->click();
    EXPECT_EQ(T("METEODATA_HOURLY").RecNo(), 2);
    Child<QPushButton>(hourly, "navMETEODATA_HOURLYLast")->click();
    EXPECT_EQ(T("METEODATA_HOURLY").RecNo(), 8759);
    Child<QPushButton>(hourly, "navMETEODATA_HOURLYPrior")->click();
    EXPECT_EQ(T("METEODATA_HOURLY").RecNo(), 8758);
}

TEST_F(MeteoViewsTest, StationGridSaysYesUnderHasHourlyWeatherOnlyForStationsWithHourlyRows)
{
    // One hourly row and no daily rows: this station tells the two columns apart, as it must have
    // "Yes" in the hourly one and nothing in the daily one.
    AddStation("OneHour", 0);
    Exec("INSERT INTO METEODATA_HOURLY (METEOSTATIONCODE, MDATE, MHOUR, RADINT, TEMAIR, TEMAIRLOW, HUM, "
         "RATWND, "
         "RAININT, EVPREF) VALUES ('OneHour', '2000-01-01', 1, 0, 1, 1, 0.5, 1, 0, 0)");
    TfrmScenarioEditor editor(*FDM, MeteoStationsEditor());
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "TRAXOVADOS - Meteo Stations");

    const QAbstractItemModel *grid = Child<QAbstractItemView>(editor, "grdMaster")->model();
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->headerData(3, Qt::Horizontal).toString(), "Has Daily Weather");
    EXPECT_EQ(grid->headerData(4, Qt::Horizontal).toString(), "Has Hourly Weather");
    QStringList daily;
    QStringList hourly;
    // A cell holds either "Yes" or an empty text. The else branches make any other value, such as
    // "No", fail with the station's code.
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString code = grid->index(row, 0).data().toString();
        if (grid->index(row, 3).data().toString() == "Yes")
            daily << code;
        else
            EXPECT_EQ(grid->index(row, 3).data().toString(), "") << code.toStdString();
        if (grid->index(row, 4).data().toString() == "Yes")
            hourly << code;
        else
            EXPECT_EQ(grid->index(row, 4).data().toString(), "") << code.toStdString();
    }
    // Sorting takes the order of the grid's rows out of the comparison.
    hourly.sort();
    EXPECT_EQ(hourly, QStringList({"Badajoz", "DeBilt", "OneHour"}));
    EXPECT_EQ(daily.size(), 9);
    EXPECT_FALSE(daily.contains("OneHour"));
}

TEST_F(MeteoViewsTest, StationEditShowsTheNameBeforeTheCodeAndInsertStartsInTheCode)
{
    TfrmScenarioEditor editor(*FDM, MeteoStationsEditor());
    editor.show();
    // Keyboard focus belongs to the active window, and the focus check after Insert depends on it.
    QApplication::setActiveWindow(&editor);
    auto *form = qobject_cast<QFormLayout *>(Child<QGroupBox>(editor, "grpEditMETEOSTATIONS")->layout());
    ASSERT_NE(form, nullptr);
    QStringList labels;
    // Rows without a label widget are passed over, so the list holds label texts alone.
    for (int row = 0; row < form->rowCount(); ++row)
        if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole))
            if (auto *label = qobject_cast<QLabel *>(item->widget()))
                labels << label->text();
    EXPECT_EQ(labels.mid(0, 3), (QStringList{"Name:", "Code:", "Country:"}));

    Child<QPushButton>(editor, "navMasterInsert")->click();
    // Name stands first in the form, but a new station starts in the code field.
    EXPECT_EQ(editor.focusWidget(), Child<QLineEdit>(editor, "dbedtMETEOSTATIONCODE"));
    // Abandons the started insert, so no half-filled row is left pending when the editor closes.
    Child<QPushButton>(editor, "navMasterCancel")->click();
}

TEST_F(MeteoViewsTest, StationEditorOpensTheDataViewsOfTheCurrentStationFromItsGroups)
{
    SelectStation("Badajoz");
    TfrmScenarioEditor editor(*FDM, MeteoStationsEditor());
    editor.show();
    ASSERT_EQ(editor.Master().AsString("METEOSTATIONCODE"), "Badajoz") << "opens on the current station";

    // The group titles include their leading and trailing space, and the comparison below is
    // exact.
    const struct {
        const char *Button;
        const char *Group;
        const char *View;
    } cases[] = {{"btnViewDailyData", " Daily data ", "frmMeteoData"},
                 {"btnViewHourlyData", " Hourly data ", "frmMeteoDataHourly"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Button);
        auto *button = Child<QPushButton>(editor, c.Button);
        ASSERT_NE(button, nullptr);
        auto *group = qobject_cast<QGroupBox *>(button->parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), c.Group);
        EXPECT_EQ(button->text(), "View data ...");

        QString shown;
        // One base type matches both the daily and the hourly view, so the object name is recorded
        // to tell which one opened.
        WhenModal<TMeteoDataForm>([&shown](TMeteoDataForm *aView) {
            shown = aView->objectName() + "|" + aView->findChild<QLineEdit *>("edtStationName")->text();
            aView->close();
        });
        button->click();
        EXPECT_EQ(shown, QString(c.View) + "|Badajoz");
    }
    // Badajoz has daily and hourly rows, so neither view has reason to show its "No data" message.
    EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('|').toStdString();
}

TEST_F(MeteoViewsTest, DailyImportFromTheStationEditorFillsTheStation)
{
    AddStation("Imp", 0);
    SelectStation("Imp");
    TfrmScenarioEditor editor(*FDM, MeteoStationsEditor());
    editor.show();
    // The answer and the file are queued before the click, because the import asks for both while
    // the click is still running.
    FUI.QueueAnswer(mbYes);
    FUI.QueueFile(FDir.WriteFile("daily.txt",
                                 "* Daily meteo data\r\n"
                                 "'Imp'  5  2 2002  9000.5  -1.5  4.25  0.7  3.1  0.0  0.4\r\n"
                                 "'Imp'  6  2 2002  8000    -2    5     0.8  2    1.5  0.5\r\n"));
    Child<QPushButton>(editor, "btnImportDailyData")->click();

    // Four fewer than might be feared is not the point: the line starting with an asterisk does
    // not count as a record, so three lines give two.
    EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 2 record(s)");
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE='Imp'"), 2);
    ASSERT_EQ(editor.Master().AsString("METEOSTATIONCODE"), "Imp");
    // The station began without rows, so the column has changed from empty to "Yes" while the
    // editor stayed open and on the same station.
    EXPECT_EQ(editor.Master().AsString("HasDailyWeather"), "Yes");
    EXPECT_EQ(Child<QPushButton>(editor, "btnImportHourlyData")->text(), "Import Datafile...");
}

TEST_F(MeteoViewsTest, EditOfAPredefinedStationsDailyRowIsRefusedWithTheDataModulesMessage)
{
    SelectStation("DeBilt");
    TfrmMeteoData view(*FDM);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The stored value is read first, as both the grid and the database are compared with it after
    // the refused edit.
    const QVariant before =
        Scalar("SELECT RAIN FROM METEODATA WHERE METEOSTATIONCODE='DeBilt' AND MDATE='1901-01-01'");
    TDatasetGrid *grid = view.Grid();
    const QModelIndex rain = grid->model()->index(0, 6);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(rain).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(rain).center());
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    // The editor does open on a predefined station. The refusal shows after the new value has been
    // entered.
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "99");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_EQ(FUI.MessageTexts(), QStringList({"Record is locked because it is a predefined record"}));
    EXPECT_FALSE(T("METEODATA").IsEditing());
    // The grid must fall back to the stored value, not keep showing the 99 that was typed.
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), before.toString());
    view.close();
    // Read again after closing, so that a change written on close would be noticed too.
    EXPECT_EQ(Scalar("SELECT RAIN FROM METEODATA WHERE METEOSTATIONCODE='DeBilt' AND MDATE='1901-01-01'"),
              before);
}
