/*
 * Shows the meteo records of the current station, daily or hourly, with general figures, a grid, a
 * navigator and a graph. One form class serves both resolutions: KindOf supplies the table,
 * columns and texts, and the resolution decides between editable and browse-only. The constructor
 * just builds widgets; the first show event loads the data through Activate, which also stores the
 * statistics that ShowGraph needs for its warning. Closing goes through done, which posts pending
 * edits first.
 */
#include "MeteoData.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "DatasetCellDelegate.h"
#include "DatasetGrid.h"
#include "DatasetNavigator.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "MeteoGraph.h"
#include "MeteoGraphEstimate.h"
#include "NamedWidgets.h"
#include "PagePosting.h"
#include "ProgramFormats.h"
#include "UserInteraction.h"
#include "ViewFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// What differs between the two resolutions as plain data. Columns holds the field names, which
// also serve as grid captions except for the first.
struct TViewKind {
    const char *ObjectName;
    const char *Table;
    const char *EmptyMessage;
    QStringList Columns;
};

// The records are function statics, so the returned reference stays valid after the call. A value
// other than mrDaily gets the hourly record.
const TViewKind &KindOf(TMeteoResolution aResolution)
{
    static const TViewKind daily{"frmMeteoData",
                                 "METEODATA",
                                 "No data for meteo station.",
                                 {"MDATE", "RDD", "TMMN", "TMMX", "VP", "WN", "RAIN", "ETREF"}};
    static const TViewKind hourly{
        "frmMeteoDataHourly",
        "METEODATA_HOURLY",
        "No hourly data for meteo station.",
        {"MDATE", "MHOUR", "RADINT", "TEMAIR", "TEMAIRLOW", "HUM", "RATWND", "RAININT", "EVPREF"}};
    return aResolution == TMeteoResolution::mrDaily ? daily : hourly;
}

QLineEdit *ReadOnlyBox(const QString &aName, QWidget *aParent)
{
    auto *box = Named(new QLineEdit(aParent), aName);
    SetControlAccess(box, TControlAccess::caReadOnly);
    return box;
}

} // namespace

// FStations and FData refer to the data module's own tables, so the form follows the station row
// that is current there and shares its position and edits with other users of these tables.
TMeteoDataForm::TMeteoDataForm(TdmVados &aDM, TMeteoResolution aResolution, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FResolution(aResolution),
      FStations(aDM.Table(QStringLiteral("METEOSTATIONS"))),
      FData(aDM.Table(QLatin1String(KindOf(aResolution).Table)))
{
    const TViewKind &kind = KindOf(aResolution);
    setObjectName(QLatin1String(kind.ObjectName));
    setWindowTitle(QStringLiteral("%1 - Meteo Data").arg(ApplicationTitle));
    setProperty("helpContext", 355);
    resize(820, 560);

    QStringList captions = kind.Columns;
    // Index 0 is MDATE in both column lists; a new column must not be put before it.
    captions[0] = QStringLiteral("Date");
    FGrid = new TDatasetGrid(FData, kind.Columns, captions, {}, this);
    FGrid->setObjectName(QStringLiteral("grd") + QLatin1String(kind.Table));
    if (aResolution == TMeteoResolution::mrDaily)
        MakeGridEditable(*FGrid);

    auto *graph = NamedButton(QStringLiteral("Graph..."), QStringLiteral("btnGraph"), this);
    graph->setAutoDefault(false);
    connect(graph, &QPushButton::clicked, this, [this]() { RunEditorAction([this]() { ShowGraph(); }); });
    auto *commands = new QHBoxLayout;
    // BuildNavigator hands FGrid to the daily navigator as its focus target, so the grid has to be
    // created before this call.
    commands->addWidget(BuildNavigator(), 1);
    commands->addWidget(graph);

    QDialogButtonBox *buttons = CloseButton(*this);
    QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BuildInfo());
    layout->addWidget(FGrid, 1);
    layout->addLayout(commands);
    layout->addWidget(buttons);
}

// Creates the boxes empty; Activate fills them once the form is shown.
QWidget *TMeteoDataForm::BuildInfo()
{
    auto *info = new QGroupBox(QStringLiteral(" Meteo Station General Info "), this);
    FStationName = ReadOnlyBox(QStringLiteral("edtStationName"), info);
    FRecords = ReadOnlyBox(QStringLiteral("edtNumberOfRecords"), info);
    FFirstDate = ReadOnlyBox(QStringLiteral("edtFirstDate"), info);
    FLastDate = ReadOnlyBox(QStringLiteral("edtLastDate"), info);
    auto *form = new QFormLayout(info);
    form->addRow(QStringLiteral("Meteo station: "), FStationName);
    form->addRow(QStringLiteral("Number of records:"), FRecords);
    form->addRow(QStringLiteral("First date for station:"), FFirstDate);
    form->addRow(QStringLiteral("Last date for station:"), FLastDate);
    return info;
}

// Both variants carry the name "nav" plus the table name, but the daily one is a full dataset
// navigator and the hourly one a plain row of four move buttons.
QWidget *TMeteoDataForm::BuildNavigator()
{
    const QString name = QStringLiteral("nav") + QLatin1String(KindOf(FResolution).Table);
    if (FResolution == TMeteoResolution::mrDaily) {
        auto *navigator = new TDatasetNavigator(FDM, FData, name, this);
        navigator->SetFocusTargets(FGrid, FGrid);
        // Post and cancel follow edits typed into the grid too.
        navigator->UpdateButtons();
        connect(&FData, &TTableDataset::stateChanged, navigator, &TDatasetNavigator::UpdateButtons);
        return navigator;
    }
    // The hourly rows are only browsed.
    auto *navigator = Named(new QWidget(this), name);
    auto *layout = new QHBoxLayout(navigator);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pairs each caption with the dataset method it calls. The caption also ends the button's
    // object name, as in navMETEODATA_HOURLYFirst.
    const struct {
        const char *Text;
        void (TTableDataset::*Move)();
    } moves[] = {{"First", &TTableDataset::First},
                 {"Prior", &TTableDataset::Prior},
                 {"Next", &TTableDataset::Next},
                 {"Last", &TTableDataset::Last}};
    for (const auto &move : moves) {
        auto *button = NamedButton(QLatin1String(move.Text), name + QLatin1String(move.Text), navigator);
        button->setAutoDefault(false);
        // The member pointer is copied into the lambda, since the moves array is gone by the time
        // a button is clicked.
        connect(button, &QPushButton::clicked, this,
                [this, step = move.Move]() { RunEditorAction([this, step]() { (FData.*step)(); }); });
        layout->addWidget(button);
    }
    layout->addStretch();
    return navigator;
}

// A dialog can get several show events, for example after being hidden, but the data is loaded at
// the first one.
void TMeteoDataForm::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    if (FActivated)
        return;
    // Set before the load, so a load that fails or opens a message box is not started again by a
    // later show event.
    FActivated = true;
    RunEditorAction([this]() { Activate(); });
}

void TMeteoDataForm::Activate()
{
    TBusyCursor busy;
    FStationName->setText(FStations.AsString(QStringLiteral("NAME")));
    // Brings the grid's rows up to date before the statistics are read for the same station.
    FDM.OpenOrRefresh(FData);
    FStatistics =
        ReadMeteoStationStatistics(FDM, FResolution, FStations.AsString(QStringLiteral("METEOSTATIONCODE")));
    FRecords->setText(QString::number(FStatistics.Count));
    // With no records the count shows 0, the date boxes stay empty and the user is told; the form
    // remains open.
    if (FStatistics.Count <= 0) {
        UserInteraction().Information(QLatin1String(KindOf(FResolution).EmptyMessage));
        return;
    }
    FFirstDate->setText(FStatistics.First.toString(ProgramDateFormat));
    FLastDate->setText(FStatistics.Last.toString(ProgramDateFormat));
}

// Builds the graph dialog that fits the resolution and runs it modally. Daily points come from the
// table behind the grid, hourly ones from a separate query for the station.
void TMeteoDataForm::ShowGraph()
{
    // An empty warning means the graph opens at once; otherwise anything but OK drops the request
    // before points are read.
    const QString warning = MeteoGraphWarning(FStatistics.Count);
    if (!warning.isEmpty() &&
        UserInteraction().ShowMessage(TMessageKind::mkWarning, warning, mbOK | mbCancel, mbOK) != mbOK)
        return;
    const QString name = FStations.AsString(QStringLiteral("NAME"));
    if (FResolution == TMeteoResolution::mrDaily) {
        // The pointer is declared outside the inner block so that the busy cursor ends with the
        // block, before exec starts waiting for the user.
        std::unique_ptr<TfrmMeteoGraph> graph;
        {
            TBusyCursor busy;
            graph = std::make_unique<TfrmMeteoGraph>(name, DailyMeteoPoints(FData), this);
        }
        graph->exec();
        return;
    }
    std::unique_ptr<TfrmMeteoGraphHourly> graph;
    {
        TBusyCursor busy;
        // The query belongs to the data module and is only borrowed here, so it is closed on both
        // ways out: before the exception is passed on, and after the graph has been built. The
        // graph is shown after the close and must not rely on the open query.
        TMeteoQuery &query = FDM.qryMeteoHourly();
        query.Open(FDM.GetFDConnection(), FStations.AsString(QStringLiteral("METEOSTATIONCODE")));
        try {
            graph = std::make_unique<TfrmMeteoGraphHourly>(name, HourlyMeteoPoints(query.Query()), this);
        } catch (...) {
            query.Close();
            throw;
        }
        query.Close();
    }
    graph->exec();
}

// Accept, reject and the window's close button of a QDialog end up here. If the pending edits
// cannot be posted, the base method is not called and the form stays open, so the user can correct
// or cancel the row.
void TMeteoDataForm::done(int aResult)
{
    if (PostPendingEdits(FDM, {&FData}))
        QDialog::done(aResult);
}

// Fixes the resolution to daily, which gives the editable grid and the full navigator.
TfrmMeteoData::TfrmMeteoData(TdmVados &aDM, QWidget *aParent)
    : TMeteoDataForm(aDM, TMeteoResolution::mrDaily, aParent)
{
}

// Fixes the resolution to hourly, which gives the browse-only form and the graph fed by its own
// query.
TfrmMeteoDataHourly::TfrmMeteoDataHourly(TdmVados &aDM, QWidget *aParent)
    : TMeteoDataForm(aDM, TMeteoResolution::mrHourly, aParent)
{
}
