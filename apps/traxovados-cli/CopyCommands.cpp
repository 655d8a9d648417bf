// "copy": the scenario editors' "Copy" of a location, soil profile, building block or scheme.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "ScenarioCopyRules.h"
#include "TableDataset.h"

namespace
{

// The data module refused the copy (its new code is taken); nothing was written.
constexpr int ecCopyRefused = 1;

// Built from ScenarioCopyKinds, so the usage line and the "unknown kind" message follow that list
// without a change here.
QString KindWords()
{
    QStringList words;
    for (const TScenarioCopyKind &kind : ScenarioCopyKinds())
        words << kind.Word;
    return words.join(QLatin1Char('|'));
}

// Looks up the kind's rule by its word, makes the wanted record current and hands the rule to
// CopyMasterRecord. The arguments are checked before the database is opened, except for the code,
// which needs the table.
class TCopyCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("copy"); }
    QString Usage() const override { return QStringLiteral("copy %1 CODE").arg(KindWords()); }
    QString Summary() const override
    {
        return QStringLiteral(
            "copies the record with its detail rows under \"copy_\" + CODE (\"COPY_\" for "
            "application schemes), unlocked, as the editors' Copy does; prints the new code, "
            "exit 1 when refused");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QStringList rest = aArguments.TakeRest();
        if (rest.size() != 2)
            throw ECliUsage{QStringLiteral("copy needs what to copy and its code")};
        // The word must match exactly, including case. The pointer refers into the list that
        // ScenarioCopyKinds gives, so that list has to outlive the loop.
        const TScenarioCopyKind *kind = nullptr;
        for (const TScenarioCopyKind &candidate : ScenarioCopyKinds())
            if (candidate.Word == rest.first())
                kind = &candidate;
        if (!kind)
            throw ECliUsage{QStringLiteral("unknown kind \"%1\"; one of %2").arg(rest.first(), KindWords())};

        TCliSession session(aOptions.Database, false);
        TTableDataset &table = session.DM().Table(kind->Rule.Table);
        session.DM().OpenOrRefresh(table);
        // More than an existence check: CopyMasterRecord is not told the code, so the record made
        // current here decides what is copied.
        if (!table.Locate(kind->Rule.CodeColumn, rest.at(1)))
            throw ECliUsage{QStringLiteral("no %1 with the code \"%2\"").arg(kind->Word, rest.at(1))};
        // The order of the handlers matters: an assertion failure is rethrown before the
        // ETraxoError handler could turn it into an ordinary refusal. The other two handlers fall
        // through to exit code 1.
        try {
            PrintOut(QStringLiteral("Copied: %1").arg(CopyMasterRecord(session.DM(), kind->Rule)));
            return ecSuccess;
        } catch (const EAbort &) {
            // The refusal is on stderr already.
        } catch (const EAssertionFailed &) {
            throw;
        } catch (const ETraxoError &error) {
            PrintError(error.message());
        }
        return ecCopyRefused;
    }
};

} // namespace

void AddCopyCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TCopyCommand>());
}
