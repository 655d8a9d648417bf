/*
 * Remembers a variable's state before changing it and puts that state back on destruction.
 */
#include "ScopedEnv.h"

#include <QtGlobal>

namespace
{

void Apply(const QByteArray &aName, const std::optional<QByteArray> &aValue)
{
    if (aValue)
        qputenv(aName.constData(), *aValue);
    else
        qunsetenv(aName.constData());
}

} // namespace

TScopedEnv::TScopedEnv(const char *aName, std::optional<QByteArray> aValue) : FName(aName)
{
    // A variable that was unset leaves FPrevious empty, so the destructor removes it again.
    if (qEnvironmentVariableIsSet(aName))
        FPrevious = qgetenv(aName);
    Apply(FName, aValue);
}

TScopedEnv::~TScopedEnv()
{
    Apply(FName, FPrevious);
}
