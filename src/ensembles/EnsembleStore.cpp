/*
 * Writes an ensemble to its four tables and reads it back: the head, the varied attributes, the
 * correlations and the member runs. A correlation is stored as the positions of its two
 * attributes, so the attributes have to be read first to give the names back. Distributions and
 * the seed are stored as text. ReadEnsemble gives the whole ensemble, ListEnsembles only the
 * heads.
 */
#include "EnsembleStore.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "DistributionText.h"
#include "Exceptions.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

// HeadOf reads these columns by their index, so a change of their order must be made in both
// places. The text stops before any WHERE or ORDER BY, which the callers append with a leading
// space.
const QString HeadSelect = QStringLiteral(
    "SELECT E.ENSEMBLEID, E.PROJECTID, P.DESCRIPTION, E.BASERUNID, E.MEMBERCOUNT, E.SEED, E.SAMPLINGMETHOD "
    "FROM ENSEMBLES E JOIN PROJECTS P ON P.PROJECTID = E.PROJECTID");

// The query must already stand on a row, that is, next() must have returned true. Attributes,
// correlations and member runs are left empty.
TStoredEnsemble HeadOf(const QSqlQuery &aQuery)
{
    TStoredEnsemble ensemble;
    ensemble.EnsembleID = aQuery.value(0).toInt();
    ensemble.ProjectID = aQuery.value(1).toInt();
    ensemble.ProjectName = aQuery.value(2).toString();
    ensemble.BaseRunID = aQuery.value(3).toInt();
    ensemble.MemberCount = aQuery.value(4).toInt();
    // toULongLong gives 0 for a text that is not a number.
    ensemble.Seed = aQuery.value(5).toString().toULongLong();
    // Only the exact name of the Latin hypercube is recognised; any other text reads as simple
    // random.
    ensemble.Method = aQuery.value(6).toString() == SamplingMethodName(smLatinHypercube) ? smLatinHypercube
                                                                                         : smSimpleRandom;
    return ensemble;
}

} // namespace

QString SamplingMethodName(TSamplingMethod aMethod)
{
    // These names are stored in SAMPLINGMETHOD and compared again by HeadOf, so a new spelling of
    // "LatinHypercube" would make the ensembles already stored read as simple random.
    return aMethod == smLatinHypercube ? QStringLiteral("LatinHypercube") : QStringLiteral("SimpleRandom");
}

void StoreEnsemble(TdmVados &aDM, const TStoredEnsemble &aEnsemble)
{
    // The rows of the four tables belong together: a head without its attributes or members would
    // be read back as an incomplete ensemble.
    aDM.InOneTransaction([&] {
        // The seed goes in as text because it uses all 64 bits without a sign;
        // 18446744073709551615, for one, does not fit a signed 64-bit integer.
        aDM.ExecuteBound(
            QStringLiteral("INSERT INTO ENSEMBLES (ENSEMBLEID, PROJECTID, BASERUNID, MEMBERCOUNT, SEED, "
                           "SAMPLINGMETHOD, CREATIONDATE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {aEnsemble.EnsembleID, aEnsemble.ProjectID, aEnsemble.BaseRunID, aEnsemble.MemberCount,
             QString::number(aEnsemble.Seed), SamplingMethodName(aEnsemble.Method), QDate::currentDate()});
        // Filled in the order of ATTRIBUTENO, so that the index of a name in this list is the
        // number its attribute is stored under.
        QStringList names;
        for (std::size_t position = 0; position < aEnsemble.Attributes.size(); ++position) {
            const TStoredAttribute &attribute = aEnsemble.Attributes[position];
            names << attribute.Varied.Name();
            // ATTRIBUTENO counts from 0. The distribution is kept as the text that
            // ParseDistribution reads back in ReadEnsemble.
            aDM.ExecuteBound(
                QStringLiteral("INSERT INTO ENSEMBLEATTRIBUTES (ENSEMBLEID, ATTRIBUTENO, SUBSTANCEGUID, "
                               "SUBSTANCECODE, ATTRIBUTENAME, DISTRIBUTION) VALUES (?, ?, ?, ?, ?, ?)"),
                {aEnsemble.EnsembleID, int(position), attribute.SubstanceGUID, attribute.Varied.Substance,
                 attribute.Varied.Attribute, attribute.Varied.Distribution.Text()});
        }
        // With the attributes A.X, A.Y and B.X a correlation of A.X with B.X is stored as 0 and 2.
        // The lookup is by exact name, case included, so First and Second must be spelled as
        // Name() gives them.
        for (const TRankCorrelation &correlation : aEnsemble.Correlations)
            aDM.ExecuteBound(
                QStringLiteral(
                    "INSERT INTO ENSEMBLECORRELATIONS (ENSEMBLEID, FIRSTATTRIBUTENO, SECONDATTRIBUTENO, "
                    "RHO) VALUES (?, ?, ?, ?)"),
                {aEnsemble.EnsembleID, int(names.indexOf(correlation.First)),
                 int(names.indexOf(correlation.Second)), correlation.Rho});
        // Prepared once and run for each member, which spares preparing the same statement again
        // for every run. It does not go through ExecuteBound, so its failure has to be checked
        // here: exec() returns false and does not throw.
        QSqlQuery member(aDM.GetFDConnection());
        member.prepare(
            QStringLiteral("INSERT INTO ENSEMBLEMEMBERS (ENSEMBLEID, MEMBERNO, RUNID) VALUES (?, ?, ?)"));
        for (int number = 0; number < aEnsemble.MemberRunIDs.size(); ++number) {
            member.bindValue(0, aEnsemble.EnsembleID);
            // Members are numbered from 1, unlike the attributes.
            member.bindValue(1, number + 1);
            member.bindValue(2, aEnsemble.MemberRunIDs.at(number));
            if (!member.exec())
                throw EDatabaseError(
                    QStringLiteral("%1, SQL=\"%2\"").arg(member.lastError().text(), member.lastQuery()));
        }
    });
}

TStoredEnsemble ReadEnsemble(TdmVados &aDM, int aEnsembleID)
{
    QSqlQuery head = aDM.ExecuteBound(HeadSelect + QStringLiteral(" WHERE E.ENSEMBLEID = ?"), {aEnsembleID});
    // An unknown number is an error here, while EnsembleOfProject answers with an empty optional
    // when there is nothing to find.
    if (!head.next())
        throw ETraxoError(QStringLiteral("There is no ensemble %1; \"ensemble list\" shows the ensembles.")
                              .arg(aEnsembleID));
    TStoredEnsemble ensemble = HeadOf(head);
    // The order by ATTRIBUTENO puts each attribute back at the index it was stored under, which
    // the lookup of the correlations' names relies on.
    QSqlQuery attributes =
        aDM.ExecuteBound(QStringLiteral("SELECT SUBSTANCEGUID, SUBSTANCECODE, ATTRIBUTENAME, DISTRIBUTION "
                                        "FROM ENSEMBLEATTRIBUTES WHERE ENSEMBLEID = ? ORDER BY ATTRIBUTENO"),
                         {aEnsembleID});
    while (attributes.next())
        ensemble.Attributes.push_back(
            TStoredAttribute{attributes.value(0).toString(),
                             {attributes.value(1).toString(), attributes.value(2).toString(),
                              ParseDistribution(attributes.value(3).toString())}});
    QSqlQuery correlations =
        aDM.ExecuteBound(QStringLiteral("SELECT FIRSTATTRIBUTENO, SECONDATTRIBUTENO, RHO FROM "
                                        "ENSEMBLECORRELATIONS WHERE ENSEMBLEID = ?"),
                         {aEnsembleID});
    // Turns a stored position back into the attribute's name. A position beyond the attributes
    // gives an empty name instead of a read outside the vector.
    const auto nameAt = [&](const QVariant &aPosition) {
        const std::size_t position = aPosition.toUInt();
        return position < ensemble.Attributes.size() ? ensemble.Attributes[position].Varied.Name()
                                                     : QString();
    };
    while (correlations.next())
        ensemble.Correlations.push_back(
            {nameAt(correlations.value(0)), nameAt(correlations.value(1)), correlations.value(2).toDouble()});
    // Read in member order, so the run at index i belongs to member i + 1.
    QSqlQuery members = aDM.ExecuteBound(
        QStringLiteral("SELECT RUNID FROM ENSEMBLEMEMBERS WHERE ENSEMBLEID = ? ORDER BY MEMBERNO"),
        {aEnsembleID});
    while (members.next())
        ensemble.MemberRunIDs << members.value(0).toInt();
    return ensemble;
}

std::optional<int> EnsembleOfProject(TdmVados &aDM, int aProjectID)
{
    QSqlQuery query = aDM.ExecuteBound(QStringLiteral("SELECT ENSEMBLEID FROM ENSEMBLES WHERE PROJECTID = ?"),
                                       {aProjectID});
    // Most callers can take an empty optional as the plain answer that the project is not an
    // ensemble.
    if (!query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

QList<TStoredEnsemble> ListEnsembles(TdmVados &aDM)
{
    QList<TStoredEnsemble> ensembles;
    // One query serves the whole list. MemberCount is filled from the head, but MemberRunIDs stays
    // empty, so take the number of members from MemberCount here.
    QSqlQuery head = aDM.ExecuteBound(HeadSelect + QStringLiteral(" ORDER BY E.ENSEMBLEID"));
    while (head.next())
        ensembles << HeadOf(head);
    return ensembles;
}
