#pragma once
// "Copy" of a scenario editor's master record: a new master row with the
// fields of the current one, the prefix put before its code and its name or
// description, LOCKED "No" and the editor's own columns reset; then the rows
// of every detail table copied under the new code (with the copy-progress
// counters). A new code already taken fails at the master's post, before any
// detail row is written. The new record is current afterwards.
//
//   TMasterCopyRule rule{"IRRIGATIONSCHEMES", "IRRIGATIONSCHEMECODE", "DESCRIPTION", "copy_", {},
//   {"IRRIGATIONS"}}; const QString newCode = CopyMasterRecord(dm, rule);

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TdmVados;

struct TMasterCopyRule {
    QString Table;
    QString CodeColumn;
    QString NameColumn;
    QString Prefix = QStringLiteral("copy_");
    // Columns the copy does not take over, with the value they get instead.
    QList<QPair<QString, QVariant>> ResetColumns;
    // Detail tables keyed by the master's code column.
    QStringList DetailTables;
};

// Posts pending edits of the master and its details first (the data module
// may ask; a cancelled question aborts silently). Returns the new code.
QString CopyMasterRecord(TdmVados &aDM, const TMasterCopyRule &aRule);
