/*
 * Edits the rows of XYGRAPHTEMPLATES through the data module's dataset and turns the current row
 * into the texts a set file needs. SetText converts a field's text and puts the row into edit
 * mode; Post or Close then stores it. One list of number columns decides the conversion in both
 * directions, so a new numeric column has to be added there too.
 */
#include "GraphTemplates.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "FloatText.h"
#include "TableDataset.h"

namespace
{

const QStringList NumberColumns = {"XMIN",  "XMAX",  "XMAJORDIV",  "XMINORDIV",
                                   "Y1MIN", "Y1MAX", "Y1MAJORDIV", "Y1MINORDIV"};

// Restores the protection however the guarded step ends.
class TUnprotected
{
public:
    explicit TUnprotected(TdmVados &aDM) : FDM(aDM) { FDM.UnProtectTables(); }
    ~TUnprotected() { FDM.ProtectTables(); }
    // A copy would restore the protection when it is destroyed, while the first guard's step may
    // still be running.
    TUnprotected(const TUnprotected &) = delete;
    TUnprotected &operator=(const TUnprotected &) = delete;

private:
    TdmVados &FDM;
};

} // namespace

TAsciiEdit AsciiOnly(const QString &aText, int aCaret)
{
    QString text;
    for (const QChar c : aText)
        if (c.unicode() <= 127)
            text += c;
    // The loop only drops characters, so equal sizes mean that nothing was removed.
    if (text.size() == aText.size())
        return {aText, aCaret};
    // The caret moves by one however many characters went, then is held inside the text: with
    // three of four characters dropped and the caret at 4, 3 is limited to 1.
    return {text, std::clamp(aCaret - 1, 0, int(text.size()))};
}

QString FreeTextForStorage(const QString &aMemoText)
{
    // Text that already ends with a line break gets no second one, so "a" and "a" with a break are
    // stored alike.
    if (aMemoText.isEmpty() || aMemoText.endsWith(QLatin1Char('\n')))
        return aMemoText;
    return aMemoText + QLatin1Char('\n');
}

QString FreeTextForMemo(const QString &aStored)
{
    return aStored.endsWith(QLatin1Char('\n')) ? aStored.chopped(1) : aStored;
}

TXYGraphTemplate GraphTemplateOf(const TTableDataset &aTemplates)
{
    auto text = [&aTemplates](const char *aColumn) {
        const QVariant value = aTemplates.Value(QLatin1String(aColumn));
        if (value.isNull())
            return QString();
        return NumberColumns.contains(QLatin1String(aColumn)) ? FloatText(value.toDouble())
                                                              : value.toString();
    };
    // The values are matched by position, so their order must follow the members of
    // TXYGraphTemplate.
    return {text("XUSE"),       text("XMIN"),       text("XMAX"),    text("XMAJORDIV"),
            text("XMINORDIV"),  text("YUSE"),       text("Y1MIN"),   text("Y1MAX"),
            text("Y1MAJORDIV"), text("Y1MINORDIV"), text("FREETEXT")};
}

TGraphTemplateEditing::TGraphTemplateEditing(TdmVados &aDM) : FDM(aDM) {}

TTableDataset &TGraphTemplateEditing::Templates() const
{
    return FDM.Table(QStringLiteral("XYGRAPHTEMPLATES"));
}

void TGraphTemplateEditing::Open()
{
    FDM.OpenOrRefresh(Templates());
}

void TGraphTemplateEditing::Post()
{
    TUnprotected unprotected(FDM);
    if (Templates().IsEditing())
        Templates().Post();
}

void TGraphTemplateEditing::Delete()
{
    TUnprotected unprotected(FDM);
    if (!Templates().IsEmpty())
        Templates().Delete();
}

void TGraphTemplateEditing::Close()
{
    FDM.PostOrProtect(Templates());
}

void TGraphTemplateEditing::SetText(const QString &aColumn, const QString &aText)
{
    TTableDataset &templates = Templates();
    const QString column = aColumn.toUpper();
    QVariant value = aText;
    if (NumberColumns.contains(column)) {
        const TTableSchema &schema = templates.Schema();
        // A text that is no number raises here, before Edit, so the row is left as it was.
        value = ColumnValueOfText(schema, schema.IndexOf(column), aText);
    } else if (column == QLatin1String("FREETEXT")) {
        value = FreeTextForStorage(aText);
    }
    // An unchanged value does not put the row into edit mode, so no pending edit arises from it.
    if (templates.Value(column) == value)
        return;
    if (!templates.IsEditing())
        templates.Edit();
    templates.SetValue(column, value);
}
