/*
 * Asks the user how to go on without a usable database and turns the answer into a TDBPathOption.
 * TQtDBPathChoice::Choose() creates the dialog, passes the request's texts and template flag, runs
 * it modally and translates the chosen button id. The button group holds the choice, and the OK
 * button is derived from it after each change.
 */
#include "DBPathProviderForm.h"

#include "MessageDisplayText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDBPathProvider::TfrmDBPathProvider(QWidget *aParent)
    : QDialog(aParent), FMemo(new QPlainTextEdit(this)),
      FOptions(new QGroupBox(QStringLiteral(" Choose an option "), this)),
      FCreate(new QRadioButton(FOptions)), FBrowse(new QRadioButton(FOptions)),
      FGroup(new QButtonGroup(this)),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("frmDBPathProvider"));
    FMemo->setObjectName(QStringLiteral("memMessage"));
    FMemo->setReadOnly(true);
    FOptions->setObjectName(QStringLiteral("rgOptions"));
    FCreate->setObjectName(QStringLiteral("rbCreateNew"));
    FBrowse->setObjectName(QStringLiteral("rbBrowse"));
    FButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    FButtons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // These ids are the values of ItemIndex() and the cases in Choose(), so the three places must
    // agree.
    FGroup->addButton(FCreate, 0);
    FGroup->addButton(FBrowse, 1);

    auto *options = new QVBoxLayout(FOptions);
    options->addWidget(FCreate);
    options->addWidget(FBrowse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addWidget(FOptions);
    layout->addWidget(FButtons);
    resize(480, 300);

    connect(FGroup, &QButtonGroup::idToggled, this, [this] { UpdateOKButton(); });
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No button is checked yet and no signal has been sent, so this first call is what disables
    // OK.
    UpdateOKButton();
}

void TfrmDBPathProvider::SetMessage(const QString &aMessage)
{
    FMemo->setPlainText(MessageDisplayText(aMessage));
}

int TfrmDBPathProvider::ItemIndex() const
{
    return FGroup->checkedId();
}

// An index without a button, such as -1, clears the choice: button(-1) is nullptr, so the checked
// button, if there is one, is released.
void TfrmDBPathProvider::SetItemIndex(int aIndex)
{
    if (QAbstractButton *button = FGroup->button(aIndex)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = FGroup->checkedButton()) {
        // An exclusive group refuses to uncheck its last button.
        FGroup->setExclusive(false);
        checked->setChecked(false);
        // Exclusive mode must come back, or both options could be checked at once.
        FGroup->setExclusive(true);
    }
    UpdateOKButton();
}

// The texts are set here because the template flag arrives after construction. Each showing also
// goes back to option 0, so an index set before the dialog is shown does not last.
void TfrmDBPathProvider::showEvent(QShowEvent *aEvent)
{
    FCreate->setText(DBPathOptionCreateText(FNewFileFromTemplate));
    FBrowse->setText(DBPathOptionBrowseText());
    SetItemIndex(0);
    QDialog::showEvent(aEvent);
}

void TfrmDBPathProvider::UpdateOKButton()
{
    FButtons->button(QDialogButtonBox::Ok)->setEnabled(FGroup->checkedId() != -1);
}

TDBPathOption TQtDBPathChoice::Choose(const TDBPathChoiceRequest &aRequest)
{
    // The dialog lives on the stack, so its choice has to be read before this function returns.
    TfrmDBPathProvider form(QApplication::activeWindow());
    form.setWindowTitle(aRequest.Caption);
    form.SetMessage(aRequest.Message);
    form.SetNewFileFromTemplate(aRequest.NewFileFromTemplate);
    if (form.exec() != QDialog::Accepted)
        return TDBPathOption::poCancel;
    switch (form.ItemIndex()) {
    case 0:
        return TDBPathOption::poCreateNew;
    case 1:
        return TDBPathOption::poBrowse;
    // Reached with -1, when no option is checked. It counts as cancelling, so no database is
    // created by default.
    default:
        return TDBPathOption::poCancel;
    }
}
