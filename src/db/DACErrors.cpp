/*
 * Carries engine errors as exceptions and turns their texts into sentences for the user. An error
 * holds two texts: the message, which may be extended with the statement or wrapped, and the
 * engine's own text, which stays as first reported. Recognition works by searching for fixed
 * English, case-sensitive wording, so it should be given the engine text; words inside an appended
 * statement could otherwise match. Unknown wording still yields a message that quotes the
 * original.
 */
#include "DACErrors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

// The first message also becomes the engine text, so pass it without a statement and add that
// through withMessage.
EDatabaseError::EDatabaseError(const QString &aMessage, const QString &aNativeCode,
                               const QString &aErrorClass)
    : ETraxoError(aMessage), FNativeCode(aNativeCode), FErrorClass(aErrorClass), FEngineText(aMessage)
{
}

EDatabaseError EDatabaseError::withMessage(const QString &aMessage) const
{
    EDatabaseError copy(aMessage, FNativeCode, FErrorClass);
    // The constructor has just set the engine text to the new message; this restores the original,
    // also after several calls in a row.
    copy.FEngineText = FEngineText;
    return copy;
}

EDatabaseError EDatabaseError::fromSqlError(const QSqlError &aError)
{
    // The database part comes first because text() joins it with the driver's text; that joined
    // form serves only when the database part is blank.
    QString text = aError.databaseText().trimmed();
    if (text.isEmpty())
        text = aError.text().trimmed();
    return EDatabaseError(text, aError.nativeErrorCode());
}

QString MessageWithSQL(const QString &aMessage, const QString &aSQL)
{
    // Both values go into one arg() call, which replaces in a single pass. With chained calls, a
    // "%2" inside the message would be taken for a place marker.
    return QStringLiteral("%1, SQL=\"%2\"").arg(aMessage, aSQL);
}

bool IsFileInUseError(const QString &aMessage)
{
    // The word "lock" alone is not enough, since "deadlock" contains it too; "already opened" must
    // also occur.
    return aMessage.contains(QLatin1String("Database already opened with engine instance")) ||
           (aMessage.contains(QLatin1String("lock")) && aMessage.contains(QLatin1String("already opened")));
}

QString FileInUseMessage(const QString &aPath, const QString &aSystemText)
{
    return QStringLiteral(
               "The database file \"%1\" cannot be opened because it is used by another process at "
               "the moment.\r\r(SystemText=\"%2\")")
        .arg(aPath, aSystemText);
}

QString ReadOnlyDatabaseMessage(const QString &aPath)
{
    return QStringLiteral(
               "The database file \"%1\" is read-only for you, and the program must write to it.\r"
               "Make it writable (chmod u+w), or copy it to a folder of your own and open the copy.")
        .arg(aPath);
}

QString OpenRefusalMessage(const QString &aPath, const QString &aEngineText)
{
    // Here arg() applies to the second literal only, so a percent sign in the path is left
    // untouched.
    if (aEngineText.contains(QLatin1String("no permission for read-write access")))
        return ReadOnlyDatabaseMessage(aPath) + QStringLiteral("\r\r(SystemText=\"%1\")").arg(aEngineText);
    static const QStringList damaged = {
        QStringLiteral("File size is less than expected"), QStringLiteral("not a valid database"),
        QStringLiteral("wrong page type"), QStringLiteral("database file appears corrupt"),
        QStringLiteral("page appears encrypted")};
    // One sign anywhere in the text is enough, so surrounding engine text does not matter.
    for (const QString &sign : damaged)
        if (aEngineText.contains(sign))
            return QStringLiteral(
                       "\"%1\" is not a database file, or it is damaged: the database engine cannot "
                       "read it (%2).\rOpen another file, or restore this one from a backup.")
                .arg(aPath, aEngineText);
    if (aEngineText.contains(QLatin1String("unsupported on-disk structure")))
        return QStringLiteral("\"%1\" was made by another version of the database engine (%2).\rOpen it with "
                              "that version and back it up there, or open another file.")
            .arg(aPath, aEngineText);
    return QStringLiteral("The database engine refused to open \"%1\": %2").arg(aPath, aEngineText);
}

namespace
{

QString WithSystemText(const QString &aUserText, const QString &aMessage)
{
    return QStringLiteral("%1\r\r(SystemText=\"%2\")").arg(aUserText, aMessage);
}

QString Unquoted(QString aWord)
{
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. 'CHECK_1' has 9 characters, and the middle 7 remain.
    if (aWord.size() >= 2 && aWord.startsWith(QLatin1Char('\'')) && aWord.endsWith(QLatin1Char('\'')))
        aWord = aWord.mid(1, aWord.size() - 2);
    return aWord;
}

// The trigger that carries a violated check. The engine writes
// "... on view or table T - At trigger 'CHECK_1'": the name follows the word
// "trigger"; without that word the twelfth word is taken.
QString CheckTriggerName(const QStringList &aWords)
{
    // Matches a whole word of the list, not a part of one. The fallback below reads index 11, so
    // callers must pass at least twelve words.
    const qsizetype at = aWords.indexOf(QStringLiteral("trigger"));
    if (at >= 0 && at + 1 < aWords.size())
        return Unquoted(aWords.at(at + 1));
    return Unquoted(aWords.at(11));
}

} // namespace

QString UserMessageForDBError(const QString &aEngineText, const QString &aFullMessage,
                              const QString &aErrorClass,
                              const std::function<QString(const QString &)> &aTriggerSource)
{
    const QString &aMessage = aEngineText;
    // Splits at each single space and keeps empty parts, so a doubled space would shift the word
    // positions tested below.
    const QStringList words = aMessage.split(QLatin1Char(' '));

    // In "Operation violates CHECK constraint C on view or table T - At trigger 'CHECK_1'" the
    // words 1 to 3 match, "trigger" is word 12 and the name is word 13.
    if (words.size() > 11 && words.at(1) == QLatin1String("violates") &&
        words.at(2) == QLatin1String("CHECK") && words.at(3) == QLatin1String("constraint")) {
        // The only case that calls aTriggerSource; the others need nothing but the texts.
        const QString source = aTriggerSource(CheckTriggerName(words)).trimmed();
        return WithSystemText(QStringLiteral("The check condition \"%1\" is violated.").arg(source),
                              aFullMessage);
    }

    // This wording is already readable, so it is kept and only the system text is added.
    if (words.size() == 6 && words.at(0) == QLatin1String("Field") && words.at(2) == QLatin1String("must") &&
        words.at(3) == QLatin1String("have") && words.at(4) == QLatin1String("a") &&
        words.at(5) == QLatin1String("value"))
        return WithSystemText(aMessage, aFullMessage);

    // The engine's own wording of a missing required value.
    static const QRegularExpression notNull(
        QStringLiteral("validation error for column \"?([^\" ,]+)\"?\\.\"?([^\" ,]+)\"?, value \"\\*\\*\\* "
                       "null \\*\\*\\*\""));
    // For column "T1"."NAME" with a null value the captures are T1 and NAME, giving "Field T1.NAME
    // must have a value". The quotes around the names are optional.
    const QRegularExpressionMatch missing = notNull.match(aMessage);
    if (missing.hasMatch())
        return WithSystemText(
            QStringLiteral("Field %1.%2 must have a value").arg(missing.captured(1), missing.captured(2)),
            aFullMessage);

    static const QStringList keyWords = {
        QStringLiteral("violation"), QStringLiteral("of"),  QStringLiteral("PRIMARY"),   QStringLiteral("or"),
        QStringLiteral("UNIQUE"),    QStringLiteral("KEY"), QStringLiteral("constraint")};
    // All seven words must occur, in whatever order; one missing word rules the case out.
    bool isKeyViolation = true;
    for (const QString &word : keyWords)
        isKeyViolation = isKeyViolation && aMessage.contains(word);
    if (isKeyViolation) {
        const QString marker = QStringLiteral("Problematic key value is (");
        const qsizetype at = aMessage.indexOf(marker);
        QString value;
        if (at >= 0) {
            // The value runs to the closing parenthesis at the end.
            value = aMessage.mid(at + marker.size());
            // The last parenthesis is taken because the value may contain some itself: from "NAME"
            // = 'A (b)') the part "NAME" = 'A (b)' remains. Without the marker the value stays
            // empty.
            const qsizetype close = value.lastIndexOf(QLatin1Char(')'));
            if (close >= 0)
                value.truncate(close);
        }
        return WithSystemText(
            QStringLiteral("A unique constraint is violated. The problematic value is: %1.").arg(value),
            aFullMessage);
    }

    // The only result that shows the error class, as nothing more precise is known here.
    return QStringLiteral("Unexpected error %1 (%2)").arg(aErrorClass, aFullMessage);
}
