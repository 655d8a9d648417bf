/*
 * Turns a stored setting, the program's folder or the user's answer into a library path, and opens
 * such a path with dlopen. The search stops at the first source that delivers, so the dialog
 * appears only after the silent sources have failed. It can also change the stored settings: a
 * user value may be deleted, and a path chosen in the dialog is written back.
 */
#include "KEMOLibraryPath.h"
#include "KEMOConstants.h"

#include "ProgramParts.h"
#include "SpecialPathUtils.h"
#include "UserInteraction.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace
{

bool FileExists(const QString &aPath)
{
    // A folder of that name does not count, and a symbolic link counts only when its target is a
    // file.
    const QFileInfo info(aPath);
    return info.exists() && info.isFile();
}

// The setting, as the registry values hold it; empty when no value names an existing file.
QString LibraryOfSettings(TKEMORegistry &aRegistry)
{
    const QString name = KEMOConstants::DLLValueName;
    // The existence test must come first, because HKLMGetStr raises an error for a missing value.
    // A machine path that names no file leaves the user's value untouched.
    const bool machineValid = aRegistry.HKLMVarExists(name, false) && FileExists(aRegistry.HKLMGetStr(name));
    if (machineValid && aRegistry.HKCUVarExists(name, false))
        aRegistry.HKCUDelVar(name);

    // The else skips no usable path: had the machine value named a file, the user value would have
    // been deleted above.
    if (aRegistry.HKCUVarExists(name, false)) {
        const QString path = aRegistry.HKCUGetStr(name);
        if (FileExists(path))
            return path;
    } else if (aRegistry.HKLMVarExists(name, false)) {
        const QString path = aRegistry.HKLMGetStr(name);
        if (FileExists(path))
            return path;
    }
    return QString();
}

} // namespace

QString KEMOLibraryOfProgram(const QString &aProgramFolder)
{
    const QDir folder(aProgramFolder);
    // The order decides when both exist. For "/usr/bin" the first candidate is
    // "/usr/bin/libkemo.so", then the one under "/usr/bin/../lib/traxovados/".
    for (const QString &candidate :
         {folder.filePath(KEMOLibraryFileName), folder.filePath(KInstalledPartsDir + KEMOLibraryFileName)})
        if (FileExists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    return QString();
}

QString FindKEMOLibraryPath(TKEMORegistry &aRegistry, const QString &aProgramFolder)
{
    if (const QString setting = LibraryOfSettings(aRegistry); !setting.isEmpty())
        return setting;
    if (const QString own =
            KEMOLibraryOfProgram(aProgramFolder.isEmpty() ? ApplicationDir() : aProgramFolder);
        !own.isEmpty())
        return own;

    UserInteraction().ShowMessage(
        TMessageKind::mkWarning,
        QStringLiteral("Cannot find the file %1, it has possibly been moved to another location.\r\r"
                       "Please use the open dialog to locate this file yourself.")
            .arg(KEMOLibraryFileName),
        mbOK, mbOK);
    TFileDialogRequest request;
    request.Filter = QStringLiteral("Shared libraries (*.so);;All files (*)");
    const QString chosen = UserInteraction().ChooseOpenFile(request);
    // A cancelled dialog stores an empty text, which fails FileExists at the next search, so the
    // user is asked again.
    aRegistry.HKCUSetStr(KEMOConstants::DLLValueName, chosen);
    return chosen;
}

// RTLD_NOW resolves all symbols at once, so an unresolved one fails here and not in a later call.
// The caller owns the handle.
void *LoadKEMOLibrary(const QString &aPath, const QString &aClassName, const QString &aOperation)
{
    // Local binding keeps the library's generic export names out of the
    // process's global symbol table.
    void *handle = dlopen(QFile::encodeName(aPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw ETraxoError(QStringLiteral("%1.%2 : Cannot load the KEMO library \"%3\": %4")
                              .arg(aClassName, aOperation, aPath, QString::fromLocal8Bit(dlerror())));
    return handle;
}
