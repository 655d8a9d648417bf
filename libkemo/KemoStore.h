// The library's own database: substances with their attributes and the
// formation relations between them, in one SQLite file. Everything that reads
// or changes substances goes through this class, so the editor, the import
// and the exported functions share one set of rules.
#pragma once

#include "KemoAttributes.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kemo
{

struct TSubstance {
    QString guid;
    QString code;
    QString name;
    bool locked = false;
    TAttributeValues values; // by catalogue name; absent or null = missing
};

struct TRelation {
    QString parentGuid;
    QString metaboliteGuid;
    int compartment = 1;
    double fraction = 0;
};

// What the list texts report about a substance, found in one walk of its scheme.
struct TSubstanceSummary {
    bool incomplete = false;
    bool metabolitesIncomplete = false;
    QString checksum;
};

class TKemoStore
{
public:
    // Opens the file, creating it and its tables when needed; throws TKemoError.
    explicit TKemoStore(const QString &aPath);
    ~TKemoStore();
    TKemoStore(const TKemoStore &) = delete;
    TKemoStore &operator=(const TKemoStore &) = delete;

    const QString &path() const { return FPath; }

    QStringList substanceGuids() const; // ordered by code
    std::optional<TSubstance> substance(const QString &aGuid) const;
    TSubstance requireSubstance(const QString &aGuid) const; // throws when unknown
    QString guidByCode(const QString &aCode) const;          // case-insensitive; empty when none

    // Checks code and values and stores the substance; a new one gets a GUID.
    QString insertSubstance(TSubstance aSubstance);
    void updateSubstance(const TSubstance &aSubstance);
    void deleteSubstance(const QString &aGuid); // its relations go with it

    QList<TRelation> relationsOf(const QString &aParentGuid) const; // every compartment
    QList<TRelation> relationsOf(const QString &aParentGuid, int aCompartment) const;
    std::optional<TRelation> relation(const QString &aParentGuid, const QString &aMetaboliteGuid,
                                      int aCompartment) const;
    void storeRelation(const TRelation &aRelation); // insert or replace
    void replaceRelations(const QString &aParentGuid, const QList<TRelation> &aRelations);

    // Substances of the parent's transformation scheme in the compartment, the
    // parent excluded; a substance formed along two paths appears twice.
    QStringList schemeMembers(const QString &aParentGuid, int aCompartment) const;

    TSubstanceSummary summary(const TSubstance &aSubstance) const;
    QString checksum(const QString &aGuid) const;
    bool incomplete(const QString &aGuid) const;
    bool metabolitesIncomplete(const QString &aGuid) const;
    // What keeps the substance from a kernel run, worded for the user; empty when complete.
    QStringList problems(const QString &aGuid) const;

    // Runs aWork in one transaction: everything or nothing is stored.
    template <typename F> auto inTransaction(F &&aWork)
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(aWork())>) {
                aWork();
                commit();
            } else {
                auto result = aWork();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void createTables();
    void validate(const TSubstance &aSubstance, const QString &aIgnoreGuid) const;
    void writeSubstance(const TSubstance &aSubstance, bool aInsert);
    QString canonicalText(const TSubstance &aSubstance) const;
    QList<TRelation> schemeRelations(const QString &aParentGuid, int aCompartment) const;
    void begin();
    void commit();
    void rollback();
    QSqlDatabase db() const;

    QString FPath;
    QString FConnectionName;
    int FTransactionDepth = 0;
};

} // namespace kemo
