/*
 * Runs the dialog that defines an ensemble of runs and has it created from one base run. The
 * grid's rows are the only store of the distributions: RowAttribute turns a row into a definition
 * text and parses it, for the density chart of the current row while editing and for every row
 * when Create gathers the request. A definition that does not parse shows as the chart's title
 * during editing and in the status line on Create. The dialog closes as accepted only after
 * CreateEnsemble has returned.
 */
#include "EnsembleForm.h"

#include "DistributionText.h"
#include "EnsembleCreation.h"
#include "EnsembleErrors.h"
#include "KEMOAttributeCatalogue.h"
#include "RunOverrideScope.h"
#include "UserInteraction.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace
{

// The values index the grid's columns directly, so their order must match the header labels and
// the column count of 6 set in the constructor.
enum TColumn { colSubstance, colAttribute, colKind, colFields, colLower, colUpper };

// Each kind with the fields it takes and example values to start from.
const QList<QPair<QString, QString>> &Kinds()
{
    // The first text is both the entry in the distribution box and the word before the bracket in
    // the text RowAttribute has parsed, so a name changed here also changes what the parser gets.
    static const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("lognormal"), QStringLiteral("median=30,gsd=1.6")},
        {QStringLiteral("normal"), QStringLiteral("mean=30,sd=5")},
        {QStringLiteral("uniform"), QStringLiteral("min=10,max=50")},
        {QStringLiteral("loguniform"), QStringLiteral("min=10,max=100")},
        {QStringLiteral("triangular"), QStringLiteral("min=10,mode=30,max=90")},
    };
    return kinds;
}

// The box is made without a parent, so the caller must give it one, as setCellWidget does for the
// grid's cells. It is not editable: when aCurrent is not among the items, the first item stays
// selected.
QComboBox *NewCombo(const QStringList &aItems, const QString &aCurrent)
{
    auto *combo = new QComboBox;
    combo->addItems(aItems);
    combo->setCurrentText(aCurrent);
    return combo;
}

// Reads a cell whichever way it is filled: substance, attribute and distribution are combo boxes,
// the other columns plain items. A cell with neither reads as empty text, which RowAttribute takes
// as "no bound" in the lower and upper columns.
QString CellText(const QTableWidget *aGrid, int aRow, int aColumn)
{
    if (auto *combo = qobject_cast<QComboBox *>(aGrid->cellWidget(aRow, aColumn)))
        return combo->currentText();
    const QTableWidgetItem *item = aGrid->item(aRow, aColumn);
    return item ? item->text().trimmed() : QString();
}

} // namespace

TfrmEnsemble::TfrmEnsemble(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FKEMO(aKEMO), FBaseRunID(aBaseRunID)
{
    setObjectName(QStringLiteral("frmEnsemble"));
    setWindowTitle(QStringLiteral("Ensemble of run %1").arg(aBaseRunID));
    const TRunOverrideScope scope = TRunOverrideScope::OfRun(aDM, aKEMO, aBaseRunID);
    // The first part of each pair asks the scope for the attributes, the second is the text shown
    // in the grid. FAttributesRead is keyed by that shown text, so that it can be looked up with
    // an entry of FCompounds.
    for (const auto &compound : scope.Compounds()) {
        FCompounds << compound.second;
        FAttributesRead.insert(compound.second, scope.AttributesRead(compound.first));
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Each member is a copy of run %1 with values drawn from these distributions "
                       "(lower and upper truncate them).")
            .arg(aBaseRunID),
        this));
    auto *top = new QHBoxLayout;
    grdAttributes = new QTableWidget(0, 6, this);
    grdAttributes->setObjectName(QStringLiteral("grdAttributes"));
    grdAttributes->setHorizontalHeaderLabels({QStringLiteral("Substance"), QStringLiteral("Attribute"),
                                              QStringLiteral("Distribution"), QStringLiteral("Parameters"),
                                              QStringLiteral("Lower"), QStringLiteral("Upper")});
    grdAttributes->horizontalHeader()->setSectionResizeMode(colFields, QHeaderView::Stretch);
    grdAttributes->horizontalHeader()->setMinimumSectionSize(60);
    grdAttributes->setColumnWidth(colSubstance, 120);
    grdAttributes->setColumnWidth(colAttribute, 120);
    grdAttributes->setColumnWidth(colKind, 110);
    grdAttributes->setColumnWidth(colLower, 60);
    grdAttributes->setColumnWidth(colUpper, 60);
    grdAttributes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAttributes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAttributes->setMinimumWidth(620);
    top->addWidget(grdAttributes, 3);
    chtDensity = new QChartView(this);
    chtDensity->setObjectName(QStringLiteral("chtDensity"));
    chtDensity->setMinimumSize(300, 220);
    chtDensity->setRenderHint(QPainter::Antialiasing);
    top->addWidget(chtDensity, 2);
    layout->addLayout(top, 1);

    auto *rowButtons = new QHBoxLayout;
    btnAddAttribute = new QPushButton(QStringLiteral("Add attribute"), this);
    btnAddAttribute->setObjectName(QStringLiteral("btnAddAttribute"));
    btnRemoveAttribute = new QPushButton(QStringLiteral("Remove attribute"), this);
    btnRemoveAttribute->setObjectName(QStringLiteral("btnRemoveAttribute"));
    rowButtons->addWidget(btnAddAttribute);
    rowButtons->addWidget(btnRemoveAttribute);
    rowButtons->addStretch();
    layout->addLayout(rowButtons);

    auto *form = new QFormLayout;
    spnMembers = new QSpinBox(this);
    spnMembers->setObjectName(QStringLiteral("spnMembers"));
    spnMembers->setRange(1, 100000);
    spnMembers->setValue(100);
    edtSeed = new QLineEdit(QStringLiteral("1"), this);
    edtSeed->setObjectName(QStringLiteral("edtSeed"));
    // Create tells the methods apart by index, not by text: entry 0 is the Latin hypercube and the
    // other simple random sampling. Keep this order when changing the entries.
    cbxMethod = NewCombo({QStringLiteral("Latin hypercube"), QStringLiteral("Simple random")},
                         QStringLiteral("Latin hypercube"));
    cbxMethod->setParent(this);
    cbxMethod->setObjectName(QStringLiteral("cbxMethod"));
    memCorrelations = new QPlainTextEdit(this);
    memCorrelations->setObjectName(QStringLiteral("memCorrelations"));
    memCorrelations->setPlaceholderText(
        QStringLiteral("DEMOXAL.DT50Ref,DEMOXAL.KomEqlAcid=-0.4 (one a line)"));
    memCorrelations->setMaximumHeight(70);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setPlaceholderText(QStringLiteral("Ensemble of run %1").arg(aBaseRunID));
    form->addRow(QStringLiteral("Members:"), spnMembers);
    form->addRow(QStringLiteral("Seed:"), edtSeed);
    form->addRow(QStringLiteral("Sampling:"), cbxMethod);
    form->addRow(QStringLiteral("Rank correlations:"), memCorrelations);
    form->addRow(QStringLiteral("Project name:"), edtName);
    layout->addLayout(form);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumHeight(48);
    lblStatus->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(lblStatus);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The box's accepted signal is left unconnected. The button's click goes to
    // TfrmEnsemble::Create, which accepts the dialog itself, so a refused definition leaves the
    // window open with its input intact.
    btnCreate = buttons->addButton(QStringLiteral("Create"), QDialogButtonBox::AcceptRole);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnCreate->setDefault(true);
    layout->addWidget(buttons);

    connect(btnAddAttribute, &QPushButton::clicked, this, [this] {
        AddAttributeRow(FCompounds.value(0), NextUnvariedAttribute(), QStringLiteral("lognormal"));
    });
    // Without a current row the index is -1 and removeRow does nothing. The chart is redrawn
    // afterwards for whichever row is current now, or left empty when none remains.
    connect(btnRemoveAttribute, &QPushButton::clicked, this, [this] {
        grdAttributes->removeRow(grdAttributes->currentRow());
        ShowDensity();
    });
    connect(grdAttributes, &QTableWidget::currentCellChanged, this, [this] { ShowDensity(); });
    connect(grdAttributes, &QTableWidget::itemChanged, this, [this] { ShowDensity(); });
    connect(btnCreate, &QPushButton::clicked, this, &TfrmEnsemble::Create);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The chart view must exist by now, because AddAttributeRow ends in ShowDensity, which
    // replaces the view's chart.
    AddAttributeRow(FCompounds.value(0), QStringLiteral("DT50Ref"), QStringLiteral("lognormal"));
    resize(1000, 600);
}

// Proposes the attribute for a new row, looking only at the first compound. Candidates are the
// listed names that the kernel reads, in list order, then its other attributes. With DT50Ref
// already in a row and KomEql read but not yet varied, the result is KomEql.
QString TfrmEnsemble::NextUnvariedAttribute() const
{
    // The properties whose uncertainty matters most for leaching first, then the rest the kernel reads.
    static const QStringList Uncertain = {QStringLiteral("DT50Ref"),    QStringLiteral("KomEql"),
                                          QStringLiteral("KomEqlAcid"), QStringLiteral("KsorEql"),
                                          QStringLiteral("ExpFre"),     QStringLiteral("FacSorNeqEql"),
                                          QStringLiteral("CofDesRat"),  QStringLiteral("FacUpt")};
    const QString parent = FCompounds.value(0);
    // A compound without an entry gives an empty list; then there are no candidates and the result
    // is an empty string.
    const QStringList read = FAttributesRead.value(parent);
    QStringList candidates;
    for (const QString &attribute : Uncertain)
        if (read.contains(attribute))
            candidates << attribute;
    for (const QString &attribute : read)
        if (!candidates.contains(attribute))
            candidates << attribute;
    for (const QString &attribute : candidates) {
        // Substance and attribute must both match, so the same attribute varied for another
        // substance does not count as taken.
        bool varied = false;
        for (int row = 0; row < grdAttributes->rowCount() && !varied; ++row)
            varied = CellText(grdAttributes, row, colSubstance) == parent &&
                     CellText(grdAttributes, row, colAttribute) == attribute;
        if (!varied)
            return attribute;
    }
    // Every candidate already has a row: the first one is proposed again, and the user has to pick
    // another.
    return candidates.value(0);
}

// Appends a row and makes it current. aKind must be one of the names in Kinds(), since only a
// match gives the row its parameters item, which the handler for a changed kind uses without a
// check.
void TfrmEnsemble::AddAttributeRow(const QString &aSubstance, const QString &aAttribute, const QString &aKind)
{
    const int row = grdAttributes->rowCount();
    grdAttributes->insertRow(row);
    grdAttributes->setCellWidget(row, colSubstance, NewCombo(FCompounds, aSubstance));
    // The box offers every overridable attribute, not just those read for the chosen substance.
    grdAttributes->setCellWidget(row, colAttribute, NewCombo(KEMOOverridableAttributes(), aAttribute));
    QStringList kinds;
    for (const auto &kind : Kinds())
        kinds << kind.first;
    auto *kind = NewCombo(kinds, aKind);
    grdAttributes->setCellWidget(row, colKind, kind);
    for (const auto &[name, fields] : Kinds())
        if (name == aKind)
            grdAttributes->setItem(row, colFields, new QTableWidgetItem(fields));
    grdAttributes->setItem(row, colLower, new QTableWidgetItem);
    grdAttributes->setItem(row, colUpper, new QTableWidgetItem);
    // A new kind starts from its own example fields.
    connect(kind, &QComboBox::currentTextChanged, this, [this, kind](const QString &aName) {
        // The row is found by its combo box, not by a captured number: removing a row above shifts
        // the numbers, and a stored one would then point at the wrong row. Setting the parameters
        // text raises itemChanged, which redraws the chart.
        for (int r = 0; r < grdAttributes->rowCount(); ++r)
            if (grdAttributes->cellWidget(r, colKind) == kind)
                for (const auto &[name, fields] : Kinds())
                    if (name == aName)
                        grdAttributes->item(r, colFields)->setText(fields);
    });
    grdAttributes->setCurrentCell(row, colFields);
    ShowDensity();
}

// Composes the row as one definition text. Parameters "median=30,gsd=1.6" with lower "10" and an
// empty upper become "DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6,lower=10)". Both callers catch
// EEnsembleDefinitionError.
TVariedAttribute TfrmEnsemble::RowAttribute(int aRow) const
{
    QString fields = CellText(grdAttributes, aRow, colFields);
    for (const auto &[key, column] : {qMakePair(QStringLiteral("lower"), int(colLower)),
                                      qMakePair(QStringLiteral("upper"), int(colUpper))})
        if (const QString bound = CellText(grdAttributes, aRow, column); !bound.isEmpty())
            fields += QStringLiteral(",%1=%2").arg(key, bound);
    // All four texts go in through a single arg call, so a "%1" typed into a cell is not taken for
    // a place marker.
    return ParseVariedAttribute(QStringLiteral("%1.%2=%3(%4)")
                                    .arg(CellText(grdAttributes, aRow, colSubstance),
                                         CellText(grdAttributes, aRow, colAttribute),
                                         CellText(grdAttributes, aRow, colKind), fields));
}

void TfrmEnsemble::ShowDensity()
{
    // A fresh chart is built on each call, so no series, axis or title of the previous row can
    // linger.
    auto *chart = new QChart;
    chart->legend()->hide();
    const int row = grdAttributes->currentRow();
    if (row >= 0) {
        try {
            const TVariedAttribute attribute = RowAttribute(row);
            const TDistribution &d = attribute.Distribution;
            auto *series = new QLineSeries;
            // The axis runs between the 0.1 % and 99.9 % quantiles, which keeps it finite for
            // distributions with endless tails.
            const double from = d.Quantile(0.001), to = d.Quantile(0.999);
            constexpr int points = 120;
            // Both ends are included, giving 121 points. From 10 to 70 the step is 0.5, and i =
            // 120 lands on 70.
            for (int i = 0; i <= points; ++i) {
                const double x = from + (to - from) * i / points;
                series->append(x, d.Density(x));
            }
            chart->addSeries(series);
            chart->createDefaultAxes();
            chart->setTitle(QStringLiteral("Density of %1").arg(attribute.Name()));
        } catch (const EEnsembleDefinitionError &fault) {
            // A half-typed row is normal while editing, so the fault goes into the title, cut to
            // 80 characters, rather than into a message box.
            chart->setTitle(fault.message().left(80));
        }
    }
    // setChart hands the previous chart back to the caller. It is deleted only after the swap,
    // while the view no longer uses it.
    QChart *old = chtDensity->chart();
    chtDensity->setChart(chart);
    delete old;
}

void TfrmEnsemble::Create()
{
    lblStatus->clear();
    TEnsembleRequest request;
    request.BaseRunID = FBaseRunID;
    request.Name = edtName->text().trimmed();
    request.Plan.Members = spnMembers->value();
    request.Plan.Method = cbxMethod->currentIndex() == 0 ? smLatinHypercube : smSimpleRandom;
    bool seedRead = false;
    // Empty text, a sign of minus, a fraction or a number beyond 64 bits fails to convert, and
    // nothing is created.
    request.Plan.Seed = edtSeed->text().trimmed().toULongLong(&seedRead);
    if (!seedRead) {
        lblStatus->setText(QStringLiteral("The seed must be a whole number of 0 or more."));
        return;
    }
    try {
        // Every row is parsed before CreateEnsemble is called, so one bad row or correlation line
        // stops the whole request.
        for (int row = 0; row < grdAttributes->rowCount(); ++row)
            request.Plan.Attributes.push_back(RowAttribute(row));
        for (const QString &line :
             memCorrelations->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                request.Plan.Correlations.push_back(ParseRankCorrelation(line));
        TBusyCursor busy;
        const TStoredEnsemble made = CreateEnsemble(FDM, FKEMO, request);
        FEnsembleID = made.EnsembleID;
        UserInteraction().Information(QStringLiteral("Created ensemble %1 with %2 runs in project %3")
                                          .arg(made.EnsembleID)
                                          .arg(made.MemberRunIDs.size())
                                          .arg(made.ProjectID));
    } catch (const EEnsembleDefinitionError &fault) {
        // The added sentence is a promise to the user: CreateEnsemble may raise this error only
        // while nothing has been stored.
        lblStatus->setText(fault.message() + QStringLiteral("\nNothing was written."));
        return;
    }
    accept();
}

bool ShowEnsembleDialog(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent)
{
    TfrmEnsemble form(aDM, aKEMO, aBaseRunID, aParent);
    // True only when an ensemble was created; cancelling or closing the window gives false.
    return form.exec() == QDialog::Accepted;
}
