/*
 * Carries database failures as exceptions and turns them into sentences for the user. An error
 * starts from Qt's error object and may later get a longer message, while the engine's own text
 * travels along unchanged. That separate text matters because the translation recognises a failure
 * by its wording and word positions, which an appended statement could disturb. The full message
 * is only quoted.
 */
#include "DACErrors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

EDatabaseError::EDatabaseError(const QString &aMessage, const QString &aNativeCode,
                               const QString &aErrorClass)
    : ETraxoError(aMessage), FNativeCode(aNativeCode), FErrorClass(aErrorClass), FEngineText(aMessage)
{
}

EDatabaseError EDatabaseError::withMessage(const QString &aMessage) const
{
    // The constructor takes the new message as engine text too, so the original has to be put back
    // afterwards.
    EDatabaseError copy(aMessage, FNativeCode, FErrorClass);
    copy.FEngineText = FEngineText;
    return copy;
}

EDatabaseError EDatabaseError::fromSqlError(const QSqlError &aError)
{
    QString text = aError.databaseText().trimmed();
    // Errors raised by the driver itself may carry no database text; the combined text then keeps
    // the message from being empty.
    if (text.isEmpty())
        text = aError.text().trimmed();
    return EDatabaseError(text, aError.nativeErrorCode());
}

QString MessageWithSQL(const QString &aMessage, const QString &aSQL)
{
    // Both values go in with one arg call, so a "%1" or "%2" inside the statement, as in LIKE
    // '%1', is not taken for a placeholder.
    return QStringLiteral("%1, SQL=\"%2\"").arg(aMessage, aSQL);
}

bool IsFileInUseError(const QString &aMessage)
{
    // The second wording needs both parts, because "lock" alone also occurs in "deadlock".
    return aMessage.contains(QLatin1String("Database already opened with engine instance")) ||
           (aMessage.contains(QLatin1String("lock")) && aMessage.contains(QLatin1String("already opened")));
}

namespace
{

QString WithSystemText(const QString &aUserText, const QString &aMessage)
{
    return QStringLiteral("%1\r\r(SystemText=\"%2\")").arg(aUserText, aMessage);
}

QString Unquoted(QString aWord)
{
    // A lone quote both starts and ends with a quote; the length test keeps it from counting as a
    // pair.
    if (aWord.size() >= 2 && aWord.startsWith(QLatin1Char('\'')) && aWord.endsWith(QLatin1Char('\'')))
        aWord = aWord.mid(1, aWord.size() - 2);
    return aWord;
}

// The trigger that carries a violated check. The engine writes
// "... on view or table T - At trigger 'CHECK_1'": the name follows the word
// "trigger"; without that word the twelfth word is taken.
QString CheckTriggerName(const QStringList &aWords)
{
    const qsizetype at = aWords.indexOf(QStringLiteral("trigger"));
    if (at >= 0 && at + 1 < aWords.size())
        return Unquoted(aWords.at(at + 1));
    // Needs at least twelve words, which the caller checks before calling.
    return Unquoted(aWords.at(11));
}

} // namespace

QString UserMessageForDBError(const QString &aEngineText, const QString &aFullMessage,
                              const QString &aErrorClass,
                              const std::function<QString(const QString &)> &aTriggerSource)
{
    const QString &aMessage = aEngineText;
    const QStringList words = aMessage.split(QLatin1Char(' '));

    // In "Operation violates CHECK constraint C on view or table T - At trigger 'CHECK_1'" words 1
    // to 3 match, "trigger" is word 12 and the name is word 13, counted from 0.
    if (words.size() > 11 && words.at(1) == QLatin1String("violates") &&
        words.at(2) == QLatin1String("CHECK") && words.at(3) == QLatin1String("constraint")) {
        const QString source = aTriggerSource(CheckTriggerName(words)).trimmed();
        return WithSystemText(QStringLiteral("The check condition \"%1\" is violated.").arg(source),
                              aFullMessage);
    }

    if (words.size() == 6 && words.at(0) == QLatin1String("Field") && words.at(2) == QLatin1String("must") &&
        words.at(3) == QLatin1String("have") && words.at(4) == QLatin1String("a") &&
        words.at(5) == QLatin1String("value"))
        return WithSystemText(aMessage, aFullMessage);

    // The engine's own wording of a missing required value.
    static const QRegularExpression notNull(
        QStringLiteral("validation error for column \"?([^\" ,]+)\"?\\.\"?([^\" ,]+)\"?, value \"\\*\\*\\* "
                       "null \\*\\*\\*\""));
    const QRegularExpressionMatch missing = notNull.match(aMessage);
    if (missing.hasMatch())
        return WithSystemText(
            QStringLiteral("Field %1.%2 must have a value").arg(missing.captured(1), missing.captured(2)),
            aFullMessage);

    static const QStringList keyWords = {
        QStringLiteral("violation"), QStringLiteral("of"),  QStringLiteral("PRIMARY"),   QStringLiteral("or"),
        QStringLiteral("UNIQUE"),    QStringLiteral("KEY"), QStringLiteral("constraint")};
    bool isKeyViolation = true;
    // The words are sought separately, so a constraint name standing between them does no harm.
    for (const QString &word : keyWords)
        isKeyViolation = isKeyViolation && aMessage.contains(word);
    if (isKeyViolation) {
        const QString marker = QStringLiteral("Problematic key value is (");
        const qsizetype at = aMessage.indexOf(marker);
        QString value;
        if (at >= 0) {
            // The value runs to the closing parenthesis at the end.
            value = aMessage.mid(at + marker.size());
            // The last parenthesis is taken since the value may hold some itself: "CODE" = 'A(1)')
            // becomes "CODE" = 'A(1)'.
            const qsizetype close = value.lastIndexOf(QLatin1Char(')'));
            if (close >= 0)
                value.truncate(close);
        }
        return WithSystemText(
            QStringLiteral("A unique constraint is violated. The problematic value is: %1.").arg(value),
            aFullMessage);
    }

    // Reached when no rule above fits; the error class is shown only here.
    return QStringLiteral("Unexpected error %1 (%2)").arg(aErrorClass, aFullMessage);
}
