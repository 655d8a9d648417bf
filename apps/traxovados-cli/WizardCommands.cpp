// The run wizards on the command line: the groundwater wizard takes its page
// choices as options, stores them as the dialog does, and generates the runs;
// the soil exposure wizard lives in SoilExposureCommands.cpp.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "GroundwaterRequest.h"
#include "GroundwaterRunGenerator.h"
#include "GroundwaterWizardChoices.h"
#include "KEMOInterface.h"
#include "WizardChoice.h"

namespace
{

// The groundwater wizard goes from options to runs in four stages: take the options, resolve their
// codes against database and library, store the choices, generate. Nothing is stored until the
// codes have been resolved without a problem. The helpers refuse missing values with ECliUsage,
// before a session is opened. A call for the soil exposure wizard is passed on untouched, and
// WizardProjectOptions gives that wizard and the batch command the same rules for the target
// project.
QStringList CodeList(TCliArguments &aArguments, const QString &aOption)
{
    const QString text = aArguments.TakeValue(aOption);
    QStringList codes;
    // Empty parts are dropped and blanks around a code removed, so "A, B,," gives A and B. A lone
    // comma gives no code and is refused like a missing option.
    for (const QString &code : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes << code.trimmed();
    if (codes.isEmpty())
        throw ECliUsage{QStringLiteral("%1 needs at least one code").arg(aOption)};
    return codes;
}

// A missing option and one with an empty value are treated alike, so callers get a text that is
// not empty.
QString RequiredValue(TCliArguments &aArguments, const QString &aOption)
{
    const QString value = aArguments.TakeValue(aOption);
    if (value.isEmpty())
        throw ECliUsage{QStringLiteral("%1 is required").arg(aOption)};
    return value;
}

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
        // This looks at the first word before any option is taken. The soil exposure wizard has
        // options of its own and removes its name from the words itself, so the arguments must
        // arrive there complete.
        if (aArguments.First() == QLatin1String("soil-exposure"))
            return RunSoilExposureWizard(aOptions, aArguments);
        const QStringList crops = CodeList(aArguments, QStringLiteral("--crops"));
        const QStringList locations = CodeList(aArguments, QStringLiteral("--locations"));
        const QString substance = RequiredValue(aArguments, QStringLiteral("--substance"));
        const QString scheme = RequiredValue(aArguments, QStringLiteral("--application-scheme"));
        const QString interval = RequiredValue(aArguments, QStringLiteral("--repeat-interval"));
        const TWizardProjectChoice project = WizardProjectOptions(aArguments, DefaultGroundwaterProjectName);
        // By now the known options are gone, so the wizard's name must be the only word left. The
        // comparison catches a missing name, a wrong one and surplus words.
        if (aArguments.TakeRest() != QStringList{QStringLiteral("groundwater")})
            throw ECliUsage{QStringLiteral("name the wizard: groundwater or soil-exposure")};

        TCliSession session(aOptions.Database, true);
        TdmVados &dm = session.DM();
        TKEMOInterface &library = TKEMOInterface::GetSingleton();
        // The request gathers what the Resolve calls find and keeps their complaints in Problems.
        // These are looked at once, after all five calls, so that several wrong codes are reported
        // together.
        TGroundwaterRequest request;
        request.ResolveCrops(dm, crops);
        request.ResolveLocations(dm, locations);
        request.ResolveSubstance(library, substance);
        request.ResolveScheme(dm, scheme);
        request.ResolveInterval(dm, interval);
        if (!request.Problems.isEmpty())
            throw ETraxoError(request.Problems.join(QLatin1Char('\n')) +
                              QStringLiteral("\nNothing was written."));

        request.Settings.NewProject = project.NewProject;
        request.Settings.ProjectID = project.ProjectID;
        request.Settings.ProjectName = project.ProjectName;
        // Comes before the choices are stored, so an exception over the project leaves the stored
        // choices as they were.
        if (!project.NewProject)
            session.UseProject(project.ProjectID);
        // Keep these writes between the checks and Generate. Earlier, a refused request would
        // already have changed the stored choices; later, they would follow the generation, which
        // is handed only the settings.
        StoreSelectedCrops(dm, request.CropNames);
        StoreSelectedLocations(dm, request.LocationNames);
        StoreSubstanceGUID(dm, request.SubstanceGUID);
        StoreRepeatInterval(dm, request.Settings.RepeatInterval);

        TGroundwaterRunGenerator generator(dm, library);
        const int count = generator.Generate(request.Settings);
        // As after the desktop program's wizard: the target project is the one shown next time.
        ShowRunAfterWizard(dm, NoRunToShow);
        PrintOut(
            QStringLiteral("Generated %1 runs in project %2").arg(count).arg(generator.TargetProjectID()));
        // Zero runs is no exception: the line above is still printed, and the exit code tells that
        // no scenario matched.
        return count > 0 ? ecSuccess : ecNothingGenerated;
    }
};

} // namespace

// Turns the two project options into one choice, with -1 standing for a project that was not
// given. Without options the result is a new project with the default name; "--project 7" gives
// the existing project 7; "--project-name Test" gives a new project called Test.
TWizardProjectChoice WizardProjectOptions(TCliArguments &aArguments, const QString &aDefaultName)
{
    const int project = aArguments.TakeInt(QStringLiteral("--project"), -1);
    const QString projectName = aArguments.TakeValue(QStringLiteral("--project-name"));
    if (project != -1 && !projectName.isEmpty())
        throw ECliUsage{QStringLiteral("give --project or --project-name, not both")};
    if (project == 0 || project < -1)
        throw ECliUsage{QStringLiteral("--project needs a project id")};
    // The name is compared with its own filtered form. If filtering would change it, the call is
    // refused, so the project does not silently get another name than the one typed.
    if (WithoutExtendedCharacters(projectName) != projectName)
        throw ECliUsage{QStringLiteral("--project-name takes 7-bit ASCII characters only")};
    // ProjectID is -1 for a new project, so callers look at NewProject before they use it.
    return {project == -1, project, projectName.isEmpty() ? aDefaultName : projectName};
}

void AddWizardCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TWizardCommand>());
    // The class of this command is local to its own source file, so a function there has to create
    // the object.
    aCommands.push_back(CreateCheckTvfCommand());
}
