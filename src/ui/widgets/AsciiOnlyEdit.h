#pragma once
// Code, name and description fields take 7-bit ASCII only: as soon as a
// character above code 127 is typed, every such character is removed and the
// caret moves back by one.

#include <QString>

class QLineEdit;

// aText without its characters above code 127.
QString AsciiOnlyText(const QString &aText);
void KeepAsciiOnly(QLineEdit *aEdit);
