#pragma once
// Readable test output for Qt texts: gtest otherwise prints a QString as a
// list of 2-byte objects.

#include <QByteArray>
#include <QString>

#include <ostream>

void PrintTo(const QString &aText, std::ostream *aStream);
void PrintTo(const QByteArray &aBytes, std::ostream *aStream);
