#pragma once
// The program's own number and date formats, whatever the user's locale: "."
// as decimal separator, no thousands separator, dates "dd/mm/yyyy". Set once
// at start by every program, before anything is formatted.

#include <QString>

inline const QString ProgramDateFormat = QStringLiteral("dd/MM/yyyy");

void ApplyProgramFormats();
