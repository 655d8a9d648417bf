/*
 * Lays out a frameless start window with the title over the rights notice and centres it on the
 * primary screen.
 */
#include "SplashWindow.h"

#include "AboutForm.h"
#include "MainWindowState.h"
#include "VersionInfo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget *aParent) : QWidget(aParent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *title = new QLabel(TitleLine(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    title->setFont(font);
    auto *notice = new QLabel(RightsNotice(), this);
    notice->setObjectName(QStringLiteral("lblRights"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addWidget(notice, 0, Qt::AlignCenter);
    setStyleSheet(QStringLiteral("TfrmSplash { background: #f4f8ee; border: 1px solid #5a7d2a; }"));
    adjustSize();
    // adjustSize() has to come first, since rect() must already have the final size: a screen
    // centre at x 960 and a window centre at 200 put the left edge at 760. Without a primary
    // screen the window is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TfrmSplash::TitleLine()
{
    return QStringLiteral("%1 %2").arg(ApplicationTitle, UserInterfaceVersionText());
}
