#pragma once
// A readable class name for the project's exception types, as the scheduler
// records it for a job that ended with an exception ("EAbort", "EInOutError",
// ...). Compiler type names are mangled, so the names are listed here.

#include <QString>

#include <exception>

// The most derived of the project's exception classes aError belongs to;
// "Exception" for any other standard exception.
QString ExceptionClassName(const std::exception &aError);
