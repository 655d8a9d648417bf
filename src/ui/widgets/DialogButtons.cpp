/*
 * Builds the button boxes the dialogs share and connects their roles to accept and reject. The
 * dialog is the parent of the box and so deletes it; the caller has to put the returned box into
 * its layout.
 */
#include "DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox *OKCancelButtons(QDialog &aDialog)
{
    auto *buttons = new QDialogButtonBox(&aDialog);
    QPushButton *btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // The object names are set by hand because buttons added by text and role get none from Qt.
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &aDialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &aDialog, &QDialog::reject);
    return buttons;
}

QDialogButtonBox *CloseButton(QDialog &aDialog)
{
    auto *buttons = new QDialogButtonBox(&aDialog);
    // The accept role makes this button end the dialog with Accepted, while Escape still rejects
    // it.
    QPushButton *btnClose = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::AcceptRole);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &aDialog, &QDialog::accept);
    return buttons;
}

QDialogButtonBox *OKHelpButtons(QDialog &aDialog)
{
    auto *buttons = new QDialogButtonBox(&aDialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
    QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    // Nothing is connected to the box's help signal, so the button stays disabled.
    help->setEnabled(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &aDialog, &QDialog::accept);
    return buttons;
}
