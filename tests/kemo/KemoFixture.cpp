/*
 * Gives each library test its own surroundings and short ways to fill them. SetUp wipes the stored
 * settings and points them at a database path in the temporary folder and at the staged library; a
 * test may still change them before it calls CreateKEMO, which reads them. The import helpers and
 * GuidOf work on the singleton, so they need CreateKEMO first. TearDown removes the binding and
 * the registry helper, so the next test starts without either.
 */
#include "KemoFixture.h"
#include "KEMOConstants.h"
#include "KEMORegistry.h"

#include <QDir>
#include <QSettings>

namespace
{

QString StageDir()
{
    const QByteArray stage = qgetenv("TRAXO_STAGE_DIR");
    if (stage.isEmpty())
        ADD_FAILURE() << "TRAXO_STAGE_DIR is not set; run the test through ctest";
    return QString::fromLocal8Bit(stage);
}

// Without fallbacks a read sees only the chosen scope's own file, so a machine value cannot show
// up as a user value.
std::unique_ptr<QSettings> Settings(QSettings::Scope aScope)
{
    auto settings = std::make_unique<QSettings>(aScope, QStringLiteral("Terrasim"), QStringLiteral("KEMO"));
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace

QString StagedProgramFolder()
{
    return QDir(StageDir()).filePath(QStringLiteral("bin"));
}
QString StagedLibraryPath()
{
    return QDir(StagedProgramFolder()).filePath(QStringLiteral("libkemo.so"));
}
QString LibraryMissingExportPath()
{
    return QDir(StageDir()).filePath(QStringLiteral("../tests-bin/libkemo_missing_export.so"));
}

// Only ETraxoError and its subclasses are turned into text. Any other exception passes through and
// fails the test.
QString ErrorMessageOf(const std::function<void()> &aAction)
{
    try {
        aAction();
    } catch (const ETraxoError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

QString LibraryOtherInterfacePath()
{
    return QDir(StageDir()).filePath(QStringLiteral("../tests-bin/libkemo_other_interface.so"));
}

void ClearKEMOSettings()
{
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
        auto settings = Settings(scope);
        settings->clear();
        // Writes the cleared state out now, before other QSettings objects read it.
        settings->sync();
    }
}

void SetUserSetting(const QString &aName, const QString &aValue)
{
    // The temporary QSettings object is destroyed at the end of the statement, which writes the
    // value out before the caller goes on.
    Settings(QSettings::UserScope)->setValue(aName, aValue);
}
void SetMachineSetting(const QString &aName, const QString &aValue)
{
    Settings(QSettings::SystemScope)->setValue(aName, aValue);
}

void KemoFixture::SetUp()
{
    ClearKEMOSettings();
    FDatabasePath = FTemp.FilePath(QStringLiteral("library/kemo.sqlite"));
    SetUserSetting(KEMOConstants::DBValueName, FDatabasePath);
    SetUserSetting(KEMOConstants::DLLValueName, StagedLibraryPath());
}

void KemoFixture::TearDown()
{
    // The binding goes first, as it uses the helper. The second call is for tests whose
    // construction failed and left a helper without a binding.
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
}

TKEMOInterface &KemoFixture::CreateKEMO()
{
    return TKEMOInterface::CreateSingleton(QStringLiteral("."));
}

QString KemoFixture::WriteCsv(const QString &aName, const QStringList &aLines)
{
    // Every line, the last included, ends in CR LF. The text is written as Latin-1, so characters
    // outside it would be lost.
    return FTemp.WriteFile(aName, (aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

int KemoFixture::ImportSubstanceLines(const QStringList &aLines, bool aLock, bool aEnsure)
{
    // Counts on through the whole process, so two imports in one test get different files, such as
    // subst1.csv and subst2.csv.
    static int fileNumber = 0;
    const QString path = WriteCsv(QStringLiteral("subst%1.csv").arg(++fileNumber), aLines);
    return TKEMOInterface::GetSingleton().ImportSubstances(path, QStringLiteral(","), QStringLiteral("."),
                                                           QStringLiteral("\""), aLock, aEnsure);
}

int KemoFixture::ImportRelationLines(const QStringList &aLines, bool aEnsure)
{
    static int fileNumber = 0;
    // The column line is added here, so callers pass only data lines such as "P,M,1,0.5".
    // Substance lines must bring their own column line.
    QStringList lines{KEMOConstants::MetaboliteImportColumns.join(QLatin1Char(','))};
    lines << aLines;
    const QString path = WriteCsv(QStringLiteral("metab%1.csv").arg(++fileNumber), lines);
    return TKEMOInterface::GetSingleton().ImportMetabolites(path, QStringLiteral(","), QStringLiteral("."),
                                                            QStringLiteral("\""), aEnsure);
}

QString KemoFixture::GuidOf(const QString &aCode)
{
    const QString guid = TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode);
    EXPECT_FALSE(guid.isEmpty()) << "no substance " << aCode.toStdString();
    return guid;
}

QStringList CompleteSubstanceLines(const QStringList &aCodes)
{
    // Sorption option 3 and crop dissipation option 1 with optimum moisture:
    // these are all the values a run needs.
    QStringList lines{QStringLiteral(
        "SubstanceCode,Name,MolMass,DT50Ref,TemRefTra,MolEntTra,OptCntLiqTraRef,ExpLiqTra,OptCofFreCode,"
        "KomEql,"
        "TemRefSor,MolEntSor,ConLiqRef,ExpFre,FacSorNeqEql,CofDesRat,PreVapRef,TemRefVap,MolEntVap,SlbWatRef,"
        "TemRefSlb,MolEntSlb,CofDifWatRef,CofDifAirRef,TemRefDif,FacUpt,OptDspCrp,DT50DspCrp,FacWasCrp")};
    // Both %1 markers take the code, so P gives a line starting P,"Name of P",200,30. The values
    // follow the order of the column line above; a column added there needs a value here.
    for (const QString &code : aCodes)
        lines << QStringLiteral(
                     "%1,\"Name of %1\",200,30,20,65.4,Yes,0.7,3,50,20,0,1,0.9,0,0,1e-05,20,95,100,20,27,"
                     "4.3e-05,0.43,20,0.5,1,10,100")
                     .arg(code);
    return lines;
}
