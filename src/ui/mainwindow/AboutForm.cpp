/*
 * Builds the about box and reads its values back. The constructor puts each caption and value into
 * one form layout, and ValueOf() later searches the rows of that same layout, so the texts are
 * held by the widgets alone. The database pointer is used during construction and not kept, which
 * means an open box does not follow a later change of database.
 */
#include "AboutForm.h"

#include "DACDatabase.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "VersionInfo.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace
{

const QString GUIVersionCaption = QStringLiteral("GUI Version:");
const QString DatabaseVersionCaption = QStringLiteral("Database Version:");
const QString DateCaption = QStringLiteral("Date:");

// Who designed each part; the rights notice names the holders.
const QList<QPair<QString, QStringList>> Designers = {
    {QStringLiteral("GUI Designed by:"), {QStringLiteral("The TRAXOVADOS developers")}},
    {QStringLiteral("Kernel Designed by:"), {QStringLiteral("The VADOS kernel developers")}},
    {QStringLiteral("QOLF kernel designed by:"), {QStringLiteral("The QOLF kernel developers")}},
};

QString GUIVersionText()
{
    // Without the version information (a window test) the build numbers are unknown.
    return TVersionInfo::Created() ? ProgramVersionText(ApplicationTitle)
                                   : QStringLiteral("%1 %2").arg(ApplicationTitle, UserInterfaceVersionText());
}

// The internal version is added only for a connected database. With nullptr or a closed database
// the text of DatabaseVersionText() stands alone, so that function has to accept nullptr as well.
QString DatabaseVersionLine(TDACDatabase *aDB)
{
    const QString version = DatabaseVersionText(aDB);
    return aDB && aDB->Connected() ? VersionWithInternalVersionText(version) : version;
}

QWidget *PictureStrip(QWidget *aParent)
{
    auto *strip = new QLabel(aParent);
    // The style sheet below selects the label by this name. Renaming one without the other loses
    // the background.
    strip->setObjectName(QStringLiteral("imgStrip"));
    // The width is the 64 pixel picture plus the 16 pixel margin on both sides: 64 + 2 * 16 = 96.
    strip->setFixedWidth(96);
    strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    strip->setMargin(16);
    const QIcon icon = QApplication::windowIcon();
    // Without a window icon the strip keeps its width and background and just has no picture.
    if (!icon.isNull())
        strip->setPixmap(icon.pixmap(64, 64));
    // The colours of the splash window: a field of young green over the soil it leaches through.
    strip->setStyleSheet(QStringLiteral(
        "QLabel#imgStrip { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8ee, stop:0.55 #9fbf6a, "
        "stop:0.56 #7a5c3a, stop:1 #4a3520); }"));
    return strip;
}

} // namespace

QString RightsNotice()
{
    return QStringLiteral("Copyright (c) the TRAXOVADOS developers. All rights reserved.");
}

TfrmAbout::TfrmAbout(TDACDatabase *aDB, QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("%1 - About").arg(ApplicationTitle));

    auto *title = new QLabel(QStringLiteral("%1 %2").arg(ApplicationTitle, UserInterfaceVersionText()), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    title->setFont(font);

    auto *rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Adds one row whose value can be selected with the mouse for copying. The form layout makes a
    // QLabel of the caption, and ValueOf() relies on that label to find the row.
    auto addValue = [&](const QString &aCaption, const char *aName, const QString &aValue) {
        auto *value = new QLabel(aValue, this);
        value->setObjectName(QLatin1String(aName));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addRow(aCaption, value);
    };
    addValue(GUIVersionCaption, "lblGUIVersion", GUIVersionText());
    addValue(DatabaseVersionCaption, "lblDatabaseVersion", DatabaseVersionLine(aDB));
    addValue(DateCaption, "lblDate", ReleaseDayText());
    // Runs parallel to Designers: entry i names the list of designer group i. A fourth group needs
    // a fourth name here, or the loop reads past the end of the array.
    const char *listNames[] = {"lstGUIDesigners", "lstKernelDesigners", "lstQOLFDesigners"};
    for (int i = 0; i < Designers.size(); ++i) {
        auto *list = new QListWidget(this);
        list->setObjectName(QLatin1String(listNames[i]));
        list->addItems(Designers[i].second);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        // Room for two rows plus the frame above and below: a row of 17 and a frame of 1 give 17 *
        // 2 + 2 * 1 = 36. The entries must be added first, because sizeHintForRow(0) has no row to
        // measure in an empty list.
        list->setFixedHeight(list->sizeHintForRow(0) * 2 + 2 * list->frameWidth());
        rows->addRow(Designers[i].first, list);
    }

    auto *rights = new QLineEdit(RightsNotice(), this);
    rights->setObjectName(QStringLiteral("edtRights"));
    rights->setReadOnly(true);
    rights->setFrame(false);
    // Shows the start of the notice when the line is too narrow for the whole text.
    rights->setCursorPosition(0);

    auto *panel = new QVBoxLayout;
    panel->addWidget(title);
    panel->addSpacing(8);
    panel->addLayout(rows);
    panel->addSpacing(8);
    panel->addWidget(rights);
    panel->addWidget(CloseButton(*this));

    auto *layout = new QHBoxLayout(this);
    // No margin at the left and top, so the strip touches those window edges. The panel sits in a
    // widget of its own and gets its 12 pixels there.
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(PictureStrip(this));
    auto *panelMargins = new QWidget(this);
    panelMargins->setLayout(panel);
    panel->setContentsMargins(12, 12, 0, 0);
    layout->addWidget(panelMargins, 1);
    setMinimumWidth(520);
}

// Compares captions by their exact text, colon included: "Date:" finds the release date, "Date"
// finds nothing. An unknown caption gives an empty string.
QString TfrmAbout::ValueOf(const QString &aCaption) const
{
    // The search is recursive, which matters because the form layout is nested inside the panel's
    // layout. It takes the first form layout found, so a second one in this window could hide
    // these rows.
    const auto *rows = findChild<QFormLayout *>();
    for (int row = 0; rows && row < rows->rowCount(); ++row) {
        const auto *caption = qobject_cast<QLabel *>(rows->itemAt(row, QFormLayout::LabelRole)->widget());
        if (!caption || caption->text() != aCaption)
            continue;
        QWidget *field = rows->itemAt(row, QFormLayout::FieldRole)->widget();
        if (const auto *label = qobject_cast<QLabel *>(field))
            return label->text();
        if (const auto *list = qobject_cast<QListWidget *>(field)) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
            return entries.join(QLatin1Char('\n'));
        }
    }
    return QString();
}
