// The run wizards on the command line: the groundwater wizard takes its page
// choices as options, stores them as the dialog does, and generates the runs;
// the soil exposure wizard lives in SoilExposureCommands.cpp.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "GroundwaterRunGenerator.h"
#include "GroundwaterWizardChoices.h"
#include "KEMOInterface.h"
#include "WizardChoice.h"

#include <QSqlRecord>

#include <functional>

namespace
{

// Splits at the commas, drops empty parts and trims the rest: "A1, B2,,C3" gives A1, B2 and C3.
// Order and repeated codes are kept. An option that is missing or holds only commas leaves no code
// and raises the usage error.
QStringList CodeList(TCliArguments &aArguments, const QString &aOption)
{
    const QString text = aArguments.TakeValue(aOption);
    QStringList codes;
    for (const QString &code : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes << code.trimmed();
    if (codes.isEmpty())
        throw ECliUsage{QStringLiteral("%1 needs at least one code").arg(aOption)};
    return codes;
}

// A missing option and one with an empty value are treated alike: both raise the usage error, so
// the caller always gets text.
QString RequiredValue(TCliArguments &aArguments, const QString &aOption)
{
    const QString value = aArguments.TakeValue(aOption);
    if (value.isEmpty())
        throw ECliUsage{QStringLiteral("%1 is required").arg(aOption)};
    return value;
}

// What the options name, checked against the database and the library before anything is written.
class TGroundwaterRequest
{
public:
    // Names as the database has them, not the codes typed; the Store functions are given these.
    QStringList CropNames;
    QStringList LocationNames;
    QString SubstanceGUID;
    // The Resolve methods fill in only the scheme and the interval. The project is added by the
    // command once there are no problems.
    TGroundwaterRunSettings Settings;
    // The Resolve methods add to this and do not raise, so one call can report every wrong code.
    // The other fields may be used only while it is empty.
    QStringList Problems;

    // The SELECT must name NAME first and the column to be judged second: ResolveNames takes
    // column 0 as the result, and the check reads column 1. The %1 has no quotes around it because
    // Row puts in a literal that is already quoted.
    void ResolveCrops(TdmVados &aDM, const QStringList &aCodes)
    {
        CropNames = ResolveNames(
            aDM, QStringLiteral("SELECT NAME, WIZARDSELECTED FROM CROPS WHERE UPPER(CROPCODE) = UPPER(%1)"),
            aCodes, QStringLiteral("crop"), [](const QVariantList &aRow, const QString &aCode) {
                // An empty text means accepted. Only -1 refuses the crop; any other value lets it
                // through.
                return aRow.at(1).toInt() != -1
                           ? QString()
                           : QStringLiteral("The crop \"%1\" is not offered by the wizard").arg(aCode);
            });
    }

    // Works as for the crops, with the location's type as the second column. Only the type TRAXO,
    // written exactly so, is accepted.
    void ResolveLocations(TdmVados &aDM, const QStringList &aCodes)
    {
        LocationNames = ResolveNames(
            aDM,
            QStringLiteral("SELECT NAME, LOCATIONTYPE FROM LOCATIONS WHERE UPPER(LOCATIONCODE) = UPPER(%1)"),
            aCodes, QStringLiteral("location"), [](const QVariantList &aRow, const QString &aCode) {
                return aRow.at(1).toString() == QLatin1String("TRAXO")
                           ? QString()
                           : QStringLiteral("The location \"%1\" is no standard (TRAXO) location").arg(aCode);
            });
    }

    void ResolveSubstance(TKEMOInterface &aKEMO, const QString &aCode)
    {
        // The code is looked up in the substance library and not in the database. An empty GUID is
        // the sign for an unknown code.
        SubstanceGUID = aKEMO.GetGUIDBySubstanceCode(aCode);
        if (SubstanceGUID.isEmpty())
            Problems << QStringLiteral("The substance library has no substance \"%1\"").arg(aCode);
    }

    void ResolveScheme(TdmVados &aDM, const QString &aCode)
    {
        const auto row = Row(aDM,
                             QStringLiteral("SELECT APPLICATIONSCHEMECODE FROM APPLICATIONSCHEMES WHERE "
                                            "UPPER(APPLICATIONSCHEMECODE) = UPPER(%1)"),
                             aCode);
        // A scheme with the code NO is refused just like a missing one, in whatever case it is
        // written. The empty row has to be tested first, since at(0) needs a value.
        if (row.isEmpty() || row.at(0).toString().toUpper() == QLatin1String("NO"))
            Problems << QStringLiteral("There is no application scheme \"%1\"").arg(aCode);
        else
            Settings.ApplicationSchemeCode = row.at(0).toString();
    }

    void ResolveInterval(TdmVados &aDM, const QString &aInterval)
    {
        const QStringList intervals = WizardRepeatIntervals(aDM);
        // Compared as exact text, unlike the codes above. The message lists the intervals on
        // offer, so the user can copy one.
        if (!intervals.contains(aInterval))
            Problems << QStringLiteral("There is no repeat interval \"%1\"; the wizard offers %2")
                            .arg(aInterval, intervals.join(QStringLiteral(", ")));
        // Set even when the interval is unknown. That does no harm, because the problem just added
        // stops the command before the settings are used.
        Settings.RepeatInterval = aInterval;
    }

private:
    // The first column (the name) of the row each code selects with aSelect; a code without a row, or
    // whose row aRefusal gives a text for, adds a problem instead.
    QStringList ResolveNames(TdmVados &aDM, const QString &aSelect, const QStringList &aCodes,
                             const QString &aWhat,
                             const std::function<QString(const QVariantList &, const QString &)> &aRefusal)
    {
        QStringList names;
        for (const QString &code : aCodes) {
            const QVariantList row = Row(aDM, aSelect, code);
            // The missing row is dealt with first, so aRefusal is called only with a row that has
            // its columns. Each code adds either a name or a problem, never both.
            const QString refusal = row.isEmpty() ? QStringLiteral("There is no %1 \"%2\"").arg(aWhat, code)
                                                  : aRefusal(row, code);
            if (refusal.isEmpty())
                names << row.at(0).toString();
            else
                Problems << refusal;
        }
        return names;
    }

    // Returns the columns of the first matching row in the order of the SELECT, or an empty list
    // when nothing matches; callers test for that before they use at(). The code is user input, so
    // it goes into the SQL through QuotedSQLStr.
    static QVariantList Row(TdmVados &aDM, const QString &aSQL, const QString &aCode)
    {
        auto query = aDM.SelectQuery(aSQL.arg(QuotedSQLStr(aCode)));
        QVariantList values;
        if (query->Query().isValid())
            for (int column = 0; column < query->Query().record().count(); ++column)
                values << query->Query().value(column);
        return values;
    }
};

// Run goes through fixed stages: read the options, resolve them all, stop if there is a problem,
// store the choices, generate. Writing starts only after the stop, so a wrong code leaves the
// database unchanged.
class TWizardCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("wizard"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "wizard groundwater --crops CODE[,CODE...] --locations CODE[,CODE...] --substance CODE "
                   "--application-scheme CODE --repeat-interval VALUE [--project ID | --project-name TEXT]\n "
                   " ") +
               SoilExposureWizardUsage();
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "one standard groundwater run per chosen crop at each chosen standard location, in a "
            "new project (default) or project ID; exit 1 when no standard scenario matches;\n"
            "      soil-exposure: one soil-exposure run per TERVAS transfer file, its substances put into "
            "the "
            "library; prints each file's new run or its error, exit 1 when any file failed");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        // Only looks at the first word and takes nothing. It must come before the options are
        // read, because the other wizard has different ones, and it still expects its own name
        // among the remaining words.
        if (aArguments.First() == QLatin1String("soil-exposure"))
            return RunSoilExposureWizard(aOptions, aArguments);
        const QStringList crops = CodeList(aArguments, QStringLiteral("--crops"));
        const QStringList locations = CodeList(aArguments, QStringLiteral("--locations"));
        const QString substance = RequiredValue(aArguments, QStringLiteral("--substance"));
        const QString scheme = RequiredValue(aArguments, QStringLiteral("--application-scheme"));
        const QString interval = RequiredValue(aArguments, QStringLiteral("--repeat-interval"));
        const TWizardProjectChoice project = WizardProjectOptions(aArguments, DefaultGroundwaterProjectName);
        // With the options taken out, the single word "groundwater" must be left. A missing name,
        // another name or an extra word all end in this error.
        if (aArguments.TakeRest() != QStringList{QStringLiteral("groundwater")})
            throw ECliUsage{QStringLiteral("name the wizard: groundwater or soil-exposure")};

        TCliSession session(aOptions.Database, true);
        TdmVados &dm = session.DM();
        TKEMOInterface &library = TKEMOInterface::GetSingleton();
        TGroundwaterRequest request;
        request.ResolveCrops(dm, crops);
        request.ResolveLocations(dm, locations);
        request.ResolveSubstance(library, substance);
        request.ResolveScheme(dm, scheme);
        request.ResolveInterval(dm, interval);
        // All problems are shown together, one to a line. The closing sentence holds because the
        // Resolve methods only read; the Store calls must stay below this point.
        if (!request.Problems.isEmpty())
            throw ETraxoError(request.Problems.join(QLatin1Char('\n')) +
                              QStringLiteral("\nNothing was written."));

        request.Settings.NewProject = project.NewProject;
        request.Settings.ProjectID = project.ProjectID;
        request.Settings.ProjectName = project.ProjectName;
        // A new project has no id yet, so there is nothing to select; ProjectID is -1 in that
        // case.
        if (!project.NewProject)
            session.UseProject(project.ProjectID);
        // Generate receives neither crops, locations nor substance in its settings. It depends on
        // these stored choices, so they have to be written before it runs.
        StoreSelectedCrops(dm, request.CropNames);
        StoreSelectedLocations(dm, request.LocationNames);
        StoreSubstanceGUID(dm, request.SubstanceGUID);
        StoreRepeatInterval(dm, request.Settings.RepeatInterval);

        TGroundwaterRunGenerator generator(dm, library);
        // The generator knows its target project after this call, so TargetProjectID is read only
        // below.
        const int count = generator.Generate(request.Settings);
        // As after the desktop program's wizard: the target project is the one shown next time.
        ShowRunAfterWizard(dm, NoRunToShow);
        PrintOut(
            QStringLiteral("Generated %1 runs in project %2").arg(count).arg(generator.TargetProjectID()));
        // No run at all is reported as ecNothingGenerated, though the choices stored above remain.
        return count > 0 ? ecSuccess : ecNothingGenerated;
    }
};

} // namespace

// Shared by both wizards, which differ only in the default name. The options are taken and checked
// without a session, so a mistake here ends the command before the database is opened.
TWizardProjectChoice WizardProjectOptions(TCliArguments &aArguments, const QString &aDefaultName)
{
    const int project = aArguments.TakeInt(QStringLiteral("--project"), -1);
    const QString projectName = aArguments.TakeValue(QStringLiteral("--project-name"));
    if (project != -1 && !projectName.isEmpty())
        throw ECliUsage{QStringLiteral("give --project or --project-name, not both")};
    // -1 means not given and is allowed; 0 and anything below -1 cannot be an id.
    if (project == 0 || project < -1)
        throw ECliUsage{QStringLiteral("--project needs a project id")};
    // If removing the extended characters changes the name, it had some. It is then refused, so
    // that no project is made under a name the user did not type.
    if (WithoutExtendedCharacters(projectName) != projectName)
        throw ECliUsage{QStringLiteral("--project-name takes 7-bit ASCII characters only")};
    // "--project 5" gives false and 5, with the default name going along unused. "--project-name
    // Test" gives true, -1 and "Test". With neither option it is a new project under the default
    // name.
    return {project == -1, project, projectName.isEmpty() ? aDefaultName : projectName};
}

// The check of transfer files is made by a function, since its class is local to another source
// file.
void AddWizardCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TWizardCommand>());
    aCommands.push_back(CreateCheckTvfCommand());
}
