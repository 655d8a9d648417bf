// The soil exposure wizard on the command line: "check-tvf" tells whether the
// wizard would accept a transfer file, "wizard soil-exposure" makes one run per
// file as the dialog's Finish does, each file on its own.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "KEMOInterface.h"
#include "SoilExposureRunGenerator.h"
#include "TervasFileCheck.h"
#include "TervasTransferFile.h"
#include "WizardChoice.h"

#include <QDate>
#include <QFileInfo>

namespace
{

QDate DayMonthDate(const QString &aDayMonth)
{
    return QDate::fromString(aDayMonth + QStringLiteral("/1901"), QStringLiteral("d/M/yyyy"));
}

// A message of the core on one line: its carriage returns become blanks.
QString OneLine(const QString &aText)
{
    return aText.simplified();
}

// The first application date of the options: relative to an event, or a calendar day given as DD/MM
// (aDayMonth), whose day text the database gives later.
TSoilApplicationDate ApplicationDate(TCliArguments &aArguments, QString &aDayMonth)
{
    const QStringList relative = aArguments.TakeValues(QStringLiteral("--relative"), 2);
    aDayMonth = aArguments.TakeValue(QStringLiteral("--absolute"));
    if (relative.isEmpty() == aDayMonth.isEmpty())
        throw ECliUsage{QStringLiteral("give either --relative emergence|harvest DAYS or --absolute DD/MM")};
    if (!relative.isEmpty()) {
        const QString event = relative.at(0).toLower();
        if (event != QLatin1String("emergence") && event != QLatin1String("harvest"))
            throw ECliUsage{
                QStringLiteral("--relative takes emergence or harvest, not \"%1\"").arg(relative.at(0))};
        bool ok = false;
        const int days = relative.at(1).toInt(&ok);
        if (!ok)
            throw ECliUsage{
                QStringLiteral("--relative needs a whole number of days, not \"%1\"").arg(relative.at(1))};
        return TSoilApplicationDate::RelativeTo(
            event == QLatin1String("harvest") ? QStringLiteral("Harvest") : QStringLiteral("Emergence"),
            days);
    }
    // The calendar has no 29 February, as the wizard's date list.
    if (!DayMonthDate(aDayMonth).isValid())
        throw ECliUsage{
            QStringLiteral("--absolute needs a day of the year as DD/MM, not \"%1\"").arg(aDayMonth)};
    return TSoilApplicationDate::Absolute(QString());
}

// The calendar day text of DateTimeCounting for a DD/MM option.
QString DateInYear(TdmVados &aDM, const QString &aDayMonth)
{
    const QDate date = DayMonthDate(aDayMonth);
    auto query = aDM.SelectQuery(
        QStringLiteral("SELECT DATEINYEAR FROM DATETIMECOUNTING WHERE DAYINYEAR=%1").arg(date.dayOfYear()));
    if (!query->Query().isValid())
        throw ETraxoError(QStringLiteral("The calendar of the database has no day %1").arg(date.dayOfYear()));
    return query->Query().value(0).toString();
}

class TCheckTvfCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("check-tvf"); }
    QString Usage() const override { return QStringLiteral("check-tvf FILE.tvf"); }
    QString Summary() const override
    {
        return QStringLiteral(
            "reads a soil-exposure transfer file as the soil exposure wizard does: OK and a "
            "summary, or the problem and the line, exit 1");
    }
    bool NeedsDatabase() const override { return false; }

    int Run(const TCliGlobalOptions &, TCliArguments &aArguments) override
    {
        const QStringList files = aArguments.TakeRest();
        if (files.size() != 1)
            throw ECliUsage{QStringLiteral("name one transfer file")};
        TReadTervasTransferFile file(files.first());
        try {
            ReadTervasFileForWizard(file);
        } catch (const ETraxoError &error) {
            PrintError(OneLine(error.message()));
            if (!file.ParsedLine().isEmpty())
                PrintError(QStringLiteral("Line=\"%1\"").arg(file.ParsedLine()));
            return ecNothingGenerated;
        }
        PrintOut(QStringLiteral("OK"));
        PrintOut(TervasFileSummary(file));
        return ecSuccess;
    }
};

} // namespace

QString SoilExposureWizardUsage()
{
    return QStringLiteral(
        "wizard soil-exposure FILE.tvf... (--relative emergence|harvest DAYS | --absolute DD/MM) "
        "[--project ID | --project-name TEXT]");
}

int RunSoilExposureWizard(const TCliGlobalOptions &aOptions, TCliArguments &aArguments)
{
    QString absolute;
    TSoilApplicationDate date = ApplicationDate(aArguments, absolute);
    const TWizardProjectChoice project = WizardProjectOptions(aArguments, DefaultSoilExposureProjectName);
    QStringList files = aArguments.TakeRest();
    files.removeFirst(); // the wizard's name
    if (files.isEmpty())
        throw ECliUsage{QStringLiteral("name at least one transfer file")};

    TCliSession session(aOptions.Database, true);
    TdmVados &dm = session.DM();
    if (!date.Relative)
        date.FirstDate = DateInYear(dm, absolute);
    if (!project.NewProject)
        session.UseProject(project.ProjectID);

    // As the dialog's list: only files the wizard accepts take part.
    bool failed = false;
    QStringList accepted;
    for (const QString &path : files) {
        TReadTervasTransferFile file(path);
        try {
            ReadTervasFileForWizard(file);
            accepted << path;
        } catch (const ETraxoError &error) {
            PrintError(QStringLiteral("%1: %2").arg(
                path, OneLine(TervasRejectionMessage(error.message(), file.ParsedLine()))));
            failed = true;
        }
    }
    if (accepted.isEmpty())
        return ecNothingGenerated;

    TSoilExposureRunGenerator generator(dm, TKEMOInterface::GetSingleton());
    generator.ChooseProject(project);
    int lastRun = NoRunToShow;
    for (const QString &path : accepted) {
        try {
            lastRun = generator.GenerateRun(path, date);
            PrintOut(QStringLiteral("%1: run %2").arg(path).arg(lastRun));
        } catch (const ETraxoError &error) {
            PrintError(QStringLiteral("%1: %2").arg(path, OneLine(error.message())));
            failed = true;
        }
    }
    // As after the desktop program's wizard: the target project and its last new run are shown next time.
    ShowRunAfterWizard(dm, lastRun);
    return failed ? ecNothingGenerated : ecSuccess;
}

std::unique_ptr<TCliCommand> CreateCheckTvfCommand()
{
    return std::make_unique<TCheckTvfCommand>();
}
