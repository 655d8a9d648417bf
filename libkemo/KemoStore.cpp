/*
 * Stores substances and their formation relations in an SQLite file, with one table for each, and
 * derives completeness and checksums from them. The attribute catalogue drives the table columns,
 * the reading, the writing and the checksum text, so these parts must keep to the same attribute
 * order. Writes pass through validation before any SQL runs, and failures surface as exceptions.
 * Questions about a whole scheme start from one breadth-first walk over the relations.
 * Transactions are counted, so an operation that needs one can run inside a larger one.
 */
#include "KemoStore.h"
#include "KemoError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace kemo
{

namespace
{

// Gives each store its own Qt connection name. Adding a connection under a name in use would
// replace the existing connection.
int connectionCounter = 0;

QString sqlType(TAttributeKind aKind)
{
    // SQLite has no boolean type, so booleans share INTEGER with the remaining kinds and are
    // converted on the way in and out.
    switch (aKind) {
    case TAttributeKind::Real:
        return QStringLiteral("REAL");
    case TAttributeKind::Text:
        return QStringLiteral("TEXT");
    default:
        return QStringLiteral("INTEGER");
    }
}

QVariant fromColumn(const TAttributeDef &aDef, const QVariant &aValue)
{
    // NULL becomes an invalid variant, so a value that was never entered stays distinct from 0,
    // false or an empty text.
    if (aValue.isNull())
        return {};
    switch (aDef.kind) {
    case TAttributeKind::Real:
        return aValue.toDouble();
    case TAttributeKind::Boolean:
        return aValue.toInt() != 0;
    case TAttributeKind::Text:
        return aValue.toString();
    default:
        return aValue.toInt();
    }
}

QVariant toColumn(const TAttributeDef &aDef, const QVariant &aValue)
{
    // Binds a typed null, which reaches the database as NULL. Without this check a null boolean
    // would be stored as 0, a real "false".
    if (aValue.isNull())
        return QVariant(aDef.kind == TAttributeKind::Text ? QMetaType::fromType<QString>()
                                                          : QMetaType::fromType<double>());
    if (aDef.kind == TAttributeKind::Boolean)
        return aValue.toBool() ? 1 : 0;
    return aValue;
}

void exec(QSqlQuery &aQuery, const QString &aWhat)
{
    if (!aQuery.exec())
        throw TKemoError(QStringLiteral("%1 failed: %2").arg(aWhat, aQuery.lastError().text()));
}

QString substanceColumns()
{
    // This order is a contract: reading takes the values by position, and inserting binds them in
    // the same order. Columns are named instead of using "*" because columns added later stand at
    // the end of the table, whatever their place in the catalogue.
    QStringList columns{QStringLiteral("SUBSTANCEGUID"), QStringLiteral("SUBSTANCECODE"),
                        QStringLiteral("NAME"), QStringLiteral("LOCKED")};
    for (const auto &def : attributeCatalogue())
        columns << def.columnName();
    return columns.join(QLatin1Char(','));
}

} // namespace

TKemoStore::TKemoStore(const QString &aPath)
    : FPath(aPath), FConnectionName(QStringLiteral("kemo_library_%1").arg(++connectionCounter))
{
    if (aPath.trimmed().isEmpty())
        throw TKemoError(
            QStringLiteral("No substance database is set; set the value \"kemo_db\" to a file path"));
    // SQLite creates a missing file but not a missing folder, so the folder is made first.
    const QFileInfo info(aPath);
    if (!QDir().mkpath(info.absolutePath()))
        throw TKemoError(QStringLiteral("Cannot create the folder \"%1\" for the substance database")
                             .arg(info.absolutePath()));
    auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
    database.setDatabaseName(aPath);
    if (!database.open()) {
        // The reason is read before the handle is dropped. Qt wants no handle left when a
        // connection is removed, hence the assignment of an empty one.
        const QString reason = database.lastError().text();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnectionName);
        throw TKemoError(QStringLiteral("Cannot open the substance database \"%1\": %2").arg(aPath, reason));
    }
    // The destructor does not run for an object whose constructor throws, so the connection has to
    // be closed and removed here before the error is passed on.
    try {
        createTables();
    } catch (...) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnectionName);
        throw;
    }
}

TKemoStore::~TKemoStore()
{
    {
        auto database = db();
        database.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
}

QSqlDatabase TKemoStore::db() const
{
    // The argument false stops Qt from opening a closed connection by itself. The returned object
    // is a light handle to the shared connection, not a second connection.
    return QSqlDatabase::database(FConnectionName, false);
}

void TKemoStore::createTables()
{
    QSqlQuery query(db());
    const auto run = [&](const QString &aSql) {
        if (!query.exec(aSql))
            throw TKemoError(QStringLiteral("Cannot prepare the substance database \"%1\": %2")
                                 .arg(FPath, query.lastError().text()));
    };
    // SQLite applies this setting per connection and ignores it inside a transaction, so it is set
    // at each opening, before other work. The cascading deletes of the relations depend on it.
    run(QStringLiteral("PRAGMA foreign_keys = ON"));
    QStringList attributeColumns;
    for (const auto &def : attributeCatalogue())
        attributeColumns << QStringLiteral(", %1 %2").arg(def.columnName(), sqlType(def.kind));
    // NOCASE makes codes unique regardless of ASCII letter case: "abc" and "ABC" cannot both
    // exist. An existing table is left untouched by this statement.
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS SUBSTANCES ("
                       "SUBSTANCEGUID TEXT PRIMARY KEY, "
                       "SUBSTANCECODE TEXT NOT NULL UNIQUE COLLATE NOCASE, "
                       "NAME TEXT NOT NULL DEFAULT '', "
                       "LOCKED INTEGER NOT NULL DEFAULT 0%1)")
            .arg(attributeColumns.join(QString())));
    // Columns come from the catalogue; a database made by an older library gains the new ones.
    QSet<QString> existing;
    const QSqlRecord record = db().record(QStringLiteral("SUBSTANCES"));
    for (int i = 0; i < record.count(); ++i)
        existing.insert(record.fieldName(i).toUpper());
    // Rows already in the table hold NULL in an added column, so they read as having no value
    // there. Columns that are no longer in the catalogue are kept.
    for (const auto &def : attributeCatalogue())
        if (!existing.contains(def.columnName()))
            run(QStringLiteral("ALTER TABLE SUBSTANCES ADD COLUMN %1 %2")
                    .arg(def.columnName(), sqlType(def.kind)));
    // The key allows one fraction per parent, metabolite and compartment. Deleting a substance
    // removes its relations on either side, as parent and as metabolite.
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS METABOLITES ("
                       "PARENTGUID TEXT NOT NULL REFERENCES SUBSTANCES(SUBSTANCEGUID) ON DELETE CASCADE, "
                       "METABOLITEGUID TEXT NOT NULL REFERENCES SUBSTANCES(SUBSTANCEGUID) ON DELETE CASCADE, "
                       "COMPARTMENTID INTEGER NOT NULL, "
                       "FRAPRTDAU REAL NOT NULL, "
                       "PRIMARY KEY (PARENTGUID, METABOLITEGUID, COMPARTMENTID))"));
}

QStringList TKemoStore::substanceGuids() const
{
    QSqlQuery query(db());
    // Sorting by the upper-case code keeps "abc" between "ABB" and "ABD" instead of after all
    // capitals.
    query.prepare(QStringLiteral("SELECT SUBSTANCEGUID FROM SUBSTANCES ORDER BY UPPER(SUBSTANCECODE)"));
    exec(query, QStringLiteral("Reading the substances"));
    QStringList guids;
    while (query.next())
        guids << query.value(0).toString();
    return guids;
}

std::optional<TSubstance> TKemoStore::substance(const QString &aGuid) const
{
    QSqlQuery query(db());
    query.prepare(
        QStringLiteral("SELECT %1 FROM SUBSTANCES WHERE SUBSTANCEGUID = ?").arg(substanceColumns()));
    query.addBindValue(aGuid);
    exec(query, QStringLiteral("Reading a substance"));
    if (!query.next())
        return std::nullopt;
    TSubstance result;
    result.guid = query.value(0).toString();
    result.code = query.value(1).toString();
    result.name = query.value(2).toString();
    result.locked = query.value(3).toInt() != 0;
    // The four fixed columns take positions 0 to 3, so the attributes start at 4. Each attribute
    // gets an entry in the map, also when its value is null.
    int column = 4;
    for (const auto &def : attributeCatalogue())
        result.values.insert(QString::fromLatin1(def.name), fromColumn(def, query.value(column++)));
    return result;
}

TSubstance TKemoStore::requireSubstance(const QString &aGuid) const
{
    auto found = substance(aGuid);
    if (!found)
        throw TKemoError(QStringLiteral("No substance has the GUID %1").arg(aGuid));
    return *found;
}

QString TKemoStore::guidByCode(const QString &aCode) const
{
    QSqlQuery query(db());
    // The comparison uses the column's NOCASE collation, so it finds a code in any ASCII letter
    // case, just as the unique rule sees it. An empty result means that the code is free.
    query.prepare(QStringLiteral("SELECT SUBSTANCEGUID FROM SUBSTANCES WHERE SUBSTANCECODE = ?"));
    query.addBindValue(aCode.trimmed());
    exec(query, QStringLiteral("Looking up a substance code"));
    return query.next() ? query.value(0).toString() : QString();
}

void TKemoStore::validate(const TSubstance &aSubstance, const QString &aIgnoreGuid) const
{
    if (const QString problem = codeProblem(aSubstance.code); !problem.isEmpty())
        throw TKemoError(problem);
    // aIgnoreGuid is the substance being stored, which may keep its own code. This check gives the
    // user a clear message before the database's unique rule would fail.
    const QString holder = guidByCode(aSubstance.code);
    if (!holder.isEmpty() && holder != aIgnoreGuid)
        throw TKemoError(QStringLiteral("The substance code \"%1\" is in use already; choose another code")
                             .arg(aSubstance.code));
    for (auto it = aSubstance.values.cbegin(); it != aSubstance.values.cend(); ++it) {
        // Writing looks at catalogue names only, so an unknown name would be dropped without
        // notice if it were not refused here.
        const TAttributeDef *def = findAttribute(it.key());
        if (def == nullptr)
            throw TKemoError(QStringLiteral("Unknown substance attribute \"%1\"").arg(it.key()));
        if (const QString problem = rangeProblem(*def, it.value()); !problem.isEmpty())
            throw TKemoError(QStringLiteral("Substance %1: %2").arg(aSubstance.code, problem));
    }
}

// Writes the full row. An attribute absent from the map is stored as NULL, so an update must pass
// the complete substance and not just the changed values. Callers validate first.
void TKemoStore::writeSubstance(const TSubstance &aSubstance, bool aInsert)
{
    QSqlQuery query(db());
    const auto &catalogue = attributeCatalogue();
    if (aInsert) {
        // A substance without a name is stored with an empty one.
        query.prepare(
            QStringLiteral("INSERT INTO SUBSTANCES (%1) VALUES (?,?,COALESCE(?,''),%2)")
                .arg(substanceColumns(),
                     QStringList(1 + int(catalogue.size()), QStringLiteral("?")).join(QLatin1Char(','))));
        query.addBindValue(aSubstance.guid);
    } else {
        QStringList assignments{QStringLiteral("SUBSTANCECODE=?"), QStringLiteral("NAME=COALESCE(?,'')"),
                                QStringLiteral("LOCKED=?")};
        for (const auto &def : catalogue)
            assignments << def.columnName() + QStringLiteral("=?");
        query.prepare(QStringLiteral("UPDATE SUBSTANCES SET %1 WHERE SUBSTANCEGUID=?")
                          .arg(assignments.join(QLatin1Char(','))));
    }
    // The bindings are positional and shared by both statements. Only the GUID moves: it comes
    // first when inserting and last, in the WHERE clause, when updating.
    query.addBindValue(aSubstance.code.trimmed());
    query.addBindValue(aSubstance.name);
    query.addBindValue(aSubstance.locked ? 1 : 0);
    for (const auto &def : catalogue)
        query.addBindValue(toColumn(def, aSubstance.values.value(QString::fromLatin1(def.name))));
    if (!aInsert)
        query.addBindValue(aSubstance.guid);
    exec(query, QStringLiteral("Storing substance %1").arg(aSubstance.code));
}

QString TKemoStore::insertSubstance(TSubstance aSubstance)
{
    // A GUID set by the caller is kept, otherwise a new one is made in upper case with braces. A
    // GUID that exists already fails on the primary key when the row is written.
    if (aSubstance.guid.isEmpty())
        aSubstance.guid = QUuid::createUuid().toString().toUpper();
    validate(aSubstance, aSubstance.guid);
    writeSubstance(aSubstance, true);
    return aSubstance.guid;
}

void TKemoStore::updateSubstance(const TSubstance &aSubstance)
{
    // An UPDATE that matches no row still succeeds in SQL, so an unknown GUID must be caught
    // beforehand.
    requireSubstance(aSubstance.guid);
    validate(aSubstance, aSubstance.guid);
    writeSubstance(aSubstance, false);
}

void TKemoStore::deleteSubstance(const QString &aGuid)
{
    QSqlQuery query(db());
    // The relations go with the row through the cascade. An unknown GUID deletes nothing and
    // raises no error.
    query.prepare(QStringLiteral("DELETE FROM SUBSTANCES WHERE SUBSTANCEGUID = ?"));
    query.addBindValue(aGuid);
    exec(query, QStringLiteral("Deleting a substance"));
}

QList<TRelation> TKemoStore::relationsOf(const QString &aParentGuid) const
{
    // A negative compartment selects all compartments.
    return relationsOf(aParentGuid, -1);
}

QList<TRelation> TKemoStore::relationsOf(const QString &aParentGuid, int aCompartment) const
{
    QSqlQuery query(db());
    // Ordered by the metabolite's code so lists come out the same every time.
    query.prepare(QStringLiteral("SELECT M.METABOLITEGUID, M.COMPARTMENTID, M.FRAPRTDAU FROM METABOLITES M "
                                 "JOIN SUBSTANCES S ON S.SUBSTANCEGUID = M.METABOLITEGUID "
                                 "WHERE M.PARENTGUID = ? AND (? < 0 OR M.COMPARTMENTID = ?) "
                                 "ORDER BY M.COMPARTMENTID, UPPER(S.SUBSTANCECODE)"));
    query.addBindValue(aParentGuid);
    query.addBindValue(aCompartment);
    query.addBindValue(aCompartment);
    exec(query, QStringLiteral("Reading the metabolites"));
    QList<TRelation> result;
    while (query.next())
        result << TRelation{aParentGuid, query.value(0).toString(), query.value(1).toInt(),
                            query.value(2).toDouble()};
    return result;
}

std::optional<TRelation> TKemoStore::relation(const QString &aParentGuid, const QString &aMetaboliteGuid,
                                              int aCompartment) const
{
    // The list holds at most one match for a given compartment, because the three values form the
    // table's key.
    for (const auto &relation : relationsOf(aParentGuid, aCompartment))
        if (relation.metaboliteGuid == aMetaboliteGuid)
            return relation;
    return std::nullopt;
}

void TKemoStore::storeRelation(const TRelation &aRelation)
{
    // Only the direct loop is refused. Longer cycles such as A to B to A can be stored, and the
    // scheme walk copes with them.
    if (aRelation.parentGuid == aRelation.metaboliteGuid)
        throw TKemoError(QStringLiteral("A substance cannot be its own metabolite"));
    if (aRelation.compartment < 1)
        throw TKemoError(
            QStringLiteral("The compartment id must be 1 or more (found %1)").arg(aRelation.compartment));
    // The negated form also refuses NaN, which fails both comparisons.
    if (!(aRelation.fraction >= 0 && aRelation.fraction <= 1))
        throw TKemoError(QStringLiteral("The formation fraction must be from 0 to 1 (found %1)")
                             .arg(aRelation.fraction, 0, 'g', 15));
    // Checking both substances first names the GUID that is unknown, where the foreign key would
    // only report a failed constraint.
    requireSubstance(aRelation.parentGuid);
    requireSubstance(aRelation.metaboliteGuid);
    QSqlQuery query(db());
    // Storing a triple that exists replaces its fraction instead of failing.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO METABOLITES "
                                 "(PARENTGUID, METABOLITEGUID, COMPARTMENTID, FRAPRTDAU) VALUES (?,?,?,?)"));
    query.addBindValue(aRelation.parentGuid);
    query.addBindValue(aRelation.metaboliteGuid);
    query.addBindValue(aRelation.compartment);
    query.addBindValue(aRelation.fraction);
    exec(query, QStringLiteral("Storing a metabolite relation"));
}

void TKemoStore::replaceRelations(const QString &aParentGuid, const QList<TRelation> &aRelations)
{
    // The deletion and the new relations belong to one transaction, so they are not committed
    // separately. An empty list simply removes the parent's relations.
    inTransaction([&] {
        QSqlQuery query(db());
        query.prepare(QStringLiteral("DELETE FROM METABOLITES WHERE PARENTGUID = ?"));
        query.addBindValue(aParentGuid);
        exec(query, QStringLiteral("Replacing the metabolites"));
        for (TRelation relation : aRelations) {
            // The copy is bound to this parent whatever its own field says. If two entries name
            // the same metabolite and compartment, the later one stands.
            relation.parentGuid = aParentGuid;
            storeRelation(relation);
        }
    });
}

QList<TRelation> TKemoStore::schemeRelations(const QString &aParentGuid, int aCompartment) const
{
    // Breadth first from the parent; each substance is expanded once, so a
    // cycle in the scheme cannot make this run for ever.
    QList<TRelation> result;
    QSet<QString> expanded{aParentGuid};
    QStringList pending{aParentGuid};
    while (!pending.isEmpty()) {
        const QString current = pending.takeFirst();
        for (const auto &relation : relationsOf(current, aCompartment)) {
            // A relation is listed even when its metabolite was met before; only the expansion is
            // skipped. For A>B, A>C, B>C and C>A the result holds these four in that order, and A
            // is not expanded again.
            result << relation;
            if (!expanded.contains(relation.metaboliteGuid)) {
                expanded.insert(relation.metaboliteGuid);
                pending << relation.metaboliteGuid;
            }
        }
    }
    return result;
}

QStringList TKemoStore::schemeMembers(const QString &aParentGuid, int aCompartment) const
{
    QStringList members;
    // A cycle can lead back to the parent, which is not its own member. A metabolite reached by
    // several relations appears once for each, so callers that need distinct members must filter.
    for (const auto &relation : schemeRelations(aParentGuid, aCompartment))
        if (relation.metaboliteGuid != aParentGuid)
            members << relation.metaboliteGuid;
    return members;
}

QString TKemoStore::canonicalText(const TSubstance &aSubstance) const
{
    QStringList parts{aSubstance.guid, aSubstance.code, aSubstance.name};
    for (const auto &def : attributeCatalogue()) {
        // The marker keeps a missing value apart from an empty text, and 17 significant digits
        // keep different doubles apart. The control character between the parts marks where one
        // value ends. Any change to this format or to the catalogue's order changes the checksums.
        const QVariant value = aSubstance.values.value(QString::fromLatin1(def.name));
        parts << (value.isNull()                     ? QStringLiteral("<null>")
                  : def.kind == TAttributeKind::Real ? QString::number(value.toDouble(), 'g', 17)
                                                     : value.toString());
    }
    return parts.join(QLatin1Char('\x1f'));
}

TSubstanceSummary TKemoStore::summary(const TSubstance &aSubstance) const
{
    // Covers the substance's own data, every relation of its scheme (all
    // compartments) and the data of every substance in it, so a run that uses
    // the substance notices any change that reaches the model. The lock flag
    // is not data and stays out.
    TSubstanceSummary result;
    result.incomplete = !missingAttributes(aSubstance.values).isEmpty();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The substance's own data come from the object passed in, while the relations and the
    // metabolites are read from the database.
    hash.addData(canonicalText(aSubstance).toUtf8());
    QSet<QString> seen;
    // The relations arrive sorted by compartment and metabolite code within each parent, so the
    // checksum does not depend on the order in which they were stored.
    for (const auto &relation : schemeRelations(aSubstance.guid, -1)) {
        hash.addData(QStringLiteral("\x1e%1>%2@%3=%4")
                         .arg(relation.parentGuid, relation.metaboliteGuid)
                         .arg(relation.compartment)
                         .arg(relation.fraction, 0, 'g', 17)
                         .toUtf8());
        // Each relation enters the hash, but a substance's data enter it once, however many
        // relations lead to it.
        if (seen.contains(relation.metaboliteGuid))
            continue;
        seen.insert(relation.metaboliteGuid);
        const TSubstance member = requireSubstance(relation.metaboliteGuid);
        hash.addData(canonicalText(member).toUtf8());
        // When a cycle leads back to the substance itself, its own gaps count as "incomplete" and
        // not as those of a metabolite.
        if (member.guid != aSubstance.guid && !missingAttributes(member.values).isEmpty())
            result.metabolitesIncomplete = true;
    }
    result.checksum = QString::fromLatin1(hash.result().toHex().toUpper());
    return result;
}

QString TKemoStore::checksum(const QString &aGuid) const
{
    return summary(requireSubstance(aGuid)).checksum;
}

bool TKemoStore::incomplete(const QString &aGuid) const
{
    // Needs the substance's own values only, so it avoids the scheme walk that the full summary
    // makes.
    return !missingAttributes(requireSubstance(aGuid).values).isEmpty();
}

bool TKemoStore::metabolitesIncomplete(const QString &aGuid) const
{
    return summary(requireSubstance(aGuid)).metabolitesIncomplete;
}

QStringList TKemoStore::problems(const QString &aGuid) const
{
    QStringList result;
    for (const QString &name : missingAttributes(requireSubstance(aGuid).values)) {
        const TAttributeDef *def = findAttribute(name);
        result << QStringLiteral("%1 (%2) is missing or out of range").arg(QLatin1String(def->label), name);
    }
    // Holds the metabolites already named, since the member list can repeat one. The cheap lookup
    // comes first and saves reading a reported metabolite again.
    QStringList reported;
    for (const QString &member : schemeMembers(aGuid, -1))
        if (!reported.contains(member) && incomplete(member)) {
            reported << member;
            result << QStringLiteral("Metabolite %1 is incomplete").arg(requireSubstance(member).code);
        }
    return result;
}

void TKemoStore::begin()
{
    // SQLite does not nest transactions, so only the step from depth 0 to 1 starts one; deeper
    // calls just raise the count. Each begin needs one matching commit or rollback.
    if (FTransactionDepth++ == 0 && !db().transaction())
        throw TKemoError(QStringLiteral("Cannot start a transaction: %1").arg(db().lastError().text()));
}

void TKemoStore::commit()
{
    // An inner commit only lowers the count. Its changes become permanent when the outermost level
    // commits.
    if (--FTransactionDepth == 0 && !db().commit())
        throw TKemoError(QStringLiteral("Cannot store the changes: %1").arg(db().lastError().text()));
}

void TKemoStore::rollback()
{
    // An inner rollback undoes nothing by itself; the outermost level decides about all changes,
    // so an error inside must be passed outward.
    if (--FTransactionDepth == 0)
        db().rollback();
}

} // namespace kemo
