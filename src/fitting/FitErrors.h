#pragma once
// A fit that cannot start as asked (a faulty measurement file, bounds that do not hold, an attribute
// the run does not have): its message says what to change; nothing was run. A command shows it as a
// usage error.

#include "Exceptions.h"

class EFitDefinitionError : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};
