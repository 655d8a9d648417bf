#pragma once
// The last opened database file, kept in the user's settings between program
// runs. Three states matter: the value is missing (first use), empty (no
// database chosen, or the database was closed), or a path.

#include <QString>

#include <optional>

class TRememberedDBPath
{
public:
    // aRegSoftwareSubPath "Terrasim\TRAXOVADOS555": the organisation, then the
    // application; aValueName "theDatabase".
    TRememberedDBPath(const QString &aRegSoftwareSubPath, const QString &aValueName);

    // Nothing when the value does not exist.
    std::optional<QString> Read() const;
    // Written and flushed at once; a store that refuses is reported as a
    // warning, since the database itself is fine.
    void Write(const QString &aPath) const;
    void Clear() const { Write(QString()); }

private:
    QString FOrganisation;
    QString FApplication;
    QString FValueName;
};
