// The library's one exception type. It never crosses the exported C
// functions: they catch it and keep its text for GetLastError.
#pragma once

#include <QString>
#include <stdexcept>

namespace kemo
{

class TKemoError : public std::runtime_error
{
public:
    explicit TKemoError(const QString &aMessage)
        : std::runtime_error(aMessage.toStdString()), FMessage(aMessage)
    {
    }
    const QString &message() const { return FMessage; }

private:
    QString FMessage;
};

} // namespace kemo
