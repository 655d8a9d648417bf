/*
 * Works out which controls of the scheme editor are hidden, read-only or editable, from its input
 * alone and without any stored state. ApplicationSchemeAccess reduces the scheme to three flags
 * and passes them to DetailAccess for the absolute and the relative table. There the application
 * type gives the parameter labels, and an empty label hides both the label and its edit.
 */
#include "ApplicationSchemeAccess.h"

#include <initializer_list>

namespace
{

using A = TSchemeControlAccess;

bool SameText(const QString &aText, const char *aOther)
{
    return aText.compare(QLatin1String(aOther), Qt::CaseInsensitive) == 0;
}

bool AnyOf(const QString &aType, std::initializer_list<const char *> aTypes)
{
    for (const char *type : aTypes)
        if (SameText(aType, type))
            return true;
    return false;
}

struct TSchemeFlags {
    bool Locked;
    bool Editing;
    bool NoScheme;
    // Details may be changed: neither edited, nor the "NO" scheme, nor locked.
    bool DetailsChangeable() const { return !Editing && !NoScheme && !Locked; }
};

A LabelAccess(const QString &aLabel)
{
    return aLabel.isEmpty() ? A::scHidden : A::scEditable;
}

// The order of the tests matters: a missing label hides the edit even in a locked scheme. With
// rows of type "AppSolInj" the label is "Depth (m):", so the edit is editable in a changeable
// scheme and read-only in a locked one.
A ParameterAccess(const QString &aLabel, const TSchemeFlags &aScheme, bool aRowsOrInserting)
{
    if (aLabel.isEmpty())
        return A::scHidden;
    if (aScheme.Editing || aScheme.NoScheme || aScheme.Locked)
        return A::scReadOnly;
    return aRowsOrInserting ? A::scEditable : A::scHidden;
}

TApplicationDetailAccess DetailAccess(const TApplicationDetailInput &aDetail, const TSchemeFlags &aScheme)
{
    const bool rowsOrInserting = aDetail.HasRows || aDetail.Inserting;
    // Without a current row there is no type to label the parameters by.
    const QString type = rowsOrInserting ? aDetail.ApplicationType : QString();
    TApplicationDetailAccess access;
    // Copying needs an existing row; a row still being inserted is not enough, although it does
    // open the fields.
    access.CopyEnabled = aScheme.DetailsChangeable() && aDetail.HasRows;
    access.NavigatorEnabled = aScheme.DetailsChangeable();
    access.Fields = aScheme.DetailsChangeable() && rowsOrInserting ? A::scEditable : A::scReadOnly;
    access.ParameterLabel = ApplicationParameterLabel(type);
    access.Parameter2Label = ApplicationParameter2Label(type);
    access.ParameterLabelAccess = LabelAccess(access.ParameterLabel);
    access.Parameter2LabelAccess = LabelAccess(access.Parameter2Label);
    access.Parameter = ParameterAccess(access.ParameterLabel, aScheme, rowsOrInserting);
    access.Parameter2 = ParameterAccess(access.Parameter2Label, aScheme, rowsOrInserting);
    return access;
}

} // namespace

QString ApplicationParameterLabel(const QString &aApplicationType)
{
    if (AnyOf(aApplicationType, {"AppCrpLai", "AppCrpUsr", "AppSolSur", "AppLfLess"}))
        return QStringLiteral("Fraction of dosage dissipated (0-1):");
    if (AnyOf(aApplicationType, {"AppSolInj", "AppSolTil"}))
        return QStringLiteral("Depth (m):");
    return {};
}

// "AppCrpUsr" is the one type with both labels, so it shows two parameters.
QString ApplicationParameter2Label(const QString &aApplicationType)
{
    return SameText(aApplicationType, "AppCrpUsr") ? QStringLiteral("Fraction intercepted (-):") : QString();
}

TApplicationSchemeAccess ApplicationSchemeAccess(const TApplicationSchemeInput &aInput)
{
    const TSchemeFlags scheme{SameText(aInput.Locked, "Yes"), aInput.Editing, SameText(aInput.Code, "NO")};
    TApplicationSchemeAccess access;
    // Only the lock counts here; editing the scheme or the code "NO" leaves its own fields
    // editable.
    access.SchemeFields = scheme.Locked ? A::scReadOnly : A::scEditable;
    // The lock is left out on purpose of the condition: a locked scheme can still be copied.
    access.SchemeCopyEnabled = !scheme.Editing && !scheme.NoScheme;
    access.Absolute = DetailAccess(aInput.Absolute, scheme);
    access.Relative = DetailAccess(aInput.Relative, scheme);
    return access;
}
