// The time-series imports of the data module: explanation, file choice, the
// checks of the owner row, and the replacement of the series. The old series
// is deleted and the new rows inserted in one transaction, so a file that
// fails on any line, a value no weather can have among the failures, leaves
// the series as it was.

#include "DataModule.h"

#include "DACBulkInsert.h"
#include "DACErrors.h"
#include "DACLiterals.h"
#include "Exceptions.h"
#include "TextUtils.h"
#include "TimeSeriesFileReader.h"
#include "TimeSeriesImport.h"
#include "TimeSeriesRows.h"
#include "UserInteraction.h"

#include <optional>

namespace
{

// Files above this size show their progress; smaller ones are done before a window would appear.
constexpr qint64 ProgressFromBytes = 256 * 1024;
// Counted in data lines. It also sets how soon a cancel is noticed, since the user's wish to stop
// is read only when the progress is stepped.
constexpr int ProgressEveryLines = 1000;

// All three texts are put in by one arg call, which replaces the markers in a single pass. A file
// name such as "a%2.txt" therefore stays as it is; chained calls would fill the %2 inside it.
QString FileErrorMessage(const QString &aFileName, const QString &aWhere, const QString &aMessage)
{
    return QStringLiteral("Cannot access file \"%1\" from %2.\r\r(ExceptionMessage=\"%3\")")
        .arg(aFileName, aWhere, aMessage);
}

// Sets the values of the reader's current line and inserts the row under aCode; a database
// error names the line.
void InsertLine(TDACBulkInsert &aInsert, TTimeSeriesRowReader &aRows, const TTimeSeriesFileReader &aReader,
                const QString &aCode)
{
    // The parameters are numbered in the order of the insert statement: code, date, hour if there
    // is one, then the values. A negative hour means the row has none, so the first value is
    // parameter 2 without an hour and parameter 3 with one. A change here must match
    // TimeSeriesInsertSQL.
    const TTimeSeriesRow &row = aRows.Read(aReader);
    int parameter = 0;
    aInsert.SetText(parameter++, aCode);
    aInsert.SetDate(parameter++, row.Date);
    if (row.Hour >= 0)
        aInsert.SetInteger(parameter++, row.Hour);
    for (double value : row.Values)
        aInsert.SetFloat(parameter++, value);
    try {
        aInsert.Insert();
    } catch (const EDatabaseError &error) {
        throw error.withMessage(error.message() + QStringLiteral(" (") + aReader.LineLocation() +
                                QLatin1Char(')'));
    }
}

} // namespace

void TdmVados::ImportMeteoDataFileDaily()
{
    ImportTimeSeries(tkMeteoDaily, QString());
}

void TdmVados::ImportMeteoDataFileHourly()
{
    ImportTimeSeries(tkMeteoHourly, QString());
}

void TdmVados::ImportIrrigationDataFile()
{
    ImportTimeSeries(tkIrrigation, QString());
}

void TdmVados::ImportGroundWaterTSDataFile(const QString &aLocationCode)
{
    ImportTimeSeries(tkGroundWater, aLocationCode);
}

void TdmVados::ImportPressureHeadTSDataFile(const QString &aLocationCode)
{
    ImportTimeSeries(tkPressureHead, aLocationCode);
}

// The dialog part of an import. Declining the explanation or choosing no file ends it before
// anything is read or changed.
void TdmVados::ImportTimeSeries(TTimeSeriesKind aKind, const QString &aLocationCode)
{
    const TTimeSeriesImportKind &kind = TimeSeriesImportKind(aKind);
    // Asked before the explanation so that the user does not pick a file for an owner that does
    // not exist. ImportTimeSeriesFile checks again because it takes its code as an argument of its
    // own.
    if (!kind.CodeInFile)
        CheckImportOwnerDefined(kind, aLocationCode);
    if (!UserInteraction().Confirm(TimeSeriesExplanation(aKind, aLocationCode)))
        return;
    TFileDialogRequest request;
    request.Caption = QLatin1String(kind.Title);
    request.Filter = TimeSeriesFileFilter();
    const QString fileName = UserInteraction().ChooseOpenFile(request);
    if (fileName.isEmpty())
        return;
    // A failure leaves by exception, so the message with the count appears only after a completed
    // import. A file without data lines reports 0 records.
    const int records = ImportTimeSeriesFile(aKind, fileName, aLocationCode);
    UserInteraction().Information(QStringLiteral("Imported: %1 record(s)").arg(records));
}

void TdmVados::CheckImportOwnerDefined(const TTimeSeriesImportKind &aKind, const QString &aCode)
{
    const QString owner = QLatin1String(aKind.OwnerTable);
    const QString column = QLatin1String(aKind.CodeColumn);
    auto count = SelectQuery(QStringLiteral("SELECT COUNT(*) AS MVALUE FROM %1 WHERE %2=%3")
                                 .arg(owner, column, QuotedSQLStr(aCode)));
    // COUNT gives one row even when nothing matches, so the value can be read without testing for
    // a row.
    if (count->Query().value(0).toInt() == 0)
        RefuseWithError(QString(QLatin1String(aKind.NotDefined)).arg(PrintableExcerpt(aCode)));
}

// Expects that CheckImportOwnerDefined has passed for the same code, so that there is a row to
// read LOCKED from. The state of FTablesProtected plays no part: an import into a predefined owner
// is refused either way.
void TdmVados::CheckImportOwnerNotPredefined(const TTimeSeriesImportKind &aKind, const QString &aCode)
{
    auto locked = SelectQuery(
        QStringLiteral("SELECT LOCKED AS MVALUE FROM %1 WHERE %2=%3")
            .arg(QLatin1String(aKind.OwnerTable), QLatin1String(aKind.CodeColumn), QuotedSQLStr(aCode)));
    if (IsYes(locked->Query().value(0)))
        RefuseWithError(QString(QLatin1String(aKind.Predefined)).arg(PrintableExcerpt(aCode)));
}

// Returns the number of data lines imported. The first data line decides the owner and starts the
// replacement; until then the database is only read.
int TdmVados::ImportTimeSeriesFile(TTimeSeriesKind aKind, const QString &aFileName,
                                   const QString &aLocationCode)
{
    const TTimeSeriesImportKind &kind = TimeSeriesImportKind(aKind);
    const QString where = QLatin1String(ClassName) + QLatin1Char('.') + QLatin1String(kind.Operation);
    if (!kind.CodeInFile)
        CheckImportOwnerDefined(kind, aLocationCode);

    TBusyCursor busy;
    // Created outside the try block, so an error from opening the file is passed on as it is and
    // not wrapped in a second file message.
    TTimeSeriesFileReader reader(aFileName, where);
    std::optional<TProgressScope> progress;
    // A file of exactly 262144 bytes still shows no progress. The size and the position below are
    // capped at INT_MAX in the same way, so a larger file cannot overflow the int.
    if (reader.Size() > ProgressFromBytes)
        progress.emplace(QLatin1String(kind.Title), int(qMin<qint64>(reader.Size(), INT_MAX)));

    QString code;
    try {
        TTimeSeriesRowReader rows(kind);
        std::optional<TDACBulkInsert> insert;
        while (reader.NextDataLine()) {
            // Checked before any word is used, so the code in word 0 and all values are known to
            // be present.
            if (reader.WordCount() != kind.WordCount())
                RefuseWithError(
                    QStringLiteral("Cannot import, the file does not have the required number of %1 columns.")
                        .arg(kind.WordCount()) +
                    QStringLiteral("\r\r") + reader.LineLocation());
            // The empty optional marks the first data line. A file without data lines never gets
            // here, so the old series is kept.
            if (!insert) {
                // The first data line names the owner; its old series goes in the same transaction.
                code = kind.CodeInFile ? reader.Word(0) : aLocationCode;
                if (kind.CodeInFile)
                    CheckImportOwnerDefined(kind, code);
                CheckImportOwnerNotPredefined(kind, code);
                insert.emplace(GetFDConnection(), TimeSeriesInsertSQL(kind));
                insert->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2=%3")
                                    .arg(QLatin1String(kind.TargetTable), QLatin1String(kind.CodeColumn),
                                         QuotedSQLStr(code)));
            } else if (kind.CodeInFile && reader.Word(0) != code) {
                // The warning does not stop the import and comes once for each such line. The row
                // is still stored under the code of the first data line.
                UserInteraction().Warning(QLatin1String(kind.CodeChanged));
            }
            InsertLine(*insert, rows, reader, code);
            if (progress && reader.DataLineCount() % ProgressEveryLines == 0 &&
                !progress->Step(int(qMin<qint64>(reader.Position(), INT_MAX))))
                throw EAbort(); // cancelled: the transaction rolls back
        }
        // Nothing is stored for good before this point. Any exception in the loop skips the
        // commit, and the deleted series comes back with the rollback.
        if (insert)
            insert->Commit();
    } catch (const EAbort &) {
        // EAbort and failed assertions pass unchanged and must be caught before the general
        // handlers: a refusal or cancel has already been dealt with and must not turn into a file
        // error.
        throw;
    } catch (const EAssertionFailed &) {
        throw;
    } catch (const ETraxoError &error) {
        throw ETraxoError(FileErrorMessage(aFileName, where, error.message()));
    } catch (const std::exception &error) {
        throw ETraxoError(FileErrorMessage(aFileName, where, QString::fromUtf8(error.what())));
    }
    // Stands after the try block: the series is committed by now, and an error while refreshing
    // the display must not be reported as a failure to read the file.
    if (reader.DataLineCount() > 0)
        ShowImportedSeries(kind, code);
    return reader.DataLineCount();
}

// The import writes past the datasets, so open ones still show the old series. The owner is
// located first, then the target is read again; closed datasets are left alone.
void TdmVados::ShowImportedSeries(const TTimeSeriesImportKind &aKind, const QString &aCode)
{
    TTableDataset &owner = Table(QLatin1String(aKind.OwnerTable));
    if (owner.Active())
        owner.Locate(QLatin1String(aKind.CodeColumn), aCode);
    TTableDataset &target = Table(QLatin1String(aKind.TargetTable));
    if (target.Active())
        target.Refresh();
}
