/*
 * Fills the exception types: each constructor hands its finished text to ETraxoError, and the
 * subclasses with more to tell keep the source location or the system's text and code beside it.
 */
#include "Exceptions.h"

#include <cstring>

// FUtf8 is built from FMessage because aMessage is already moved from; this needs FMessage
// declared before FUtf8.
ETraxoError::ETraxoError(QString aMessage) : FMessage(std::move(aMessage)), FUtf8(FMessage.toUtf8()) {}

EAssertionFailed::EAssertionFailed(const QString &aMessage, const char *aSourceFile, int aSourceLine)
    : ETraxoError(aMessage), FSourceFile(QString::fromUtf8(aSourceFile)), FSourceLine(aSourceLine)
{
}

QString EAssertionFailed::messageWithLocation() const
{
    return QStringLiteral("%1 (%2, line %3)").arg(message(), FSourceFile, QString::number(FSourceLine));
}

EAbort::EAbort() : ETraxoError(QStringLiteral("Operation aborted")) {}

EInOutError::EInOutError(const QString &aMessage, const QString &aSystemText, int aErrorCode)
    : ETraxoError(aMessage), FSystemText(aSystemText), FErrorCode(aErrorCode)
{
}

EInternalError::EInternalError(const QString &aGuid) : ETraxoError(QStringLiteral("Internal error ") + aGuid)
{
}

void RaiseInternalError(const QString &aGuid)
{
    throw EInternalError(aGuid);
}

QString SystemErrorText(int aErrorCode)
{
    return QString::fromLocal8Bit(std::strerror(aErrorCode));
}
