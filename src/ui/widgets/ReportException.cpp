/*
 * Drops an EAbort, recognised by its dynamic type, and shows the text ErrorMessageText makes of
 * other exceptions.
 */
#include "ReportException.h"

#include "DBFileHelpers.h"
#include "Exceptions.h"
#include "UserInteraction.h"

void ReportException(const std::exception &aError)
{
    if (dynamic_cast<const EAbort *>(&aError))
        return;
    UserInteraction().Error(ErrorMessageText(aError));
}
