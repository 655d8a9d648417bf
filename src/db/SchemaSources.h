#pragma once
// SQL sources of the template database that the schema update runs too, so a
// table added by an update step is defined once for new and for updated files.
// The text is taken from data/template/sql when the program is built.

#include <QString>

// data/template/sql/08_run_overrides.sql: the tables of run overrides (version 108).
QString RunOverridesSchemaSQL();
// data/template/sql/09_ensembles.sql: the tables of probabilistic ensembles (version 109).
QString EnsemblesSchemaSQL();
