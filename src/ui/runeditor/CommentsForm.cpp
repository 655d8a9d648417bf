/*
 * Edits one text column of a dataset's current record in a memo. The text is read in the
 * constructor and compared with the record again in done, which accept and reject both reach, so
 * closing with Escape keeps a change too.
 */
#include "CommentsForm.h"

#include "DialogButtons.h"
#include "Exceptions.h"
#include "MainWindowState.h"
#include "TableDataset.h"
#include "UserInteraction.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmComments::TfrmComments(TTableDataset &aDataset, const QString &aColumn, QWidget *aParent)
    : QDialog(aParent), FDataset(aDataset), FColumn(aColumn)
{
    setObjectName(QStringLiteral("frmComments"));
    setWindowTitle(QStringLiteral("%1 - Comments").arg(ApplicationTitle));
    resize(480, 300);
    FMemo = new QPlainTextEdit(aDataset.AsString(aColumn), this);
    FMemo->setObjectName(QStringLiteral("memComments"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addWidget(CloseButton(*this));
}

void TfrmComments::done(int aResult)
{
    const QString text = FMemo->toPlainText();
    try {
        // An unchanged text does not put the record into edit, and a record already in edit keeps
        // its other pending changes. After an error the window closes all the same.
        if (text != FDataset.AsString(FColumn)) {
            if (!FDataset.IsEditing())
                FDataset.Edit();
            FDataset.SetValue(FColumn, text);
        }
    } catch (const EAbort &) {
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message()); // a locked record keeps its comment
    }
    QDialog::done(aResult);
}
