#pragma once
// The texts an ensemble's definition is typed in:
//   a distribution   KIND(KEY=VALUE,...), e.g. lognormal(median=30,gsd=1.6), with the kinds and keys
//                    normal(mean,sd), lognormal(median,gsd) or lognormal(mean,cv), uniform(min,max),
//                    loguniform(min,max), triangular(min,mode,max), each with optional lower= and
//                    upper= keys that truncate it to that interval;
//   a varied attribute  SUBSTANCE.ATTRIBUTE=DISTRIBUTION, e.g. DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6);
//   a correlation       SUBSTANCE.ATTRIBUTE,SUBSTANCE.ATTRIBUTE=RHO, e.g.
//   DEMOXAL.DT50Ref,DEMOXAL.KomEql=-0.4.
// Kinds and keys are read in any letter case, blanks around the parts are ignored, numbers use ".".
// A text that does not parse raises EEnsembleDefinitionError naming the text, the key and the value
// at fault and the form that is accepted.

#include "EnsembleDefinition.h"

#include <QString>

TDistribution ParseDistribution(const QString &aText);
TVariedAttribute ParseVariedAttribute(const QString &aText);
TRankCorrelation ParseRankCorrelation(const QString &aText);
