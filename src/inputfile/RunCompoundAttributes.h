#pragma once
// The attributes of one compound of a run as its input file uses them: the
// substance library's list with the run's overrides of that compound put in
// place of the library's values (the sections read every value from it).

#include "KEMOLists.h"
#include "RunOverrides.h"

class TKEMOInterface;

TKEMOAttributeList RunCompoundAttributes(TKEMOInterface &aKEMO, const QString &aGUID,
                                         const TRunOverrideSet &aOverrides);
