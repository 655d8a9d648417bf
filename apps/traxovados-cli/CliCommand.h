#pragma once
// The command-line program as a set of small commands over the same core
// classes the windows use. Each command parses its own arguments, writes its
// result to stdout and its messages to stderr, and returns an exit code.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

enum TCliExitCode : int {
    ecSuccess = 0,
    ecRunsFailed = 1,       // some run did not end cleanly
    ecNothingGenerated = 1, // a wizard found nothing to generate
    ecUsage = 2,            // bad arguments, a database that does not open, any other error
};

// What every command gets: the options before the command name.
struct TCliGlobalOptions {
    QString Database; // --database FILE
    bool Yes = false; // --yes: questions are answered Yes/OK
};

// A usage fault: the message goes to stderr with the command's usage line.
struct ECliUsage {
    QString Message;
};

// The arguments after the command name, taken one by one.
class TCliArguments
{
public:
    explicit TCliArguments(QStringList aArguments) : FArguments(std::move(aArguments)) {}

    // Removes a flag wherever it stands; true when it was there.
    bool TakeFlag(const QString &aName);
    // Removes "--name VALUE"; aDefault when absent. A missing value is a usage fault.
    QString TakeValue(const QString &aName, const QString &aDefault = QString());
    // Removes "--name VALUE1 .. VALUEn"; empty when absent. Missing values are a usage fault.
    QStringList TakeValues(const QString &aName, int aCount);
    // Removes every "--name VALUE" of a repeatable option ("--vary A --vary B"); the values in order.
    QStringList TakeRepeated(const QString &aName);
    // The first remaining word (empty when none), left in place.
    QString First() const { return FArguments.value(0); }
    // TakeValue read as a whole number; a usage fault when it is none.
    int TakeInt(const QString &aName, int aDefault);
    // The remaining words; an unknown "--option" among them is a usage fault.
    QStringList TakeRest();
    // A usage fault when anything is left.
    void ExpectEnd();

private:
    QStringList FArguments;
};

class TCliCommand
{
public:
    virtual ~TCliCommand() = default;
    virtual QString Name() const = 0;
    // One line for --help: the arguments.
    virtual QString Usage() const = 0;
    virtual QString Summary() const = 0;
    // Whether the command works on the database given by --database.
    virtual bool NeedsDatabase() const { return true; }
    // Whether the command with these arguments draws pictures (charts), which needs a GUI application
    // object; the program then makes one on the offscreen platform, so it still needs no display.
    virtual bool DrawsPictures(const QStringList &aArguments) const
    {
        Q_UNUSED(aArguments);
        return false;
    }
    virtual int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) = 0;
};

std::vector<std::unique_ptr<TCliCommand>> CreateCliCommands();

// aWord read as a run id; a usage fault of aCommand when it is none.
int RunIDArgument(const QString &aWord, const QString &aCommand);

// Lines of text for stdout and stderr, flushed at once.
void PrintOut(const QString &aLine);
void PrintError(const QString &aLine);
