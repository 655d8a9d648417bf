#pragma once
// Database errors: the exception every failing statement raises (its message
// ends with the statement, "%s, SQL=\"%s\""), and the translation of the
// engine's texts into sentences a user can read.

#include "Exceptions.h"

#include <functional>

class QSqlError;

class EDatabaseError : public ETraxoError
{
public:
    EDatabaseError(const QString &aMessage, const QString &aNativeCode = QString(),
                   const QString &aErrorClass = QStringLiteral("EDatabaseError"));

    // The engine's error code as text ("-803"); empty when not from the engine.
    const QString &nativeCode() const noexcept { return FNativeCode; }
    // The class name shown in "ErrorClass = %s" parts of messages.
    const QString &errorClass() const noexcept { return FErrorClass; }
    // The engine's own text, without the statement appended later.
    const QString &engineText() const noexcept { return FEngineText; }

    // The same error with another message; class and code stay.
    EDatabaseError withMessage(const QString &aMessage) const;

    // The engine's own text of a Qt SQL error (without Qt's trailing driver
    // text), with its native code.
    static EDatabaseError fromSqlError(const QSqlError &aError);

private:
    QString FNativeCode;
    QString FErrorClass;
    QString FEngineText;
};

// "%s, SQL=\"%s\"": an error message with the statement that caused it.
QString MessageWithSQL(const QString &aMessage, const QString &aSQL);

// True for the engine's refusal to open a file that another process has open.
bool IsFileInUseError(const QString &aMessage);

// "The database file ... cannot be opened because it is used by another process ...", with aSystemText.
QString FileInUseMessage(const QString &aPath, const QString &aSystemText);
// The database file is not writable: it names the file and says what to do.
QString ReadOnlyDatabaseMessage(const QString &aPath);
// The engine's refusal to open aPath as a sentence naming the file, with the engine's own text.
QString OpenRefusalMessage(const QString &aPath, const QString &aEngineText);

// The user message for a database error (the rules of GetDBError): it is
// recognised by the engine's text, and the whole message (statement included)
// is quoted as the system text. The check case needs the source text of a
// trigger; aTriggerSource reads it.
QString UserMessageForDBError(const QString &aEngineText, const QString &aFullMessage,
                              const QString &aErrorClass,
                              const std::function<QString(const QString &)> &aTriggerSource);
