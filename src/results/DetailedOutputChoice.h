#pragma once
// What the "Detailed Output Options" dialog decides for one run: which variables the kernel prints
// (the dictionary's SELECTEDFORPRINT while the dialog is open, stored in the run's row on close), at
// which depths (the run's depth type and its own depth list) and on which dates vertical profiles
// are written. Widgets-free; the dialog shows and asks.

#include "PrintDictionary.h"

#include <QDate>

class TdmVados;

class TDetailedOutputChoice
{
public:
    TDetailedOutputChoice(TdmVados &aDM, int aRunID);

    TdmVados &DM() const { return FDM; }
    int RunID() const { return FRunID; }
    // Copies the run's stored choice into the dictionary (each activation).
    void Open();
    // Stores the dictionary's choice in the run's row; false when the run now prints no variable
    // (the dialog then warns "You have not selected any variable !").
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
    TdmVados &FDM;
    int FRunID;
};
