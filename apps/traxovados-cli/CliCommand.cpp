/*
 * Takes a command's arguments out of one shared list by name, prints its lines and builds the list
 * of commands. Each Take method removes what it recognises, so a command first takes its options
 * and then calls TakeRest or ExpectEnd, which treat what is left as words or as a fault. Bad input
 * leaves as ECliUsage.
 */
#include "CliCommand.h"
#include "CliCommands.h"

#include <QTextStream>

#include <cstdio>

bool TCliArguments::TakeFlag(const QString &aName)
{
    // Removes repeats too, so a flag given twice does not trip ExpectEnd later.
    return FArguments.removeAll(aName) > 0;
}

QString TCliArguments::TakeValue(const QString &aName, const QString &aDefault)
{
    const qsizetype at = FArguments.indexOf(aName);
    if (at < 0)
        return aDefault;
    // The next word is taken as the value whatever it looks like, even if it starts with "--".
    if (at + 1 >= FArguments.size())
        throw ECliUsage{QStringLiteral("%1 needs a value").arg(aName)};
    const QString value = FArguments.at(at + 1);
    FArguments.remove(at, 2);
    return value;
}

QStringList TCliArguments::TakeValues(const QString &aName, int aCount)
{
    const qsizetype at = FArguments.indexOf(aName);
    if (at < 0)
        return {};
    // With three arguments and the name at 0, two values fit (0 + 2 < 3) but three do not (0 + 3
    // >= 3).
    if (at + aCount >= FArguments.size())
        throw ECliUsage{QStringLiteral("%1 needs %2 values").arg(aName).arg(aCount)};
    const QStringList values = FArguments.mid(at + 1, aCount);
    FArguments.remove(at, aCount + 1);
    return values;
}

QStringList TCliArguments::TakeRepeated(const QString &aName)
{
    QStringList values;
    // Stops at the null default of TakeValue, not at an empty value, so an empty value is kept in
    // the list.
    for (QString value = TakeValue(aName); !value.isNull(); value = TakeValue(aName))
        values << value;
    return values;
}

int TCliArguments::TakeInt(const QString &aName, int aDefault)
{
    const QString text = TakeValue(aName);
    // An empty value counts as absent and gives the default, not a fault.
    if (text.isEmpty())
        return aDefault;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ECliUsage{QStringLiteral("%1 needs a whole number, not \"%2\"").arg(aName, text)};
    return value;
}

QStringList TCliArguments::TakeRest()
{
    for (const QString &argument : FArguments)
        if (argument.startsWith(QLatin1String("--")))
            throw ECliUsage{QStringLiteral("unknown option %1").arg(argument)};
    // The swap empties the list, so a later ExpectEnd passes.
    QStringList rest;
    rest.swap(FArguments);
    return rest;
}

void TCliArguments::ExpectEnd()
{
    if (!FArguments.isEmpty())
        throw ECliUsage{QStringLiteral("unexpected argument \"%1\"").arg(FArguments.first())};
}

int RunIDArgument(const QString &aWord, const QString &aCommand)
{
    bool ok = false;
    const int runID = aWord.toInt(&ok);
    if (!ok)
        throw ECliUsage{QStringLiteral("%1 needs a run id, not \"%2\"").arg(aCommand, aWord)};
    return runID;
}

void PrintOut(const QString &aLine)
{
    std::fputs((aLine + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void PrintError(const QString &aLine)
{
    std::fputs((aLine + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

std::vector<std::unique_ptr<TCliCommand>> CreateCliCommands()
{
    std::vector<std::unique_ptr<TCliCommand>> commands;
    AddListCommands(commands);
    AddRunCommands(commands);
    AddGraphCommands(commands);
    AddDetailedGraphCommands(commands);
    AddImportCommands(commands);
    AddCopyCommands(commands);
    AddResultCommands(commands);
    AddWizardCommands(commands);
    commands.push_back(CreateCheckDatabaseCommand());
    AddVariationCommands(commands);
    AddEnsembleCommands(commands);
    AddFitCommands(commands);
    return commands;
}
