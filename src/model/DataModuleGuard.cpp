// The rules every dataset shares: the confirmation guard with its save
// question, the lock of predefined records, the pending posts of a parent or
// child, the starting values of new rows, and which table gets which rules.

#include "DataModule.h"

#include "Exceptions.h"
#include "NewRowDefaults.h"
#include "UserInteraction.h"

#include "DACErrors.h"

#include <QHash>
#include <QSqlError>

namespace
{

// Tables whose datasets carry no rules at all.
const QStringList &TablesWithoutRules()
{
    static const QStringList tables = {"DATETIMECOUNTING",
                                       "EVAPORATIONOPTIONS",
                                       "CROPEVENTS",
                                       "OPTCOFFRES",
                                       "OPTDATEFORMATS",
                                       "OPTDELTIMEVTS",
                                       "OPTDELTIMPRNS",
                                       "OPTDRAINAGETYPES",
                                       "OPTDSPCRPS",
                                       "OPTHYDS",
                                       "OPTHYSTERESISCODES",
                                       "OPTLENCRPS",
                                       "OPTOUTPUTDEPTHTYPECODES",
                                       "OPTREPORTS",
                                       "OPTRHOS",
                                       "OPTSHAPEGRWLEVS",
                                       "SYSDBINFO",
                                       "PROJECTLAST",
                                       "TRAXOOPTDELTIMEVTS",
                                       "TRAXOOPTDELTIMEVT",
                                       "TRAXOSUBSTANCE",
                                       "TRAXOCROPSXLOCATIONS",
                                       "TERVASCROPSSPECIFICATION",
                                       "TERVASSCAFACOMOVERRIDES",
                                       "TRAXOSETFILES",
                                       "RUNPRINTCATEGORIES",
                                       "METEODATA_HOURLY"};
    return tables;
}

// Tables whose datasets only get their starting values.
const QStringList &TablesWithDefaultsOnly()
{
    static const QStringList tables = {"LBONAMES", "IRRIGATIONTYPES", "RUNPRINTVARIABLESDICTIONARY"};
    return tables;
}

// One dataset to post first: its table name and the line shown above the save question when that
// post asks it.
struct TPendingPost {
    const char *Table;
    const char *Line;
};

// Before an edit of or insert into the key table, these datasets are posted
// first when they hold changes, with the line above their question.
const QHash<QString, QList<TPendingPost>> &PendingPosts()
{
    // The key is the table about to be edited or inserted into, the list holds the datasets to
    // post before it. APPLICATIONSCHEMES has two entries, handled in the order they stand here; a
    // table without a key has nothing pending.
    static const QHash<QString, QList<TPendingPost>> pending = {
        {"APPLICATIONSABSOLUTE", {{"APPLICATIONSCHEMES", "Changes were made to the Application Schemes"}}},
        {"APPLICATIONSRELATIVE", {{"APPLICATIONSCHEMES", "Changes were made to the Application Schemes"}}},
        {"APPLICATIONSCHEMES",
         {{"APPLICATIONSABSOLUTE", "Changes were made to the Applications"},
          {"APPLICATIONSRELATIVE", "Changes were made to the Applications"}}},
        {"TILLAGESABSOLUTE", {{"TILLAGESCHEMES", "Changes were made to the Tillage Schemes"}}},
        {"TILLAGESRELATIVE", {{"TILLAGESCHEMES", "Changes were made to the Tillage Schemes"}}},
        {"TILLAGESCHEMES", {{"TILLAGESRELATIVE", "Changes were made to the Tillages relative"}}},
        {"IRRIGATIONS", {{"IRRIGATIONSCHEMES", "Changes were made to the Irrigation Schemes"}}},
        {"IRRIGATIONSCHEMES", {{"IRRIGATIONS", "Changes were made to the Irrigations"}}},
        {"DEPOSITIONS", {{"DEPOSITIONSCHEMES", "Changes were made to the Deposition Schemes"}}},
        {"DEPOSITIONSCHEMES", {{"DEPOSITIONS", "Changes were made to the Depositions"}}},
        {"CULTIVATIONSEQUENCEXCROPSA", {{"CULTIVATIONSEQUENCES", "Changes were made to the Crop Calendar"}}},
        {"CULTIVATIONSEQUENCES",
         {{"CULTIVATIONSEQUENCEXCROPSA", "Changes were made to the Crops in the Calendar"}}},
        {"SOILPROFILESXSOILBUILDINGBLOCKS", {{"SOILPROFILES", "Changes were made to the Soil profile"}}},
        {"SOILPROFILES",
         {{"SOILPROFILESXSOILBUILDINGBLOCKS", "Changes were made to the Soil building blocks"}}},
        {"CNTSYSEQL", {{"CNTSYSNEQ", "Changes were made to the Non-equilibrium domain"}}},
        {"CNTSYSNEQ", {{"CNTSYSEQL", "Changes were made to the Equilibrium domain"}}},
    };
    return pending;
}

} // namespace

// Builds the hook lists in three passes whose order matters: starting values, guard and delete
// rules first, then the rules of the single subject areas, then the save question. A rule added
// after the last pass would run behind the question, when the user has already agreed to save.
void TdmVados::AttachRules()
{
    for (auto &entry : FTables) {
        const QString &table = entry.first;
        TTableDataset &dataset = *entry.second;
        if (TablesWithoutRules().contains(table))
            continue;
        // Every table that gets past the first check receives this hook,
        // DEPTHDEPENDENTSUBSTPROPERTIES too; for that one the list is emptied again after the
        // loop.
        dataset.Hooks().OnNewRecord.push_back([](TTableDataset &aDataset) { ApplyNewRowDefaults(aDataset); });
        if (TablesWithDefaultsOnly().contains(table))
            continue;
        // This table therefore asks before a delete but has no lock check on insert or edit, and
        // the last pass leaves out its save question as well.
        if (table == QLatin1String("RUNPRINTVARIABLES")) {
            // Only the delete rule: the dataset is filled by the module itself.
            AttachDeleteRule(dataset);
            continue;
        }
        AttachGuardRules(dataset, table != QLatin1String("DEPTHDEPENDENTSUBSTPROPERTIES"));
    }
    // DEPTHDEPENDENTSUBSTPROPERTIES has the guard and lock, but no starting values.
    Table(QStringLiteral("DEPTHDEPENDENTSUBSTPROPERTIES")).Hooks().OnNewRecord.clear();

    // The table's own rules come before the save question, which ends every post.
    AttachProjectRules();
    AttachRunRules();
    AttachScenarioRules();
    AttachManagementRules();
    // The same exclusions as in the first loop must hold here, or a table without guard rules
    // would still stop its posts with a question.
    for (auto &entry : FTables) {
        const QString &table = entry.first;
        if (!TablesWithoutRules().contains(table) && !TablesWithDefaultsOnly().contains(table) &&
            table != QLatin1String("RUNPRINTVARIABLES"))
            AttachSaveQuestion(*entry.second);
    }

    // A duplicate output date is the only way a post of the background date dataset fails.
    SecondTable(QStringLiteral("RUNPRINTVERTPROFDATES"))
        .Hooks()
        .OnPostError.push_back([](TTableDataset &aDataset, const ETraxoError &) {
            UserInteraction().ShowMessage(
                TMessageKind::mkError,
                QStringLiteral(
                    "Error saving the information, probably a duplicate output date has been entered."),
                mbOK, mbOK);
            // The rejected row is given up before the abort, so the dataset does not stay in edit
            // mode with a date that cannot be stored. EAbort then replaces the database error,
            // which the message above has already explained.
            aDataset.Cancel();
            throw EAbort();
        });
}

// Pending posts come before the lock check in both hooks. If the user answers No or Cancel to the
// save question of a pending post, its EAbort leaves the hook and the insert or edit does not
// start.
void TdmVados::AttachGuardRules(TTableDataset &aDataset, bool aWithCancelRule)
{
    TDatasetHooks &hooks = aDataset.Hooks();
    // A new row has no lock of its own yet, so an insert is judged by the parent, while an edit is
    // judged by the row itself. With protection off neither is checked, but pending rows are still
    // posted.
    hooks.BeforeInsert.push_back([this](TTableDataset &aTable) {
        PostPendingRows(aTable);
        if (FTablesProtected && ParentLocked(aTable))
            RefuseLocked();
    });
    hooks.BeforeEdit.push_back([this](TTableDataset &aTable) {
        PostPendingRows(aTable);
        if (FTablesProtected && CheckLockedForEditDelete2(aTable))
            RefuseLocked();
    });
    AttachDeleteRule(aDataset);
    if (aWithCancelRule)
        hooks.AfterCancel.push_back([](TTableDataset &aTable) { aTable.Refresh(); });
}

// With protection on, a delete needs an unlocked row and a confirmed question. With protection off
// it goes through without either, and the AfterDelete hook switches protection on again, so one
// unprotected call covers one delete.
void TdmVados::AttachDeleteRule(TTableDataset &aDataset)
{
    aDataset.Hooks().BeforeDelete.push_back([this](TTableDataset &aTable) {
        if (!FTablesProtected)
            return;
        // A locked row, a declined question and an unexpected error in the check all leave through
        // the same handler, which passes the exception on so that the delete stops.
        try {
            if (CheckLockedForEditDelete2(aTable))
                RefuseLocked();
            if (!UserInteraction().Confirm(QStringLiteral("Delete record ?")))
                throw EAbort();
        } catch (...) {
            ProtectTables(); // set again whatever the answer
            throw;
        }
    });
    aDataset.Hooks().AfterDelete.push_back([this](TTableDataset &) { ProtectTables(); });
}

void TdmVados::AttachSaveQuestion(TTableDataset &aDataset)
{
    aDataset.Hooks().BeforePost.push_back([this](TTableDataset &aTable) { SaveQuestion(aTable); });
}

// Runs as the last BeforePost rule. Returning lets the post go on, EAbort stops it. With
// protection off nothing is asked.
void TdmVados::SaveQuestion(TTableDataset &aDataset)
{
    if (FTablesProtected) {
        // The single space gives an empty line between the pending line and the question. When
        // IRRIGATIONSCHEMES is edited while IRRIGATIONS holds changes, the box shows "Changes were
        // made to the Irrigations", a blank line and "Save the changed information ?".
        if (!FPostText.isEmpty())
            FPostText << QStringLiteral(" ");
        FPostText << QStringLiteral("Save the changed information ?");
        const QString text = FPostText.join(QLatin1Char('\r'));
        // Emptied as soon as the text is built, so that the No and Cancel exits below leave no
        // lines for the next question.
        FPostText.clear();
        const TMessageButton answer =
            UserInteraction().ShowMessage(TMessageKind::mkConfirmation, text, mbYes | mbNo | mbCancel, mbYes);
        // Cancel stops the post but leaves the row in edit mode with its values, so the user can
        // go on typing. No also throws the changes away.
        if (answer == mbCancel) {
            ProtectTables();
            throw EAbort();
        }
        if (answer == mbNo) {
            ProtectTables();
            aDataset.Cancel();
            throw EAbort();
        }
    }
    // Reached after Yes and when protection was off. In the second case lines collected by
    // PostPendingRows were never shown and must go. Setting protection here limits an
    // UnProtectTables call to a single post.
    FPostText.clear();
    ProtectTables();
}

// Posts the related datasets that are in edit or insert mode, so that parent and child are not
// left half changed together. Does nothing for tables that have no entry.
void TdmVados::PostPendingRows(TTableDataset &aDataset)
{
    const auto found = PendingPosts().constFind(aDataset.TableName());
    if (found == PendingPosts().constEnd())
        return;
    for (const TPendingPost &pending : found.value()) {
        TTableDataset &other = Table(QLatin1String(pending.Table));
        if (!other.IsEditing())
            continue;
        // The line has to be in place before Post, because the question that uses it is asked
        // inside that call by SaveQuestion.
        FPostText << QLatin1String(pending.Line);
        try {
            other.Post();
        } catch (...) {
            // A refused post must not leave its line above the next, unrelated question.
            FPostText.clear();
            throw;
        }
    }
}

// Does not return: the message is shown here and EAbort ends the operation, so callers need no
// else branch.
void TdmVados::RefuseLocked()
{
    UserInteraction().ShowMessage(TMessageKind::mkError,
                                  QStringLiteral("Record is locked because it is a predefined record"),
                                  mbCancel, mbCancel);
    throw EAbort();
}

void TdmVados::RefuseWithError(const QString &aMessage)
{
    UserInteraction().ShowMessage(TMessageKind::mkError, aMessage, mbOK, mbOK);
    throw EAbort();
}

// Adds a row from code, without questions or lock checks. The values are set in list order, and
// the closing post switches protection on again through SaveQuestion.
void TdmVados::InsertChildRow(TTableDataset &aDataset, const QList<QPair<QString, QVariant>> &aValues)
{
    UnProtectTables();
    aDataset.Append();
    for (const auto &[column, value] : aValues)
        aDataset.SetValue(column, value);
    // Needed a second time: the insert rules may have posted a pending dataset, and that post ends
    // with ProtectTables. Without this call the post below would then ask the user to confirm a
    // row the program made.
    UnProtectTables();
    aDataset.Post();
}

// Runs aWork so that its rows are stored together or not at all. When the caller's transaction is
// already open, commit and rollback are left to the caller and an exception merely passes through.
void TdmVados::InOneTransaction(const std::function<void()> &aWork, const QList<TTableDataset *> &aShown)
{
    QSqlDatabase database = GetFDConnection();
    // Inside a transaction of the caller the rows simply join it.
    const bool own = database.transaction();
    try {
        aWork();
        // A failed commit is thrown inside the try block, so it takes the same path of rollback
        // and refresh as a failure in aWork.
        if (own && !database.commit())
            throw EDatabaseError(QStringLiteral("TdmVados : the new rows could not be committed: ") +
                                 database.lastError().text());
    } catch (...) {
        if (own) {
            database.rollback();
            // The half-written row and the rolled-back ones must not stay on show.
            for (TTableDataset *dataset : aShown) {
                // Cancel comes first because the dataset may still be in edit mode on a row that
                // the rollback has removed; only then are the stored rows read again.
                dataset->Cancel();
                if (dataset->Active())
                    dataset->Refresh();
            }
        }
        throw;
    }
}
