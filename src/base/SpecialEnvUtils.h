#pragma once
// The process environment and the current account. Messages start with the
// unit name "SpecialEnvUtils_3". Variable names are case-sensitive here.

#include <QString>

// The value of the variable; when it is not defined, aName itself, exactly as
// passed (callers test for that to tell "not defined" from a value).
QString GetEnvVariable(const QString &aName);
void SetEnvVariable(const QString &aName, const QString &aValue);
void ClearEnvVariable(const QString &aName);

// The login name of the user who runs the program; empty when unknown.
QString GetCurrentUserName();
// Stands for the account's domain: the host name; empty when unknown.
QString GetCurrentUserDomain();
