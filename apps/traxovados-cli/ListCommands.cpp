// Commands that create a database or list what it holds.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DACDatabaseConnection.h"
#include "DataModule.h"
#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace
{

// Three commands make a database file or print what one holds. Each Run deals with its arguments
// first, so a wrong call ends before a database is touched. It then opens a TCliSession, which as
// a local object lasts until its block ends, and create-database uses one merely as a test of the
// new file. The two listing commands print a tab-separated header line and then one line per
// record, read by row index from the data module's tables. AddListCommands puts one object of each
// class into the caller's list.
class TCreateDatabaseCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("create-database"); }
    QString Usage() const override { return QStringLiteral("create-database FILE.fdb"); }
    QString Summary() const override
    {
        return QStringLiteral("a new database from the template; refuses an existing file");
    }
    // The database is this command's result and is named as its own argument, so no --database is
    // needed.
    bool NeedsDatabase() const override { return false; }

    int Run(const TCliGlobalOptions &, TCliArguments &aArguments) override
    {
        const QStringList rest = aArguments.TakeRest();
        if (rest.size() != 1)
            throw ECliUsage{QStringLiteral("create-database needs exactly one file name")};
        const QString path = QFileInfo(rest.first()).absoluteFilePath();
        // Checked before copying, so that the file removed after a failed opening below is one
        // this command made. QFile::copy refuses an existing target as well, but its failure would
        // be reported with the advice about the template and the folder.
        if (QFileInfo::exists(path))
            throw ETraxoError(QStringLiteral("\"%1\" exists already; choose a new file name").arg(path));
        const QString templatePath = ProgramTemplateDBPath();
        QFile source(templatePath);
        if (!source.copy(path))
            throw ETraxoError(
                QStringLiteral("Could not copy the template \"%1\" to \"%2\": %3.\rCheck that you may "
                               "read the template and write in the folder of the new file.")
                    .arg(templatePath, path, source.errorString()));
        // QFile::copy carries the template's permissions over, and a read-only template would give
        // a database that cannot be written. This has to happen before the session opens the file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        try {
            TCliSession session(path, false); // proves the copy opens
        } catch (...) {
            // The session belongs to the try block and is gone by the time this handler runs, so
            // the file is no longer held by it. The rethrow keeps the original error for main to
            // print.
            QFile::remove(path);
            throw;
        }
        PrintOut(path);
        return ecSuccess;
    }
};

class TProjectsCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("projects"); }
    QString Usage() const override { return QStringLiteral("projects"); }
    QString Summary() const override { return QStringLiteral("the projects, PROJECTID and DESCRIPTION"); }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        aArguments.ExpectEnd();
        TCliSession session(aOptions.Database, false);
        TTableDataset &projects = session.DM().Table(QStringLiteral("PROJECTS"));
        // The rows are loaded before they are counted; a database without projects gives the
        // header line alone.
        session.DM().OpenOrRefresh(projects);
        PrintOut(QStringLiteral("PROJECTID\tDESCRIPTION"));
        // The two-value arg() fills both places in one pass, so a percent sign inside a value is
        // not taken for a place marker.
        for (int row = 0; row < projects.RecordCount(); ++row)
            PrintOut(QStringLiteral("%1\t%2").arg(
                projects.ValueAt(row, QStringLiteral("PROJECTID")).toString(),
                projects.ValueAt(row, QStringLiteral("DESCRIPTION")).toString()));
        return ecSuccess;
    }
};

class TRunsCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("runs"); }
    QString Usage() const override { return QStringLiteral("runs [--project ID]"); }
    QString Summary() const override
    {
        return QStringLiteral("the runs of a project with their selection and results");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const int project = aArguments.TakeInt(QStringLiteral("--project"), -1);
        aArguments.ExpectEnd();
        TCliSession session(aOptions.Database, false);
        // RUNS is not opened here, unlike PROJECTS in the command above, so the project has to be
        // chosen before the table is read. The value -1 means that no project was named.
        session.UseProject(project);
        // The same list gives the header and the order of the values. SELECTEDFOREXECUTION must
        // stay at index 1, because the trimming below addresses it by position.
        const QStringList columns{"RUNID",          "SELECTEDFOREXECUTION", "NAME",
                                  "RESULTSSUMMARY", "RESULTSDETAILED",      "RESULTSREPORT"};
        PrintOut(columns.join(QLatin1Char('\t')));
        const TTableDataset &runs = session.DM().Table(QStringLiteral("RUNS"));
        for (int row = 0; row < runs.RecordCount(); ++row) {
            QStringList values;
            for (const QString &column : columns)
                values << runs.ValueAt(row, column).toString();
            // Without this a deselected run would print a blank between its tabs, not an empty
            // field.
            values[1] = values[1].trimmed(); // a deselected run holds one blank
            PrintOut(values.join(QLatin1Char('\t')));
        }
        return ecSuccess;
    }
};

} // namespace

void AddListCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TCreateDatabaseCommand>());
    aCommands.push_back(std::make_unique<TProjectsCommand>());
    aCommands.push_back(std::make_unique<TRunsCommand>());
}
