/*
 * Builds all its controls in the constructor and fills them when shown: showEvent calls Activate,
 * which opens FChoice and loads the categories, depth types and lists. Edits go to FChoice inside
 * a GuardedStep, and the grid or lists are then read again from FChoice, so they show what it
 * holds and not what was asked for. The current row of FCategories decides which variables are
 * listed and whether the depth or the date panel is visible. However the dialog is ended, done
 * closes FChoice.
 */
#include "DetailedOutputOptionsForm.h"

#include "GuardedStep.h"
#include "MainWindowState.h"
#include "PrintVariableGrid.h"
#include "UserInteraction.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// The button comes back without a parent; the caller must put it in a layout, whose widget then
// takes ownership.
QPushButton *Button(const QString &aCaption, const QString &aName)
{
    auto *button = new QPushButton(aCaption);
    button->setObjectName(aName);
    return button;
}

} // namespace

TfrmDetailedOutputOptions2::TfrmDetailedOutputOptions2(TdmVados &aDM, int aRunID, QWidget *aParent)
    : QDialog(aParent), FChoice(aDM, aRunID)
{
    setObjectName(QStringLiteral("frmDetailedOutputOptions2"));
    setWindowTitle(QStringLiteral("%1 - Detailed Output Options").arg(ApplicationTitle));
    setModal(true);

    FCategories = NewCategoryGrid(QStringLiteral("grdCategories"));
    auto *categories = new QGroupBox(QStringLiteral(" Categories of variables available for output "));
    (new QVBoxLayout(categories))->addWidget(FCategories);
    // The signal also fires while the grid is being filled, which is why Activate blocks it there.
    connect(FCategories, &QTableWidget::currentCellChanged, this, [this] { CategoryChanged(); });

    FVariables = NewVariableGrid(QStringLiteral("grdVariables"), QStringLiteral("Output"),
                                 {QStringLiteral("HasDepth"), QStringLiteral("IsCompound")},
                                 QStringLiteral("Double click to select for detailed output"));
    auto *variables = new QGroupBox(QStringLiteral(" Variables available for output in run "));
    (new QVBoxLayout(variables))->addWidget(FVariables);
    // Only the row of the signal is used, so a double click in any column picks the variable of
    // that row.
    connect(FVariables, &QTableWidget::cellDoubleClicked, this,
            [this](int aRow) { VariableDoubleClicked(VariableOfRow(FVariables, aRow)); });

    // Vertical profiles: the depth type and the run's own depths.
    FDepthPanel = new QWidget;
    FDepthType = new QComboBox;
    FDepthType->setObjectName(QStringLiteral("cbDepthType"));
    FDepths = new QListWidget;
    FDepths->setObjectName(QStringLiteral("lstDepths"));
    FDepthEdit = new QLineEdit;
    FDepthEdit->setObjectName(QStringLiteral("edtDepth"));
    FDepthNavigator = new QWidget;
    auto *depthButtons = new QHBoxLayout(FDepthNavigator);
    QPushButton *addDepth = Button(QStringLiteral("+"), QStringLiteral("btnDepthInsert"));
    QPushButton *deleteDepth = Button(QStringLiteral("-"), QStringLiteral("btnDepthDelete"));
    depthButtons->addWidget(FDepthEdit, 1);
    depthButtons->addWidget(addDepth);
    depthButtons->addWidget(deleteDepth);
    auto *depthLayout = new QVBoxLayout(FDepthPanel);
    depthLayout->addWidget(FDepthType);
    depthLayout->addWidget(new QLabel(QStringLiteral("Depths:")));
    depthLayout->addWidget(new QLabel(QStringLiteral("Intended depths (m)")));
    depthLayout->addWidget(FDepths);
    depthLayout->addWidget(FDepthNavigator);
    // textActivated fires for a choice made by the user and not for setCurrentText, so filling the
    // box in Activate does not write the type back to the run.
    connect(FDepthType, &QComboBox::textActivated, this, [this](const QString &aCode) {
        if (!GuardedStep([&] { FChoice.SetDepthType(aCode); })) {
            // Refused: the box shows the type the run kept.
            const QSignalBlocker blocker(FDepthType);
            // Reading the kept type can fail as well, so it has a guard of its own inside the
            // refusal branch.
            GuardedStep([this] { FDepthType->setCurrentText(FChoice.DepthType()); });
        }
        // Runs after success and refusal alike, because it judges the text that the box shows by
        // now.
        UpdateDepthControls();
    });
    connect(addDepth, &QPushButton::clicked, this, &TfrmDetailedOutputOptions2::AddDepth);
    connect(deleteDepth, &QPushButton::clicked, this, &TfrmDetailedOutputOptions2::DeleteDepth);

    // Other categories: the run's profile dates.
    FDatePanel = new QWidget;
    FDates = new QListWidget;
    FDates->setObjectName(QStringLiteral("lstDates"));
    FDateEdit = new QLineEdit;
    FDateEdit->setObjectName(QStringLiteral("edtDate"));
    QPushButton *addDate = Button(QStringLiteral("+"), QStringLiteral("btnDateInsert"));
    QPushButton *deleteDate = Button(QStringLiteral("-"), QStringLiteral("btnDateDelete"));
    auto *dateLayout = new QVBoxLayout(FDatePanel);
    dateLayout->addWidget(new QLabel(QStringLiteral("Output dates")));
    dateLayout->addWidget(FDates);
    dateLayout->addWidget(new QLabel(QStringLiteral("Output date (dd/mm/yyyy)")));
    auto *dateEdit = new QHBoxLayout;
    dateEdit->addWidget(FDateEdit, 1);
    dateEdit->addWidget(addDate);
    dateEdit->addWidget(deleteDate);
    // The small "+" and "-" leave the room to the text they act on.
    for (QPushButton *button : {addDepth, deleteDepth, addDate, deleteDate})
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+")) * 6);
    dateLayout->addLayout(dateEdit);
    connect(addDate, &QPushButton::clicked, this, &TfrmDetailedOutputOptions2::AddDate);
    connect(deleteDate, &QPushButton::clicked, this, &TfrmDetailedOutputOptions2::DeleteDate);

    auto *box = new QDialogButtonBox;
    const std::pair<const char *, TDetailedOutputChoice::TSetAll> setAll[] = {
        {"Add FLUVEX Variables", TDetailedOutputChoice::TSetAll::saFluvex},
        {"Clear All Variables", TDetailedOutputChoice::TSetAll::saClear},
        {"Set All Variables", TDetailedOutputChoice::TSetAll::saAll},
        {"Set Defaults", TDetailedOutputChoice::TSetAll::saDefaults}};
    for (const auto &[caption, how] : setAll) {
        QPushButton *button = box->addButton(QLatin1String(caption), QDialogButtonBox::ActionRole);
        // The object name is the caption without spaces: "Set Defaults" gives btnSetDefaults.
        // Changing a caption therefore changes the name by which the button can be found.
        button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(caption).remove(' '));
        // The init capture copies the value, so the slot does not depend on the loop variable or
        // on the setAll array, both gone when the constructor returns.
        connect(button, &QPushButton::clicked, this, [this, how = how] { SetAll(how); });
    }
    QPushButton *close = box->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    // reject() ends in the virtual done, so this button, Escape and the window's own close button
    // all pass through the closing step there.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole)
        ->setEnabled(false); // help context 900

    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("lblStatus"));

    auto *side = new QVBoxLayout;
    side->addWidget(FDepthPanel);
    side->addWidget(FDatePanel);
    auto *grids = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(categories, 1);
    left->addWidget(variables, 3);
    grids->addLayout(left, 3);
    grids->addLayout(side, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addWidget(box);
    layout->addWidget(FStatus);
    resize(900, 600);
}

QString TfrmDetailedOutputOptions2::StatusText() const
{
    return FStatus->text();
}

// The repaint draws the text at once. Activate runs without returning to the event loop, so with
// setText alone its progress texts would be replaced before they were painted.
void TfrmDetailedOutputOptions2::Status(const QString &aText)
{
    FStatus->setText(aText);
    FStatus->repaint();
}

// Loading is tied to the show event and not to construction, so the controls are read afresh
// whenever the dialog is shown.
void TfrmDetailedOutputOptions2::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    Activate();
}

// The steps that can fail share one guard, so the first failure skips the rest of them. The two
// calls after the guard still run and bring lists, panels and count in line with whatever was
// loaded.
void TfrmDetailedOutputOptions2::Activate()
{
    GuardedStep([this] {
        for (const char *table : {"RunPrintCategories", "RunPrintVariables", "RunPrintVariablesDictionary",
                                  "RunPrintOutputDepths", "RunPrintVertProfDates"})
            Status(QStringLiteral("Activating table %1...").arg(QLatin1String(table)));
        Status(QStringLiteral("Updating list of selected variables for output..."));
        FChoice.Open();
        Status(QStringLiteral("Activating variable dictionary..."));
        // Reset first: should the next call fail, the flag is false and not a value left from an
        // earlier show.
        FPrintCumulatives = false;
        FPrintCumulatives = RunPrintsCumulatives(FChoice.DM(), FChoice.RunID());
        {
            // Without the blocker, filling the grid would run CategoryChanged in mid-load, before
            // the depth type box has its entries. The call at the end of Activate does that work
            // once, with everything in place.
            const QSignalBlocker blocker(FCategories);
            FillCategoryGrid(FCategories, PrintCategories(FChoice.DM()));
        }
        const QSignalBlocker blocker(FDepthType);
        FDepthType->clear();
        FDepthType->addItems(FChoice.DepthTypes());
        FDepthType->setCurrentText(FChoice.DepthType());
    });
    FillLists();
    // Ends in UpdateCount, so the last progress text gives way to the number of selected
    // variables.
    CategoryChanged();
}

// Leaves the refresh to the grid: a change of its current cell runs CategoryChanged through the
// connection made in the constructor.
void TfrmDetailedOutputOptions2::SelectCategory(const QString &aCategoryCode)
{
    SelectCategoryRow(FCategories, aCategoryCode);
}

// Exactly one side panel is shown: depths for the vertical-profile category, dates for any other
// one.
void TfrmDetailedOutputOptions2::CategoryChanged()
{
    const bool profiles = CurrentCategory(FCategories) == VertProfCategory();
    FDepthPanel->setVisible(profiles);
    FDatePanel->setVisible(!profiles);
    ShowVariables();
    UpdateDepthControls();
    UpdateCount();
}

// Asks the grid for the category on each call, so the same method serves a change of category and
// a refresh after variables were switched.
void TfrmDetailedOutputOptions2::ShowVariables()
{
    GuardedStep([this] {
        FillVariableGrid(FVariables, PrintVariables(FChoice.DM(), CurrentCategory(FCategories)), false,
                         FPrintCumulatives);
    });
}

// Goes by the text in the box and not by FChoice, so call it only after the box has been filled or
// put back. A list that may not be edited stays readable but is disabled.
void TfrmDetailedOutputOptions2::UpdateDepthControls()
{
    const bool editable = TDetailedOutputChoice::DepthListEditable(FDepthType->currentText());
    FDepths->setEnabled(editable);
    FDepthNavigator->setEnabled(editable);
}

void TfrmDetailedOutputOptions2::UpdateCount()
{
    GuardedStep(
        [this] { Status(QStringLiteral("Number of selected variables: %1").arg(FChoice.SelectedCount())); });
}

// Must follow each change of depths or dates, since the list items are plain texts with no link to
// the stored values. If reading the depths fails, the dates keep their old items.
void TfrmDetailedOutputOptions2::FillLists()
{
    GuardedStep([this] {
        FDepths->clear();
        // Fifteen significant digits keep typed decimals as typed: 0.1 shows as "0.1", where 17
        // digits would give 0.10000000000000001. DeleteDepth turns this text back into the number,
        // so the format must not lose digits.
        for (double depth : FChoice.Depths())
            FDepths->addItem(QString::number(depth, 'g', 15));
        FDates->clear();
        // DeleteDate parses the item with the same pattern; change both together.
        for (const QDate &date : FChoice.ProfileDates())
            FDates->addItem(date.toString(QStringLiteral("dd/MM/yyyy")));
    });
}

// Switches one variable in an ordinary category, but all of them in the vertical-profile one,
// after the user agrees. An empty name changes nothing.
void TfrmDetailedOutputOptions2::VariableDoubleClicked(const QString &aVariableName)
{
    if (aVariableName.isEmpty())
        return;
    GuardedStep([&] {
        if (CurrentCategory(FCategories) != VertProfCategory()) {
            FChoice.Toggle(aVariableName);
        } else if (UserInteraction().ShowMessage(TMessageKind::mkInformation,
                                                 QStringLiteral("Switching a \"Vados Vertical Profiles\" "
                                                                "variable on/off switches them ALL on/off."),
                                                 mbOK | mbCancel, mbOK) == mbOK) {
            // True means that a profile date was added on the way, so the date list is refilled
            // before the user is told.
            if (FChoice.SwitchAllProfileVariables(aVariableName)) {
                FillLists();
                UserInteraction().Information(
                    QStringLiteral("No output dates for Vertical Profiles added yet, added the last day of "
                                   "simulation of this run."));
            }
        }
    });
    // Also reached after Cancel or a failed step; the grid then simply shows the unchanged or
    // partly changed selection.
    ShowVariables();
    UpdateCount();
}

// Grid and count are refreshed outside the guard, so they are read again even when the step
// failed.
void TfrmDetailedOutputOptions2::SetAll(TDetailedOutputChoice::TSetAll aHow)
{
    GuardedStep([&] { FChoice.SetAll(aHow); });
    ShowVariables();
    UpdateCount();
}

void TfrmDetailedOutputOptions2::AddDepth()
{
    bool ok = false;
    const double depth = FDepthEdit->text().trimmed().toDouble(&ok);
    if (!ok) {
        UserInteraction().Error(
            QStringLiteral("'%1' is not a valid depth; type it in m with a \".\" for decimals.")
                .arg(FDepthEdit->text()));
        return;
    }
    GuardedStep([&] { FChoice.AddDepth(depth); });
    FDepthEdit->clear();
    FillLists();
}

// The item's text is the only record of the depth, so it is parsed back into the number to delete.
// With no current item nothing is deleted and the list is just refilled.
void TfrmDetailedOutputOptions2::DeleteDepth()
{
    if (const QListWidgetItem *item = FDepths->currentItem())
        GuardedStep([&] { FChoice.DeleteDepth(item->text().toDouble()); });
    FillLists();
}

void TfrmDetailedOutputOptions2::AddDate()
{
    // Capital MM is the month in Qt's patterns. A day that does not exist, such as 31/02/2024,
    // gives an invalid date and is refused like unreadable text.
    const QDate date = QDate::fromString(FDateEdit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        UserInteraction().Error(
            QStringLiteral("'%1' is not a valid date; type it as dd/mm/yyyy.").arg(FDateEdit->text()));
        return;
    }
    GuardedStep([&] { FChoice.AddProfileDate(date); });
    FDateEdit->clear();
    FillLists();
}

// Works as DeleteDepth does: the date is recovered from the item's text, which must be read before
// FillLists clears the items.
void TfrmDetailedOutputOptions2::DeleteDate()
{
    if (const QListWidgetItem *item = FDates->currentItem())
        GuardedStep([&] {
            FChoice.DeleteProfileDate(QDate::fromString(item->text(), QStringLiteral("dd/MM/yyyy")));
        });
    FillLists();
}

void TfrmDetailedOutputOptions2::done(int aResult)
{
    // Starts as true so that a failing Close does not also bring the warning about an empty
    // selection. The warning only informs; the dialog closes in either case.
    bool anySelected = true;
    GuardedStep([&] { anySelected = FChoice.Close(); });
    if (!anySelected)
        UserInteraction().Warning(QStringLiteral("You have not selected any variable !"));
    QDialog::done(aResult);
}
