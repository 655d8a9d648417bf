/*
 * Turns an exception object into a fixed name by trying one dynamic cast after another. The first
 * class that matches wins, so the order of the tests decides the result.
 */
#include "ExceptionClassName.h"

#include "DACErrors.h"
#include "Exceptions.h"
#include "KEMOInterface.h"

#include <new>

namespace
{

template <class TError> bool Is(const std::exception &aError)
{
    return dynamic_cast<const TError *>(&aError) != nullptr;
}

} // namespace

QString ExceptionClassName(const std::exception &aError)
{
    // Most derived first.
    if (Is<EAbort>(aError))
        return QStringLiteral("EAbort");
    if (Is<EAssertionFailed>(aError))
        return QStringLiteral("EAssertionFailed");
    if (Is<EInOutError>(aError))
        return QStringLiteral("EInOutError");
    if (Is<EConvertError>(aError))
        return QStringLiteral("EConvertError");
    if (Is<EInternalError>(aError))
        return QStringLiteral("EInternalError");
    // A database error carries its own class name, so the text comes from the object and not from
    // a literal.
    if (const auto *database = dynamic_cast<const EDatabaseError *>(&aError))
        return database->errorClass();
    if (Is<EKEMOException>(aError))
        return QStringLiteral("EKEMOException");
    // A class derived from ETraxoError has to be tested above this line, or it is reported under
    // the base name.
    if (Is<ETraxoError>(aError))
        return QStringLiteral("ETraxoError");
    if (Is<std::bad_alloc>(aError))
        return QStringLiteral("EOutOfMemory");
    return QStringLiteral("Exception");
}
