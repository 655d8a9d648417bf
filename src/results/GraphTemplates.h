#pragma once
// Graph templates (table XYGRAPHTEMPLATES): axis settings and free graph-program commands that
// user-defined graphs of many runs can share. The editing rules of the template editor and the row a
// graph is drawn with. Widgets-free; the editor and the chooser show and ask.

#include "XYSetFile.h"

class TdmVados;
class TTableDataset;

// The text without its characters above code 127, and the caret moved back by one position when any
// was removed: only plain ASCII codes and names are stored.
struct TAsciiEdit {
    QString Text;
    int Caret = 0;
};
TAsciiEdit AsciiOnly(const QString &aText, int aCaret);

// The free text as it is stored: the memo's lines, each ended by a line break, so that the set file,
// which drops the stored text's last character, gets the lines as typed. An empty memo stays empty.
QString FreeTextForStorage(const QString &aMemoText);
// The memo's text of a stored free text (the last line break dropped).
QString FreeTextForMemo(const QString &aStored);

// The current row of the template dataset as the set file needs it (numbers as texts, empty when
// NULL).
TXYGraphTemplate GraphTemplateOf(const TTableDataset &aTemplates);

// The editor's actions on the data module's template dataset.
class TGraphTemplateEditing
{
public:
    explicit TGraphTemplateEditing(TdmVados &aDM);

    TTableDataset &Templates() const;
    // Opened, or refreshed when already open (each activation).
    void Open();
    // The navigator's post: the table protection is lifted for it and restored afterwards.
    void Post();
    // The navigator's delete: no confirmation.
    void Delete();
    // Closing: a pending edit is posted, otherwise the protection restored.
    void Close();
    // A field of the current row from an edit's text (puts the row in edit mode); numbers read as every
    // typed field reads them (ColumnValueOfText: "." decimals, an empty text as NULL), raising
    // EConvertError for a text that is no number.
    void SetText(const QString &aColumn, const QString &aText);

private:
    TdmVados &FDM;
};
