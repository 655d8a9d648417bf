/*
 * Edits the graph templates of one dataset, which FEditing provides. FModel shows its rows in the
 * grid and FAxisBinder ties the axis numbers to it, while code, name, use boxes and free text are
 * written through FEditing.SetText. ShowCurrent copies the current row back into those last
 * controls, with FShowing set so that their signals do not write it again. showEvent opens the
 * dataset and done closes it.
 */
#include "GraphTemplatesForm.h"

#include "DBFieldBinder.h"
#include "DatasetTableModel.h"
#include "GuardedStep.h"
#include "MainWindowState.h"
#include "TableDataset.h"
#include "TemplateGrid.h"
#include "UserInteraction.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmGraphTemplates::TfrmGraphTemplates(TdmVados &aDM, QWidget *aParent) : QDialog(aParent), FEditing(aDM)
{
    setObjectName(QStringLiteral("frmGraphTemplates"));
    setWindowTitle(QStringLiteral("%1 - Graph Templates").arg(ApplicationTitle));
    setModal(true);
    TTableDataset &templates = FEditing.Templates();

    FModel = new TDatasetTableModel(templates, this);
    FModel->SetColumns({QStringLiteral("GRAPHTEMPLATECODE"), QStringLiteral("NAME")},
                       {QStringLiteral("GraphTemplateCode"), QStringLiteral("Name")});
    FGrid = NewTemplateGrid(FModel, QStringLiteral("grdTemplates"));
    auto *navigator = new QHBoxLayout;
    // Delete and Post go through FEditing; the other actions work on the dataset directly.
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"First", [&templates] { templates.First(); }},
        {"Last", [&templates] { templates.Last(); }},
        {"Insert", [&templates] { templates.Insert(); }},
        {"Delete", [this] { FEditing.Delete(); }},
        {"Post", [this] { FEditing.Post(); }},
        {"Cancel", [&templates] { templates.Cancel(); }}};
    for (const auto &[caption, action] : actions) {
        auto *button = new QPushButton(QLatin1String(caption));
        button->setObjectName(QStringLiteral("nav") + QLatin1String(caption));
        // The action is copied into the slot because the array ends with the constructor.
        // ShowCurrent runs even after a failed action, so the fields match the row that is then
        // current.
        connect(button, &QPushButton::clicked, this, [this, action = action] {
            GuardedStep(action);
            ShowCurrent();
        });
        navigator->addWidget(button);
    }
    auto *browse = new QGroupBox(QStringLiteral(" Browse Graph Templates "));
    auto *browseLayout = new QVBoxLayout(browse);
    browseLayout->addWidget(FGrid);
    browseLayout->addLayout(navigator);

    FAxisBinder = new TDBFieldBinder(templates, this);
    auto *edit = new QGroupBox(QStringLiteral(" Edit Graph Template "));
    auto *editLayout = new QVBoxLayout(edit);
    auto *names = new QFormLayout;
    names->addRow(QStringLiteral("Template code:"), AddEdit("GRAPHTEMPLATECODE", "edtCode"));
    names->addRow(QStringLiteral("Template name:"), AddEdit("NAME", "edtName"));
    editLayout->addLayout(names);
    // Builds the controls of one axis. aColumns must hold four columns in the order of the labels:
    // start, end, major, minor. The names follow from the arguments, such as chkXUse and edtXMIN.
    auto axis = [this](const char *aTitle, const char *aUse, const char *aPrefix,
                       const QStringList &aColumns) {
        auto *group = new QGroupBox(QLatin1String(aTitle));
        auto *form = new QFormLayout(group);
        form->addRow(QStringLiteral("Use axis:"),
                     AddUse(QLatin1String(aUse), QStringLiteral("chk%1Use").arg(QLatin1String(aPrefix))));
        const char *labels[] = {"Starts at:", "Ends at:", "Major divisions:", "Minor divisions:"};
        for (int i = 0; i < 4; ++i) {
            // Numbers by the rule of every bound field: "-" or "0." may be typed on the way, and a text
            // that does not read is refused only where the field is left.
            auto *edit = new QLineEdit;
            edit->setObjectName("edt" + aColumns[i]);
            FAxisBinder->BindEdit(edit, aColumns[i]);
            form->addRow(QLatin1String(labels[i]), edit);
        }
        return group;
    };
    auto *axes = new QHBoxLayout;
    axes->addWidget(axis(" Time Axis settings ", "XUSE", "X", {"XMIN", "XMAX", "XMAJORDIV", "XMINORDIV"}));
    axes->addWidget(axis(" Y-Axis settings ", "YUSE", "Y", {"Y1MIN", "Y1MAX", "Y1MAJORDIV", "Y1MINORDIV"}));
    editLayout->addLayout(axes);
    editLayout->addWidget(
        new QLabel(QStringLiteral("Commands to be inserted in the graph program's command file:")));
    FFreeText = new QPlainTextEdit;
    FFreeText->setObjectName(QStringLiteral("memFreeText"));
    // textChanged fires for setPlainText too, so without the FShowing test merely showing a row
    // would write to it.
    connect(FFreeText, &QPlainTextEdit::textChanged, this, [this] {
        if (!FShowing)
            GuardedStep([this] { FEditing.SetText(QStringLiteral("FREETEXT"), FFreeText->toPlainText()); });
    });
    editLayout->addWidget(FFreeText);

    auto *box = new QDialogButtonBox;
    QPushButton *close = box->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole)
        ->setEnabled(false); // help context 915

    auto *top = new QHBoxLayout;
    top->addWidget(browse, 1);
    top->addWidget(edit, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);
    // Covers moves of the current row that do not come from the buttons, such as a click in the
    // grid.
    connect(&templates, &TTableDataset::currentChanged, this, [this] { ShowCurrent(); });
    resize(900, 550);
}

// textEdited fires only for the user's typing and not for setText, so this slot needs no FShowing
// test. Entering the edit in FEdits is what makes ShowCurrent fill it.
QLineEdit *TfrmGraphTemplates::AddEdit(const QString &aColumn, const QString &aName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(aName);
    const bool ascii = aColumn == QLatin1String("GRAPHTEMPLATECODE") || aColumn == QLatin1String("NAME");
    connect(edit, &QLineEdit::textEdited, this,
            [this, aColumn, edit, ascii] { Edited(aColumn, edit, ascii); });
    FEdits << std::pair{aColumn, edit};
    return edit;
}

// toggled also fires for setChecked, hence the FShowing test. The column stores the words Yes and
// No, which ShowCurrent reads back through IsYes.
QCheckBox *TfrmGraphTemplates::AddUse(const QString &aColumn, const QString &aName)
{
    auto *box = new QCheckBox;
    box->setObjectName(aName);
    connect(box, &QCheckBox::toggled, this, [this, aColumn](bool aOn) {
        if (!FShowing)
            GuardedStep(
                [&] { FEditing.SetText(aColumn, aOn ? QStringLiteral("Yes") : QStringLiteral("No")); });
    });
    FUses << std::pair{aColumn, box};
    return box;
}

// Characters above code 127 are removed at once, the caret moved back by one.
void TfrmGraphTemplates::Edited(const QString &aColumn, QLineEdit *aEdit, bool aAsciiOnly)
{
    if (aAsciiOnly) {
        const TAsciiEdit ascii = AsciiOnly(aEdit->text(), aEdit->cursorPosition());
        // setText moves the caret to the end, so it is called only when something was removed, and
        // the caret is then placed explicitly. For "aéb" with the caret after é, the text becomes
        // "ab" with the caret at 1.
        if (ascii.Text != aEdit->text()) {
            aEdit->setText(ascii.Text);
            aEdit->setCursorPosition(ascii.Caret);
        }
    }
    // Each keystroke reaches the dataset, so no separate step is needed to take over the field
    // when it is left.
    GuardedStep([&] { FEditing.SetText(aColumn, aEdit->text()); });
}

// Fills the fields that FAxisBinder does not handle. Without an open dataset or a row, they show
// empty texts and the defaults of TXYGraphTemplate.
void TfrmGraphTemplates::ShowCurrent()
{
    FShowing = true;
    const TTableDataset &templates = FEditing.Templates();
    const bool row = templates.Active() && !templates.IsEmpty();
    const TXYGraphTemplate current = row ? GraphTemplateOf(templates) : TXYGraphTemplate{};
    const QMap<QString, QString> texts = {
        {"GRAPHTEMPLATECODE", row ? templates.AsString(QStringLiteral("GRAPHTEMPLATECODE")) : QString()},
        {"NAME", row ? templates.AsString(QStringLiteral("NAME")) : QString()}};
    // Equal texts are left alone, because setText would move the caret to the end while the user
    // is typing in the middle.
    for (const auto &[column, edit] : FEdits)
        if (edit->text() != texts.value(column))
            edit->setText(texts.value(column));
    // A column other than XUSE takes the Y value, so a third use box would need a case of its own.
    for (const auto &[column, box] : FUses)
        box->setChecked(IsYes(column == QLatin1String("XUSE") ? current.XUse : current.YUse));
    // The stored text is compared in the form made for the memo, the same form that is set.
    // Setting it needlessly would send the caret back to the start.
    if (FreeTextForMemo(current.FreeText) != FFreeText->toPlainText())
        FFreeText->setPlainText(FreeTextForMemo(current.FreeText));
    FShowing = false;
}

void TfrmGraphTemplates::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // If opening fails, ShowCurrent still runs and finds no active dataset, which leaves the
    // fields blank.
    GuardedStep([this] { FEditing.Open(); });
    ShowCurrent();
}

// The dataset is closed before the dialog ends, and a failure there does not keep the dialog open.
void TfrmGraphTemplates::done(int aResult)
{
    GuardedStep([this] { FEditing.Close(); });
    QDialog::done(aResult);
}
