#pragma once
// Sets (or removes) an environment variable for the lifetime of a scope and
// restores the previous state afterwards, so tests that change TMPDIR, HOME
// and the like leave nothing behind.

#include <QByteArray>
#include <optional>

class TScopedEnv
{
public:
    // aValue empty-optional removes the variable.
    TScopedEnv(const char *aName, std::optional<QByteArray> aValue);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv &) = delete;
    TScopedEnv &operator=(const TScopedEnv &) = delete;

private:
    QByteArray FName;
    std::optional<QByteArray> FPrevious;
};
