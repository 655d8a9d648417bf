#pragma once
// Message texts of the core keep their carriage returns; a window shows them
// as line breaks.

#include <QString>

QString MessageDisplayText(QString aText);
