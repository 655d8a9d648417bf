// Commands that import time series from text files into the database.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DataModule.h"
#include "Exceptions.h"

#include <QFileInfo>

namespace
{

// A refused or failed import; the series is unchanged.
constexpr int ecImportFailed = 1;

// Ties the word typed after "import" to the kind of series the data module imports.
struct TImportTarget {
    const char *Word;
    TTimeSeriesKind Kind;
};

// The usage text spells these words out by hand, so a new row needs a change there too.
const TImportTarget ImportTargets[] = {{"daily", tkMeteoDaily},
                                       {"hourly", tkMeteoHourly},
                                       {"irrigation", tkIrrigation},
                                       {"groundwater", tkGroundWater},
                                       {"pressure-head", tkPressureHead}};

// The kind of series decides how many words are expected and whether a location is passed on.
// Everything about the arguments is settled before the database is opened.
class TImportCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("import"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "import daily|hourly|irrigation FILE | import groundwater|pressure-head LOCATIONCODE FILE");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "replaces the series of the file's station or scheme, or of the location, by the "
            "file's lines; prints the number of records, exit 1 when refused or failed");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QStringList rest = aArguments.TakeRest();
        if (rest.isEmpty())
            throw ECliUsage{QStringLiteral("import needs what to import")};
        const TImportTarget *target = nullptr;
        for (const TImportTarget &candidate : ImportTargets)
            if (rest.first() == QLatin1String(candidate.Word))
                target = &candidate;
        if (!target)
            throw ECliUsage{QStringLiteral("unknown kind of series \"%1\"").arg(rest.first())};
        // A file that carries its own code needs two words, the kind and the file; otherwise the
        // location code stands between them, as in "import groundwater LOCATIONCODE FILE", which
        // makes three.
        const bool forLocation = !TimeSeriesImportKind(target->Kind).CodeInFile;
        if (rest.size() != (forLocation ? 3 : 2))
            throw ECliUsage{
                forLocation ? QStringLiteral("import %1 needs a location code and a file").arg(rest.first())
                            : QStringLiteral("import %1 needs exactly one file").arg(rest.first())};
        const QString location = forLocation ? rest.at(1) : QString();
        // The file is the last word in both forms, so no case distinction is needed here.
        const QString file = QFileInfo(rest.last()).absoluteFilePath();

        // Opened outside the try block, so a database that does not open leaves Run as an
        // exception and is not reported as a failed import.
        TCliSession session(aOptions.Database, false);
        try {
            const int records = session.DM().ImportTimeSeriesFile(target->Kind, file, location);
            PrintOut(QStringLiteral("Imported: %1 record(s)").arg(records));
            return ecSuccess;
        } catch (const EAbort &) {
            // The refusal is on stderr already.
        } catch (const EAssertionFailed &) {
            // Rethrown ahead of the ETraxoError handler, so that a broken assumption in the
            // program is not shown as a refused file.
            throw;
        } catch (const ETraxoError &error) {
            // Messages can separate their lines by a carriage return, which on a terminal would go
            // back and overwrite the line; it is printed as a line feed instead.
            PrintError(QString(error.message()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        }
        return ecImportFailed;
    }
};

} // namespace

void AddImportCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TImportCommand>());
}
