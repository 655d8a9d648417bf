// Run variations on the command line: the overrides of one run (set, list,
// clear) and runs made from a table of variations (batch). The same core as
// the run editor's list of overrides and the "Runs from a table..." dialog.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "KEMOInterface.h"
#include "RunOverrideScope.h"
#include "VariationBatch.h"
#include "WizardChoice.h"

#include <QFileInfo>

namespace
{

// Two commands give runs values that differ from the library or the scheme: one edits the
// overrides of a single run, the other makes a run from each row of a table. Both open the session
// with its second argument true and work with the TKEMOInterface singleton. Both also check the
// whole input before the first write, so a single wrong assignment or row leaves the database as
// it was and all problems found are shown together. A batch has a fixed order: Read, then either
// Faults or Generate, then TargetProjectID.
class TOverrideCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("override"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "override set RUNID TARGET=VALUE... | override list RUNID | override clear RUNID");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "values a run's input file takes instead of the library's or the scheme's: TARGET is "
            "SUBSTANCE.ATTRIBUTE (the parent or a metabolite of the run's scheme), ATTRIBUTE (the run's own "
            "substance) or ApplicationN.Dosage; a change makes the run's results unavailable");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QStringList words = aArguments.TakeRest();
        // value() gives an empty string when the word is missing, so a bare "override" ends in the
        // usage error below and not in an access past the end of the list.
        const QString action = words.value(0);
        if (!QStringList{"set", "list", "clear"}.contains(action))
            throw ECliUsage{QStringLiteral("override needs set, list or clear")};
        const int runID = RunIDArgument(words.value(1), QStringLiteral("override %1").arg(action));
        const QStringList assignments = words.mid(2);
        // One comparison covers both wrong calls. For "set" without assignments both sides are
        // true, and for "list 12 X=1" both are false; either way they are equal and the command is
        // refused. "set 12 X=1" and "list 12" give unequal sides and pass.
        if ((action == QLatin1String("set")) == assignments.isEmpty())
            throw ECliUsage{action == QLatin1String("set")
                                ? QStringLiteral("override set needs at least one TARGET=VALUE")
                                : QStringLiteral("override %1 takes only the run id").arg(action)};

        TCliSession session(aOptions.Database, true);
        TdmVados &dm = session.DM();
        session.UseProject(ProjectOfRun(dm, runID));
        // The scope knows which targets this run allows; it turns typed assignments into overrides
        // and overrides back into text.
        const TRunOverrideScope scope = TRunOverrideScope::OfRun(dm, TKEMOInterface::GetSingleton(), runID);
        if (action == QLatin1String("list")) {
            for (const QString &line : scope.Texts(ReadRunOverrides(dm, runID)))
                PrintOut(line);
            return ecSuccess;
        }
        TRunOverrideSet set;
        QStringList problems;
        // Resolve adds a good assignment to the set and returns a text for a bad one. The loop
        // goes on after a problem so that the user sees all of them in one go.
        for (const QString &assignment : assignments)
            if (const QString problem = scope.Resolve(assignment, set); !problem.isEmpty())
                problems << problem;
        if (!problems.isEmpty())
            throw ETraxoError(problems.join(QLatin1Char('\n')) + QStringLiteral("\nNothing was changed."));
        // For "clear" there are no assignments and the set is empty, so the last argument alone
        // tells the routine to clear. This is the first write of the command.
        ChangeRunOverrides(dm, runID, set, action == QLatin1String("clear"));
        // Read again from the database, so the lines show what is stored now and not merely what
        // was typed.
        for (const QString &line : scope.Texts(ReadRunOverrides(dm, runID)))
            PrintOut(line);
        return ecSuccess;
    }
};

class TBatchCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("batch"); }
    QString Usage() const override
    {
        return QStringLiteral("batch FILE.csv [--project ID | --project-name TEXT]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "one run per row of a table (header row; \",\" or \";\"): a copy of the base run in column RUN, "
            "or "
            "a standard groundwater run of LOCATION, CROP, SUBSTANCE, APPLICATIONSCHEME [REPEATINTERVAL]; "
            "[NAME] and override columns; every faulty row is reported by its line and nothing is written "
            "(exit 1)");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        // Takes the project options out first, so that the table file is the only word left for
        // the size check.
        const TWizardProjectChoice project = WizardProjectOptions(aArguments, DefaultVariationProjectName);
        const QStringList rest = aArguments.TakeRest();
        if (rest.size() != 1)
            throw ECliUsage{QStringLiteral("batch needs one table file")};

        TCliSession session(aOptions.Database, true);
        TdmVados &dm = session.DM();
        // For a new project the id is -1, which must not reach UseProject: there it would stand
        // for a project that was not named.
        if (!project.NewProject)
            session.UseProject(project.ProjectID);
        TVariationBatch batch(dm, TKEMOInterface::GetSingleton());
        // When Read fails, the command leaves before Generate, which is what makes the message
        // "Nothing was written." true.
        if (!batch.Read(QFileInfo(rest.front()).absoluteFilePath())) {
            for (const QString &fault : batch.Faults())
                PrintError(fault);
            PrintError(QStringLiteral("Nothing was written."));
            return ecNothingGenerated;
        }
        const int count = batch.Generate(project);
        // As after a wizard: the target project is the one shown next time.
        ShowRunAfterWizard(dm, NoRunToShow);
        // The project id is asked of the batch after generating, since the choice holds no id for
        // a new project.
        PrintOut(QStringLiteral("Generated %1 runs in project %2").arg(count).arg(batch.TargetProjectID()));
        return ecSuccess;
    }
};

} // namespace

void AddVariationCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TOverrideCommand>());
    aCommands.push_back(std::make_unique<TBatchCommand>());
}
