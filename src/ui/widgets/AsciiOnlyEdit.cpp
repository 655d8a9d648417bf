/*
 * Strips non-ASCII characters from a line edit as the user types, by way of a textEdited handler.
 */
#include "AsciiOnlyEdit.h"

#include <QLineEdit>

QString AsciiOnlyText(const QString &aText)
{
    QString result;
    result.reserve(aText.size());
    for (const QChar c : aText)
        if (c.unicode() < 128)
            result += c;
    return result;
}

void KeepAsciiOnly(QLineEdit *aEdit)
{
    QObject::connect(aEdit, &QLineEdit::textEdited, aEdit, [aEdit](const QString &aText) {
        const QString ascii = AsciiOnlyText(aText);
        if (ascii == aText)
            return;
        const int caret = aEdit->cursorPosition();
        aEdit->setText(ascii);
        aEdit->setCursorPosition(qMax(0, caret - 1));
        // setText does not emit textEdited, so other listeners get the stripped text from here;
        // this handler's second run finds nothing to strip.
        Q_EMIT aEdit->textEdited(ascii);
    });
}
