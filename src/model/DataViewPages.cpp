/*
 * Turns a model or boundary code into a page number and a page number into tables, purely by
 * position in fixed lists. The lists for one view must therefore keep the same order, and a new
 * page needs its entry at the same index in each.
 */
#include "DataViewPages.h"

const QStringList &TortuosityPageCodes()
{
    static const QStringList codes{"MILLINGTONQUIRK", "TROEH", "CURRIE"};
    return codes;
}

const QStringList &TortuosityTables()
{
    // Parallel to TortuosityPageCodes(): "troeh" is found at index 1, and index 1 here is
    // SOILTORTTROEH.
    static const QStringList tables{"SOILTORTMILLQUIRK", "SOILTORTTROEH", "SOILTORTCURRIE"};
    return tables;
}

int TortuosityPageOf(const QString &aTortNameCode)
{
    return TortuosityPageCodes().indexOf(aTortNameCode.toUpper());
}

const QStringList &LowerBoundaryPageCodes()
{
    static const QStringList codes{"GRWLEV",    "FLUX",     "CAUCHY",    "FNCGRWLEV",
                                   "DIRICHLET", "ZEROFLUX", "FREEDRAIN", "LYSIMETER"};
    return codes;
}

int LowerBoundaryPageOf(const QString &aLboNameCode)
{
    return LowerBoundaryPageCodes().indexOf(aLboNameCode.toUpper());
}

QStringList LowerBoundaryPageTables(int aPage)
{
    // In the order of LowerBoundaryPageCodes(); series before their rows; the last three options have no
    // inputs.
    static const QList<QStringList> tables{{"LOCATIONLBOGROUNDWATERTS", "LOCATIONLBOGROUNDWATERS"},
                                           {"LOCATIONLBOFLUXSINES"},
                                           {"LOCATIONLBOHEADS"},
                                           {"LOCATIONLBOQHS"},
                                           {"LOCATIONLBODIRICHLETTS", "LOCATIONLBODIRICHLETS"}};
    // value() gives an empty list for an index outside the table, which covers pages 5 to 7 and
    // the -1 of an unknown code.
    return tables.value(aPage);
}

const QStringList &LowerBoundaryTables()
{
    // Series before their rows, so closing posts a pending series row first.
    static const QStringList tables{
        "LOCATIONLBOGROUNDWATERTS", "LOCATIONLBOGROUNDWATERS", "LOCATIONLBOFLUXSINES", "LOCATIONLBOQHS",
        "LOCATIONLBODIRICHLETTS",   "LOCATIONLBODIRICHLETS",   "LOCATIONLBOHEADS"};
    return tables;
}
