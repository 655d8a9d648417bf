/*
 * Starts the substance library for the program and loads its standard data. InitializeKEMO creates
 * the binding, has the library accept the model versions and then imports two files from the
 * folder that StandardSubstancesFolder finds. The order is fixed: nothing is imported unless the
 * versions are accepted.
 */
#include "KEMOStartup.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"

#include "ProgramParts.h"
#include "UserInteraction.h"

#include <QDir>
#include <QFileInfo>

// Only the substances file is looked for; the metabolites file is then read from the same folder,
// so the two must stay together.
QString StandardSubstancesFolder(const QString &aProgramFolder)
{
    return QFileInfo(StagedOrInstalledPath(aProgramFolder, KEMOConstants::StandardSubstancesFile,
                                           KInstalledPartsDir + KEMOConstants::StandardSubstancesFile))
        .absolutePath();
}

bool InitializeKEMO(const QString &aProgramFolder)
{
    // The binding is created once, so a second start is an internal error.
    if (TKEMOInterface::Created())
        RaiseInternalError(QStringLiteral("DF10C6A9-91E1-48E1-8402-703FFAA2B612"));
    TKEMOInterface &kemo = TKEMOInterface::CreateSingleton(KEMOConstants::DecimalSeparator, aProgramFolder);
    if (!kemo.SetModelVersions(KEMOConstants::ModelVersions)) {
        UserInteraction().ShowMessage(
            TMessageKind::mkError,
            QStringLiteral(
                "Warning : Failed to initialize KEMO with modelversion %1.\rProbably the wrong KEMO "
                "version is installed.\rThe DLL that was opened is on:\r%2")
                .arg(KEMOConstants::ModelVersions, kemo.DLLPath()),
            mbOK, mbOK);
        return false;
    }
    const QDir folder(StandardSubstancesFolder(aProgramFolder));
    const QString quote = QStringLiteral("\"");
    // Both files use commas between fields and a point in numbers, whatever separator the binding
    // was created with.
    kemo.ImportSubstances(folder.filePath(KEMOConstants::StandardSubstancesFile), QStringLiteral(","),
                          QStringLiteral("."), quote, true, true);
    kemo.ImportMetabolites(folder.filePath(KEMOConstants::StandardMetabolitesFile), QStringLiteral(","),
                           QStringLiteral("."), quote, true);
    return true;
}
