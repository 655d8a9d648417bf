#include "AboutForm.h"

#include "MainWindowState.h"
#include "VersionInfo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

QString RightsNotice()
{
    return QStringLiteral("Copyright (c) the TRAXOVADOS developers. All rights reserved.");
}

TfrmAbout::TfrmAbout(TDACDatabase *aDB, QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("%1 - About").arg(ApplicationTitle));
    const QString program = TVersionInfo::Created()
                                ? ProgramVersionWithDateText(ApplicationTitle)
                                : QStringLiteral("%1 %2").arg(ApplicationTitle, UserInterfaceVersionText());
    FText = QStringList{program,
                        QStringLiteral("Database version: %1")
                            .arg(VersionWithInternalVersionText(DatabaseVersionText(aDB))),
                        RightsNotice()}
                .join(QLatin1Char('\n'));
    auto *label = new QLabel(FText, this);
    label->setObjectName(QStringLiteral("lblAbout"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(buttons);
}

QString TfrmAbout::Text() const
{
    return FText;
}
