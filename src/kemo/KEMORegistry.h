#pragma once
// The settings the binding shares with the substance library, under the
// organisation and application named by the key ("Terrasim\KEMO"): the
// machine scope (system-wide settings) and the current user's scope.

#include "Singleton.h"

#include <QSettings>
#include <memory>

class TKEMORegistry : public TSingleton<TKEMORegistry>
{
public:
    static constexpr const char *ClassName = "TKEMORegistry";

    TKEMORegistry(); // refuses to run outside CreateSingleton
    static TKEMORegistry &CreateSingleton(const QString &aSoftwareKeyName);

    const QString &SoftwareKeyName() const { return FSoftwareKeyName; }

    bool HKLMVarExists(const QString &aVarName, bool aMustExist) const;
    QString HKLMGetStr(const QString &aVarName) const;
    void HKLMSetStr(const QString &aVarName, const QString &aValue);

    bool HKCUVarExists(const QString &aVarName, bool aMustExist) const;
    QString HKCUGetStr(const QString &aVarName) const;
    void HKCUSetStr(const QString &aVarName, const QString &aValue);
    void HKCUDelVar(const QString &aVarName);
    // aKeyName is relative to the user's root, e.g. "SOFTWARE\Terrasim\KEMO".
    void HKCUDelKey(const QString &aKeyName);

private:
    enum class TScope { Machine, User };
    std::unique_ptr<QSettings> Open(TScope aScope) const;
    bool VarExists(TScope aScope, const QString &aOperation, const QString &aVarName, bool aMustExist) const;
    QString GetStr(TScope aScope, const QString &aOperation, const QString &aVarName) const;
    void SetStr(TScope aScope, const QString &aOperation, const QString &aVarName, const QString &aValue);
    static void CheckName(const QString &aOperation, const QString &aName);

    QString FSoftwareKeyName;
    static inline QString FPendingKeyName;
};
