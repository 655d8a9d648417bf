// Rules of the management schemes and substances: the checks before an
// absolute or relative application or a substance is saved, with their
// messages and order, and the crop-number warning above the save question.

#include "DataModule.h"

#include "DateTexts.h"
#include "Exceptions.h"
#include "FloatText.h"
#include "UserInteraction.h"

// Hangs the checks on the datasets. They run before a row is written, and a refusal there stops
// the post. The hooks capture this, so the datasets must not fire them after the module is gone.
void TdmVados::AttachManagementRules()
{
    Table(QStringLiteral("APPLICATIONSABSOLUTE"))
        .Hooks()
        .BeforePost.push_back([this](TTableDataset &aDataset) { CheckApplicationAbsolute(aDataset); });
    Table(QStringLiteral("APPLICATIONSRELATIVE"))
        .Hooks()
        .BeforePost.push_back([this](TTableDataset &aDataset) { CheckApplicationRelative(aDataset); });
    // The scheme code names the irrigation file of a run.
    Table(QStringLiteral("IRRIGATIONSCHEMES")).Hooks().BeforePost.push_back([this](TTableDataset &aSchemes) {
        CheckFileNameCode(aSchemes, "IRRIGATIONSCHEMECODE", "IrrigationSchemeCode");
    });
    Table(QStringLiteral("SUBSTANCES")).Hooks().BeforePost.push_back([this](TTableDataset &aDataset) {
        CheckSubstance(aDataset);
    });
}

// Holds the checks shared by absolute and relative applications. Both callers test their own date
// or crop number first, so that message comes before these.
void TdmVados::CheckApplicationCommon(TTableDataset &aDataset)
{
    const double dosage = aDataset.AsFloat(QStringLiteral("DOSAGE"));
    if (dosage < 0)
        RefuseWithError(QStringLiteral("The value %1 for \"Dosage\" must be equal or larger than 0 (zero)")
                            .arg(FloatText(dosage)));
    const double parameter = aDataset.AsFloat(QStringLiteral("APPLICATIONPARAMETER"));
    // Both limits are allowed: 0 and 1 pass, 1.01 is refused.
    if (parameter < 0 || parameter > 1)
        RefuseWithError(
            QStringLiteral("The value %1 for \"ApplicationParameter\" must be in the range of (0, 1)")
                .arg(FloatText(parameter)));
    // The second parameter is optional, so its range counts only when a value was entered.
    if (!aDataset.IsNull(QStringLiteral("APPLICATIONPARAMETER2"))) {
        const double parameter2 = aDataset.AsFloat(QStringLiteral("APPLICATIONPARAMETER2"));
        if (parameter2 < 0 || parameter2 > 1)
            RefuseWithError(
                QStringLiteral("The value %1 for \"ApplicationParameter2\" must be in the range of (0, 1)")
                    .arg(FloatText(parameter2)));
    }
}

void TdmVados::CheckApplicationAbsolute(TTableDataset &aDataset)
{
    const QDate date = aDataset.Value(QStringLiteral("MDATE")).toDate();
    // Only a valid date is compared, so an empty one is not refused here. Jan-1, 1900 itself
    // passes, the day before does not.
    if (date.isValid() && date < QDate(1900, 1, 1))
        RefuseWithError(QStringLiteral("The value %1 for \"Date\" must be equal or larger than Jan-1, 1900")
                            .arg(ShortDateText(date)));
    CheckApplicationCommon(aDataset);
}

void TdmVados::CheckApplicationRelative(TTableDataset &aDataset)
{
    const int cropNumber = aDataset.AsInteger(QStringLiteral("CROPCALENDARSEQNO"));
    // An empty crop number reads as 0 and is therefore refused as well.
    if (cropNumber < 1)
        RefuseWithError(QStringLiteral("The value %1 for \"Crop number\" must be equal or larger than 1.")
                            .arg(cropNumber));
    CheckApplicationCommon(aDataset);
    const int days = aDataset.AsInteger(QStringLiteral("DATERELATIVE"));
    // A full year either way is allowed, limits included: -365 passes, -366 does not.
    if (days < -365 || days > 365)
        RefuseWithError(QStringLiteral("The value %1 for \"Period (days) before or after event\" must be in "
                                       "the range of (-365, 365).")
                            .arg(days));
    // Added after all checks, so a refused row leaves no warning behind. Crop number 1 is the
    // normal case and needs none.
    if (cropNumber != 1)
        FPostText << QStringLiteral("Warning:")
                  << QStringLiteral(
                         "The crop number specifies the sequence number of the crop in the crop calendar.")
                  << QStringLiteral(
                         "For TRAXO scenarios this sequence number is 1 if only one crop is grown each year.")
                  << QStringLiteral("Only for the TRAXO crops beans, cabbage and carrots this sequence "
                                    "number can be either 1 or 2.");
}

// The sorption option decides which columns must be filled; columns that belong to another option
// are not looked at. Within an option the first missing column is the one reported.
void TdmVados::CheckSubstance(TTableDataset &aDataset)
{
    auto missing = [&aDataset](const char *aColumn) {
        return IsMissing(aDataset.Value(QLatin1String(aColumn)));
    };
    // Converted to upper case because the comparisons below are case-sensitive and use upper-case
    // texts.
    const QString option = aDataset.AsString(QStringLiteral("OPTCOFFRECODE")).toUpper();
    if (option == QLatin1String("PH-INDEPENDENT")) {
        if (missing("KOMEQL"))
            RefuseWithError(QStringLiteral("Kom (coef. for sorption on org. matter) cannot be empty."));
    } else if (option == QLatin1String("PH-DEPENDENT")) {
        // This option needs three values, both coefficients and the pKa, where the other options
        // need one.
        if (missing("KOMEQLACID"))
            RefuseWithError(
                QStringLiteral("Kom - acid (coef. for sorption on org. matter) cannot be empty."));
        if (missing("KOMEQLBASE"))
            RefuseWithError(
                QStringLiteral("Kom - base (coef. for sorption on org. matter) cannot be empty."));
        if (missing("PKA"))
            RefuseWithError(QStringLiteral("pKa cannot be empty."));
    } else if (option == QLatin1String("USERDEFINED")) {
        if (missing("KSOREQL"))
            RefuseWithError(QStringLiteral("Kf (Coef. for sorption) cannot be empty."));
    } else {
        UserInteraction().ShowMessage(TMessageKind::mkError, QStringLiteral("Internal error"), mbOK, mbOK);
    }
}
