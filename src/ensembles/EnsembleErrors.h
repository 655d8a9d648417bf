#pragma once
// The error of an ensemble's definition that the user typed: a distribution text, a varied attribute,
// a correlation or a correlation matrix that cannot hold. The command line shows it as a usage error;
// the message names the fault (which key, which value) and what would be accepted.

#include "Exceptions.h"

class EEnsembleDefinitionError : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};
