#pragma once
// The access rules of the application-scheme editor, as a function of what
// the editor sees: the scheme's lock, state and code, and per detail table
// (absolute, relative) whether rows exist, one is being inserted and the
// current row's application type. The editor maps the result onto its
// controls; tests read it as a table of cases.
//
//   TApplicationSchemeAccess access = ApplicationSchemeAccess(
//       {.Locked = "Yes", .Editing = false, .Code = "SOIL_EMG-1", .Absolute = {}, .Relative = {}});

#include <QString>

enum class TSchemeControlAccess { scHidden, scReadOnly, scEditable };

struct TApplicationDetailInput {
    bool HasRows = false;
    bool Inserting = false;
    // The current row's APPLICATIONTYPECODE.
    QString ApplicationType;
};

struct TApplicationSchemeInput {
    // The scheme's LOCKED text ("Yes" for a predefined scheme, any case).
    QString Locked;
    // The scheme is being edited or inserted.
    bool Editing = false;
    // The scheme's code ("NO", any case, is the scheme without applications).
    QString Code;
    TApplicationDetailInput Absolute;
    TApplicationDetailInput Relative;
};

struct TApplicationDetailAccess {
    bool CopyEnabled = false;
    bool NavigatorEnabled = false;
    // Type, date or crop event, period, dosage, crop number and "Comments...".
    TSchemeControlAccess Fields = TSchemeControlAccess::scReadOnly;
    // The two parameter labels (empty: hidden) and their edits.
    QString ParameterLabel;
    QString Parameter2Label;
    TSchemeControlAccess ParameterLabelAccess = TSchemeControlAccess::scHidden;
    TSchemeControlAccess Parameter2LabelAccess = TSchemeControlAccess::scHidden;
    TSchemeControlAccess Parameter = TSchemeControlAccess::scHidden;
    TSchemeControlAccess Parameter2 = TSchemeControlAccess::scHidden;
};

struct TApplicationSchemeAccess {
    // "Code:", "Description:" and the scheme's "Comments...".
    TSchemeControlAccess SchemeFields = TSchemeControlAccess::scReadOnly;
    bool SchemeCopyEnabled = false;
    TApplicationDetailAccess Absolute;
    TApplicationDetailAccess Relative;
};

TApplicationSchemeAccess ApplicationSchemeAccess(const TApplicationSchemeInput &aInput);

// The label of the first application parameter for an application type (compared without case):
// what the parameter means for that type, empty when the type has none.
QString ApplicationParameterLabel(const QString &aApplicationType);
// The label of the second parameter: the fraction intercepted, only for a user-given interception.
QString ApplicationParameter2Label(const QString &aApplicationType);
