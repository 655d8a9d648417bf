#pragma once
// What the "Detailed Output Options" dialog decides for one run: which variables the kernel prints
// (the dictionary's SELECTEDFORPRINT while the dialog is open, stored in the run's row on close), at
// which depths (the run's depth type and its own depth list) and on which dates vertical profiles
// are written. Widgets-free; the dialog shows and asks.
//
// The choice tells the kernel what to write, so a run whose choice changes loses its results: a new
// depth type is posted to the run at once, and closing posts the run when the variables, depths or
// profile dates differ from those it was opened with. Both posts go through the runs dataset, which
// the main window posts again later.

#include "PrintDictionary.h"

#include <QDate>

#include <optional>

class TdmVados;

class TDetailedOutputChoice
{
public:
    TDetailedOutputChoice(TdmVados &aDM, int aRunID);

    TdmVados &DM() const { return FDM; }
    int RunID() const { return FRunID; }
    // Copies the run's stored choice into the dictionary (each activation).
    void Open();
    // Stores the dictionary's choice in the run's row, and marks the run's results unavailable when
    // what it prints changed since Open (always when it was not opened); false when the run now
    // prints no variable (the dialog then warns "You have not selected any variable !").
    bool Close();

    // Number of variables now selected for print.
    int SelectedCount();
    bool IsSelected(const QString &aVariableName);
    // A variable of any category but the vertical profiles: "Yes" <-> blank.
    void Toggle(const QString &aVariableName);
    // Sets every vertical-profile variable to the opposite of aClickedVariable's state. Returns true
    // when they were switched on for a run without profile dates and the run's last day was added.
    bool SwitchAllProfileVariables(const QString &aClickedVariable);

    enum class TSetAll { saDefaults, saAll, saClear, saFluvex };
    // "Set Defaults", "Set All Variables", "Clear All Variables", "Add FLUVEX Variables".
    void SetAll(TSetAll aHow);

    // The run's OPTOUTPUTDEPTHTYPECODE and the codes it may take.
    QString DepthType();
    QStringList DepthTypes();
    // Posts a new depth type to the run (its results become unavailable); the same type changes
    // nothing. A refused post has shown its message and raised; the run keeps its type.
    void SetDepthType(const QString &aCode);
    // The depth list is edited only for depths the user lists ("Other").
    static bool DepthListEditable(const QString &aDepthType);

    QList<double> Depths();
    void AddDepth(double aDepth);
    void DeleteDepth(double aDepth);
    QList<QDate> ProfileDates();
    void AddProfileDate(const QDate &aDate);
    void DeleteProfileDate(const QDate &aDate);

private:
    // What the run prints: the variables, its own depths and the profile dates.
    struct TStoredChoice {
        QStringList Printed;
        QList<double> Depths;
        QList<QDate> Dates;
        bool operator==(const TStoredChoice &) const = default;
    };
    TStoredChoice StoredChoice();

    TdmVados &FDM;
    int FRunID;
    std::optional<TStoredChoice> FOpenedChoice;
};
