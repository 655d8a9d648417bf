#pragma once
// What the application does with an exception that reaches a window's event
// handler (Qt handlers must not let one pass): an error box with its message,
// once; a silent abort has shown its own message and shows nothing.

#include <exception>

void ReportException(const std::exception &aError);
