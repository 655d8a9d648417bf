/*
 * Builds the library's editing window and moves one substance at a time from the store into the
 * widgets and back. showSubstance loads FCurrent and the form, readForm turns the form into a
 * checked substance with its relations, and save stores both and rebuilds the list. Two flags tie
 * the slots together: FLoading mutes change signals while code fills the widgets, and FDirty
 * records that the user has something to lose. Selecting, New, Copy and closing first go through
 * confirmLeavingChanges; save and onDelete clear FDirty before fillList so that the question does
 * not come up again.
 */
#include "KemoEditor.h"
#include "KemoAttributeForm.h"
#include "KemoError.h"
#include "KemoLibrary.h"
#include "KemoListText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kemo
{

namespace
{

// Column positions in tblMetabolites, in the order of its header labels; addRelationRow fills the
// cells by them and readForm reads them back.
enum TRelationColumn { ColMetabolite, ColCompartment, ColFraction };

// Push buttons inside a QDialog are auto-default, so Enter in a line edit would press one of them.
// Switching that off keeps Enter in the code or name field from starting New or Delete.
QPushButton *button(const QString &aName, const QString &aCaption, QWidget *aParent)
{
    auto *result = new QPushButton(aCaption, aParent);
    result->setObjectName(aName);
    result->setAutoDefault(false);
    return result;
}

} // namespace

// Creates and connects the widgets before filling the list, because fillList ends by showing the
// selected substance in them. aStore is kept by reference and must outlive the dialog. An
// aCurrentGuid that is blank or not in the list selects the first row.
TKemoEditorDialog::TKemoEditorDialog(TKemoStore &aStore, const QString &aCurrentGuid, bool aCloseConfirmation,
                                     QWidget *aParent)
    : QDialog(aParent), FStore(aStore), FCloseConfirmation(aCloseConfirmation)
{
    setObjectName(QStringLiteral("frmKemoEditor"));
    setWindowTitle(QStringLiteral("KEMO substance library"));
    resize(1000, 700);

    lstSubstances = new QListWidget(this);
    lstSubstances->setObjectName(QStringLiteral("lstSubstances"));
    btnNew = button(QStringLiteral("btnNew"), QStringLiteral("New"), this);
    btnCopy = button(QStringLiteral("btnCopy"), QStringLiteral("Copy"), this);
    btnDelete = button(QStringLiteral("btnDelete"), QStringLiteral("Delete"), this);
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(lstSubstances);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(btnNew);
    listButtons->addWidget(btnCopy);
    listButtons->addWidget(btnDelete);
    leftLayout->addLayout(listButtons);

    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    // Limits the length only; readForm still puts the trimmed text through codeProblem.
    edtCode->setMaxLength(MaxSubstanceCodeLength);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    FForm = new TKemoAttributeForm(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(FForm);
    scroll->setWidgetResizable(true);

    tblMetabolites = new QTableWidget(0, 3, this);
    tblMetabolites->setObjectName(QStringLiteral("tblMetabolites"));
    tblMetabolites->setHorizontalHeaderLabels({QStringLiteral("Metabolite"), QStringLiteral("Compartment"),
                                               QStringLiteral("Formation fraction (mol.mol-1)")});
    tblMetabolites->horizontalHeader()->setStretchLastSection(true);
    tblMetabolites->setColumnWidth(ColMetabolite, 200);
    btnAddMetabolite = button(QStringLiteral("btnAddMetabolite"), QStringLiteral("Add metabolite"), this);
    btnRemoveMetabolite =
        button(QStringLiteral("btnRemoveMetabolite"), QStringLiteral("Remove metabolite"), this);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    auto *identity = new QFormLayout;
    identity->addRow(QStringLiteral("Code"), edtCode);
    identity->addRow(QStringLiteral("Name"), edtName);
    rightLayout->addLayout(identity);
    rightLayout->addWidget(scroll, 3);
    rightLayout->addWidget(new QLabel(QStringLiteral("Metabolites formed from this substance"), this));
    rightLayout->addWidget(tblMetabolites, 1);
    auto *relationButtons = new QHBoxLayout;
    relationButtons->addWidget(btnAddMetabolite);
    relationButtons->addWidget(btnRemoveMetabolite);
    relationButtons->addStretch();
    rightLayout->addLayout(relationButtons);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({320, 680});

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    btnSave = button(QStringLiteral("btnSave"), QStringLiteral("Save"), this);
    btnClose = button(QStringLiteral("btnClose"), QStringLiteral("Close"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(lstSubstances, &QListWidget::currentRowChanged, this, &TKemoEditorDialog::onSelectionChanged);
    connect(btnNew, &QPushButton::clicked, this, &TKemoEditorDialog::onNew);
    connect(btnCopy, &QPushButton::clicked, this, &TKemoEditorDialog::onCopy);
    connect(btnDelete, &QPushButton::clicked, this, &TKemoEditorDialog::onDelete);
    connect(btnSave, &QPushButton::clicked, this, &TKemoEditorDialog::save);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A new row starts without a metabolite, in compartment 1 with fraction 0, and readForm
    // refuses it until a metabolite is chosen. setDirty is called here because addRelationRow
    // mutes the signals of the cells it fills.
    connect(btnAddMetabolite, &QPushButton::clicked, this, [this] {
        addRelationRow(TRelation{FCurrent.guid, QString(), 1, 0});
        setDirty(true);
    });
    connect(btnRemoveMetabolite, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current. Removing a row sends no itemChanged, so the
        // change has to be marked by hand.
        if (tblMetabolites->currentRow() >= 0) {
            tblMetabolites->removeRow(tblMetabolites->currentRow());
            setDirty(true);
        }
    });
    // textEdited fires for typing but not for setText, whereas itemChanged also fires when code
    // fills the table; the FLoading test in setDirty filters those out.
    const auto markDirty = [this] { setDirty(true); };
    connect(edtCode, &QLineEdit::textEdited, this, markDirty);
    connect(edtName, &QLineEdit::textEdited, this, markDirty);
    connect(FForm, &TKemoAttributeForm::edited, this, markDirty);
    connect(tblMetabolites, &QTableWidget::itemChanged, this, markDirty);

    fillList(aCurrentGuid);
    // fillList shows nothing when there are no rows, so an empty library opens with a fresh,
    // unsaved substance.
    if (lstSubstances->count() == 0)
        onNew();
}

// Reads the GUID that fillList keeps in the item's user data, so nothing depends on the caption;
// empty when no row is current.
QString TKemoEditorDialog::selectedGuid() const
{
    const auto *item = lstSubstances->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Rebuilds the list from the store and shows the selected substance. Callers that have just stored
// or deleted must reset FCurrent and FDirty first, or the reload is skipped or the user is asked
// about changes already dealt with.
void TKemoEditorDialog::fillList(const QString &aSelectGuid)
{
    // Clearing the list changes the current row, which would run onSelectionChanged on a
    // half-built list.
    FLoading = true;
    lstSubstances->clear();
    int selectRow = 0;
    for (const QString &guid : FStore.substanceGuids()) {
        const TSubstance subject = FStore.requireSubstance(guid);
        QString caption = QStringLiteral("%1 - %2").arg(subject.code, subject.name);
        if (subject.locked)
            caption += QStringLiteral(" [standard]");
        if (FStore.incomplete(guid))
            caption += QStringLiteral(" [incomplete]");
        auto *item = new QListWidgetItem(caption, lstSubstances);
        item->setData(Qt::UserRole, guid);
        if (guid == aSelectGuid)
            selectRow = lstSubstances->count() - 1;
    }
    FLoading = false;
    if (lstSubstances->count() > 0) {
        lstSubstances->setCurrentRow(selectRow);
        // Called directly as well, since setCurrentRow sends no signal when the row is already
        // current. If the signal did run, the GUID now equals FCurrent.guid and this second call
        // returns at once.
        onSelectionChanged();
    }
}

// Switches the form to the newly selected substance. Selecting the one already shown does nothing,
// which keeps unsaved edits in place.
void TKemoEditorDialog::onSelectionChanged()
{
    if (FLoading)
        return;
    const QString guid = selectedGuid();
    if (guid.isEmpty() || guid == FCurrent.guid)
        return;
    if (!confirmLeavingChanges()) {
        // Stay on the substance being edited.
        FLoading = true;
        // FLoading is set around this loop so that moving the current row back does not enter this
        // slot again and repeat the question.
        for (int row = 0; row < lstSubstances->count(); ++row)
            if (lstSubstances->item(row)->data(Qt::UserRole).toString() == FCurrent.guid)
                lstSubstances->setCurrentRow(row);
        FLoading = false;
        return;
    }
    showSubstance(FStore.requireSubstance(guid), FStore.relationsOf(guid));
}

// Fills every editing widget from the given data, whether stored or just started by New or Copy,
// and sets what may be edited. An empty GUID means not stored yet.
void TKemoEditorDialog::showSubstance(const TSubstance &aSubstance, const QList<TRelation> &aRelations)
{
    FLoading = true;
    // Must precede the relation rows, because addRelationRow leaves FCurrent.guid out of the
    // metabolites it offers.
    FCurrent = aSubstance;
    edtCode->setText(aSubstance.code);
    edtName->setText(aSubstance.name);
    FForm->setValues(aSubstance.values);
    tblMetabolites->setRowCount(0);
    for (const auto &relation : aRelations)
        addRelationRow(relation);
    const bool locked = aSubstance.locked;
    // The line edits become read-only instead of disabled, so their text can still be selected and
    // copied.
    edtCode->setReadOnly(locked);
    edtName->setReadOnly(locked);
    FForm->setReadOnly(locked);
    tblMetabolites->setEnabled(!locked);
    btnAddMetabolite->setEnabled(!locked);
    btnRemoveMetabolite->setEnabled(!locked);
    btnDelete->setEnabled(!locked && !aSubstance.guid.isEmpty());
    FLoading = false;
    // Runs after FLoading is cleared, as setDirty ignores calls before that. A substance without a
    // GUID counts as changed from the start, so Save is enabled and leaving it asks first.
    setDirty(aSubstance.guid.isEmpty());
    // Locked comes before incomplete, so a standard substance with problems shows only the advice
    // to copy it. The final empty text matters to save, which adds its own message only then.
    if (locked)
        setStatus(QStringLiteral(
                      "%1 is a standard substance and cannot be changed; use Copy to make an editable one.")
                      .arg(aSubstance.code),
                  false);
    else if (!aSubstance.guid.isEmpty() && FStore.incomplete(aSubstance.guid))
        setStatus(
            QStringLiteral("Incomplete: %1").arg(FStore.problems(aSubstance.guid).join(QStringLiteral("; "))),
            false);
    else
        setStatus(QString(), false);
}

// Appends one row: a combo box for the metabolite and two text cells. It can run on its own or
// inside showSubstance, so it puts back the FLoading value it found instead of clearing it.
void TKemoEditorDialog::addRelationRow(const TRelation &aRelation)
{
    const bool wasLoading = FLoading;
    FLoading = true;
    const int row = tblMetabolites->rowCount();
    tblMetabolites->insertRow(row);
    auto *metabolite = new QComboBox(tblMetabolites);
    // The blank first entry stands for no choice; its empty GUID is what readForm looks for.
    metabolite->addItem(QString(), QString());
    // A stored substance is not offered as its own metabolite. One without a GUID is not in the
    // list of stored substances, so nothing needs leaving out.
    for (const QString &guid : FStore.substanceGuids())
        if (guid != FCurrent.guid || FCurrent.guid.isEmpty())
            metabolite->addItem(FStore.requireSubstance(guid).code, guid);
    // findData gives -1 for a GUID that is not offered; the row then falls back to the blank entry
    // at index 0.
    metabolite->setCurrentIndex(std::max(0, metabolite->findData(aRelation.metaboliteGuid)));
    // activated fires only when the user picks an entry, not on the setCurrentIndex above.
    connect(metabolite, &QComboBox::activated, this, [this] { setDirty(true); });
    tblMetabolites->setCellWidget(row, ColMetabolite, metabolite);
    tblMetabolites->setItem(row, ColCompartment,
                            new QTableWidgetItem(QString::number(aRelation.compartment)));
    tblMetabolites->setItem(row, ColFraction,
                            new QTableWidgetItem(formatNumber(aRelation.fraction, QStringLiteral("."))));
    FLoading = wasLoading;
}

// Starts an unsaved substance with a free code based on NEW. Nothing reaches the store until save.
void TKemoEditorDialog::onNew()
{
    if (!confirmLeavingChanges())
        return;
    TSubstance fresh;
    fresh.code = uniqueSubstanceCode(FStore, QStringLiteral("NEW"));
    showSubstance(fresh, {});
    lstSubstances->clearSelection();
    edtCode->setFocus();
}

// Builds the copy from the stored substance, not from the form, so edits the user chose to discard
// do not slip into it. A substance that was never stored has no GUID and cannot be copied.
void TKemoEditorDialog::onCopy()
{
    if (FCurrent.guid.isEmpty() || !confirmLeavingChanges())
        return;
    TSubstance copy = FStore.requireSubstance(FCurrent.guid);
    const QString originalCode = copy.code;
    QList<TRelation> relations = FStore.relationsOf(copy.guid);
    // Without a GUID save inserts a new substance instead of updating the original, and clearing
    // locked makes the copy editable.
    copy.guid.clear();
    copy.locked = false;
    copy.code = uniqueSubstanceCode(FStore, copy.code);
    copy.name = QStringLiteral("Copy of %1").arg(copy.name);
    for (auto &relation : relations)
        relation.parentGuid.clear();
    showSubstance(copy, relations);
    lstSubstances->clearSelection();
    // Has to follow showSubstance, which sets the status line itself.
    setStatus(QStringLiteral("Copy of %1: not stored until you save it.").arg(originalCode), false);
}

// Removes the stored substance after a question. When the store refuses, the form and FCurrent
// stay as they were and the reason appears in the status line.
void TKemoEditorDialog::onDelete()
{
    if (FCurrent.guid.isEmpty() || FCurrent.locked)
        return;
    if (QMessageBox::question(this, windowTitle(),
                              QStringLiteral("Delete substance %1 and its metabolite relations?\n"
                                             "Runs that use it will lose their substance.")
                                  .arg(FCurrent.code)) != QMessageBox::Yes)
        return;
    try {
        FStore.deleteSubstance(FCurrent.guid);
    } catch (const TKemoError &error) {
        setStatus(error.message(), true);
        return;
    }
    // The deleted substance must be forgotten before fillList, or its unsaved edits would raise
    // the question whether to save them.
    FCurrent = TSubstance{};
    FDirty = false;
    fillList(QString());
    if (lstSubstances->count() == 0)
        onNew();
}

// Collects the form into aSubstance and aRelations, stopping at the first problem, which goes to
// the status line. The relations carry no parent GUID, because a new substance has none yet; save
// passes it to replaceRelations separately. On false the outputs may be partly filled and must not
// be used.
bool TKemoEditorDialog::readForm(TSubstance &aSubstance, QList<TRelation> &aRelations)
{
    QString problem;
    // Starting from FCurrent carries over what the form does not show, such as the GUID that
    // decides between insert and update.
    aSubstance = FCurrent;
    aSubstance.code = edtCode->text().trimmed();
    aSubstance.name = edtName->text().trimmed();
    if (problem = codeProblem(aSubstance.code); !problem.isEmpty()) {
        setStatus(problem, true);
        edtCode->setFocus();
        return false;
    }
    if (!FForm->values(aSubstance.values, problem)) {
        setStatus(problem, true);
        return false;
    }
    QSet<QString> seen;
    for (int row = 0; row < tblMetabolites->rowCount(); ++row) {
        // Rows are made only by addRelationRow, which sets all three cells, so neither the box nor
        // the items are null.
        const auto *box = qobject_cast<QComboBox *>(tblMetabolites->cellWidget(row, ColMetabolite));
        TRelation relation;
        relation.metaboliteGuid = box->currentData().toString();
        bool compartmentOk = false, fractionOk = false;
        relation.compartment =
            tblMetabolites->item(row, ColCompartment)->text().trimmed().toInt(&compartmentOk);
        relation.fraction = tblMetabolites->item(row, ColFraction)->text().trimmed().toDouble(&fractionOk);
        // A metabolite may appear once per compartment: the same GUID in compartments 1 and 2
        // gives two keys, while a second row for compartment 1 is refused.
        const QString key =
            relation.metaboliteGuid + QLatin1Char('@') + QString::number(relation.compartment);
        if (relation.metaboliteGuid.isEmpty())
            problem = QStringLiteral("Metabolite row %1: choose the metabolite").arg(row + 1);
        else if (!compartmentOk || relation.compartment < 1)
            problem = QStringLiteral("Metabolite row %1: the compartment must be a whole number of 1 or more")
                          .arg(row + 1);
        else if (!fractionOk || relation.fraction < 0 || relation.fraction > 1)
            problem =
                QStringLiteral("Metabolite row %1: the formation fraction must be from 0 to 1").arg(row + 1);
        else if (seen.contains(key))
            problem = QStringLiteral("Metabolite row %1: this metabolite is listed twice for the compartment")
                          .arg(row + 1);
        if (!problem.isEmpty()) {
            setStatus(problem, true);
            tblMetabolites->setCurrentCell(row, ColMetabolite);
            return false;
        }
        seen.insert(key);
        aRelations << relation;
    }
    return true;
}

// Checks and stores the form, then reloads the list. False means nothing was accepted and the user
// should stay on the form; a locked substance has nothing to save and counts as success.
bool TKemoEditorDialog::save()
{
    if (FCurrent.locked)
        return true;
    TSubstance edited;
    QList<TRelation> relations;
    if (!readForm(edited, relations))
        return false;
    try {
        // Substance and relations are written in one inTransaction call. insertSubstance supplies
        // the GUID that replaceRelations needs, and the lambda hands it back so that the list can
        // select the new entry.
        edited.guid = FStore.inTransaction([&] {
            QString guid = edited.guid;
            if (guid.isEmpty())
                guid = FStore.insertSubstance(edited);
            else
                FStore.updateSubstance(edited);
            FStore.replaceRelations(guid, relations);
            return guid;
        });
    } catch (const TKemoError &error) {
        setStatus(error.message(), true);
        return false;
    }
    // With the old GUID still in FCurrent, onSelectionChanged would take the saved substance as
    // already shown and not reload it.
    FCurrent = TSubstance{};
    FDirty = false;
    fillList(edited.guid);
    // showSubstance has just set the status; a note that the substance is still incomplete is
    // worth more than the saved message and stays.
    if (lblStatus->text().isEmpty())
        setStatus(QStringLiteral("%1 saved.").arg(edited.code), false);
    return true;
}

// True means the caller may go on: nothing was changed, the changes were discarded, or they were
// saved. A failed save returns false, so the input is not lost.
bool TKemoEditorDialog::confirmLeavingChanges()
{
    if (!FDirty)
        return true;
    const auto answer = QMessageBox::question(
        this, windowTitle(), QStringLiteral("Save the changes to substance %1?").arg(edtCode->text()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return save();
    FDirty = false;
    return true;
}

// The Close button, Escape and the window's close box all end here, so this one override covers
// every way out; returning without QDialog::done keeps the window open.
void TKemoEditorDialog::done(int aResult)
{
    if (!confirmLeavingChanges())
        return;
    if (FCloseConfirmation &&
        QMessageBox::question(this, windowTitle(), QStringLiteral("Close the substance library?")) !=
            QMessageBox::Yes)
        return;
    QDialog::done(aResult);
}

// Ignored while FLoading is set, so filling the widgets does not count as an edit. Save is enabled
// only while there is something to store.
void TKemoEditorDialog::setDirty(bool aDirty)
{
    if (FLoading)
        return;
    FDirty = aDirty;
    btnSave->setEnabled(aDirty);
}

void TKemoEditorDialog::setStatus(const QString &aText, bool aError)
{
    lblStatus->setText(aText);
    lblStatus->setStyleSheet(aError ? QStringLiteral("color: #b00000") : QString());
}

// Modal and without a parent window, so it can be shown when no editor is open. It needs a running
// QApplication, which the caller has to check.
void showSubstanceProblems(const TSubstance &aSubstance, const QStringList &aProblems)
{
    QMessageBox::warning(nullptr, QStringLiteral("KEMO substance library"),
                         QStringLiteral("Substance %1 cannot be used in a model run yet:\n\n%2")
                             .arg(aSubstance.code, aProblems.join(QLatin1Char('\n'))));
}

} // namespace kemo
