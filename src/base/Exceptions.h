#pragma once
// The exception types every layer raises and the top level catches.
//
// All carry a ready-to-show message; the callers build it in the system's own
// formats ("Unit.Routine : ..."). The top level shows ETraxoError messages
// once and swallows EAbort, which marks an operation that already told the
// user what went wrong.

#include <QByteArray>
#include <QString>
#include <exception>

class ETraxoError : public std::exception
{
public:
    explicit ETraxoError(QString aMessage);

    const QString &message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A programming error: an argument or state that correct code never produces.
// message() is the bare text; sourceFile()/sourceLine() tell where it was raised.
class EAssertionFailed : public ETraxoError
{
public:
    EAssertionFailed(const QString &aMessage, const char *aSourceFile, int aSourceLine);

    const QString &sourceFile() const noexcept { return FSourceFile; }
    int sourceLine() const noexcept { return FSourceLine; }
    // "text (file, line n)", for the error box and the log.
    QString messageWithLocation() const;

private:
    QString FSourceFile;
    int FSourceLine;
};

// The silent abort: the operation has shown its own message already.
class EAbort : public ETraxoError
{
public:
    EAbort();
};

// A file or system call the operating system refused.
class EInOutError : public ETraxoError
{
public:
    EInOutError(const QString &aMessage, const QString &aSystemText, int aErrorCode);

    const QString &systemText() const noexcept { return FSystemText; }
    int errorCode() const noexcept { return FErrorCode; }

private:
    QString FSystemText;
    int FErrorCode;
};

// A text that should have been a number or date and is not.
class EConvertError : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};

// A broken internal assumption; the message is "Internal error " + a GUID that
// is different at each place, so a report points at one line of code.
class EInternalError : public ETraxoError
{
public:
    explicit EInternalError(const QString &aGuid);
};

[[noreturn]] void RaiseInternalError(const QString &aGuid);

// The operating system's text for an errno value.
QString SystemErrorText(int aErrorCode);

// Raises EAssertionFailed with the caller's location when the condition fails.
#define TRAXO_ASSERT(aCondition, aMessage)                                                                   \
    do {                                                                                                     \
        if (!(aCondition))                                                                                   \
            throw EAssertionFailed((aMessage), __FILE__, __LINE__);                                          \
    } while (false)

// Raises EAssertionFailed with the caller's location unconditionally.
#define TRAXO_FAIL(aMessage) throw EAssertionFailed((aMessage), __FILE__, __LINE__)
