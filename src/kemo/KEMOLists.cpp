/*
 * Cuts a list text into items in one pass from left to right, and finds name=value items by a
 * linear scan for the text "name=". Attribute lists keep the items as raw text, so a value is cut
 * out, and converted to a number, anew on each read. Lookups compare with case, and the first
 * match wins when a name occurs twice.
 */
#include "KEMOLists.h"
#include "KEMOConstants.h"

#include "Exceptions.h"

namespace
{

// Control characters such as tab and line feed count as blanks too; a no-break space does not.
bool IsBlank(QChar aChar)
{
    return aChar.unicode() <= ' ';
}

} // namespace

QStringList SplitKEMOListText(const QString &aText)
{
    const QChar delimiter = QLatin1Char(KEMOConstants::ListDelimiter);
    const QChar quote = QLatin1Char(KEMOConstants::ListQuote);
    QStringList items;
    qsizetype pos = 0;
    const qsizetype length = aText.size();
    const auto skipBlanks = [&] {
        while (pos < length && IsBlank(aText.at(pos)))
            ++pos;
    };
    skipBlanks();
    while (pos < length) {
        QString item;
        if (aText.at(pos) == quote) {
            ++pos;
            while (pos < length) {
                if (aText.at(pos) == quote) {
                    // A doubled quote stands for one quote and the item goes on: "a""b" gives a"b.
                    // A single quote closes the item, and without one it runs to the end of the
                    // text.
                    if (pos + 1 < length && aText.at(pos + 1) == quote) {
                        item += quote;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                item += aText.at(pos++);
            }
        } else {
            // Takes nothing when already on a delimiter, so a;;b gives a, an empty item and b.
            while (pos < length && aText.at(pos) != delimiter && !IsBlank(aText.at(pos)))
                item += aText.at(pos++);
        }
        items << item;
        skipBlanks();
        if (pos < length && aText.at(pos) == delimiter) {
            ++pos;
            skipBlanks();
            if (pos == length)
                items << QString(); // a trailing delimiter ends an empty last item
        }
    }
    return items;
}

bool TKEMOAttributeList::HasName(const QString &aName) const
{
    // The equals sign keeps Name from matching an item such as NameX=1.
    const QString prefix = aName + QLatin1Char('=');
    for (const QString &item : FItems)
        if (item.startsWith(prefix))
            return true;
    return false;
}

QString TKEMOAttributeList::Value(const QString &aName) const
{
    const QString prefix = aName + QLatin1Char('=');
    for (const QString &item : FItems)
        if (item.startsWith(prefix))
            return item.mid(prefix.size());
    return QString();
}

void TKEMOAttributeList::SetValue(const QString &aName, const QString &aValue)
{
    const QString prefix = aName + QLatin1Char('=');
    for (QString &item : FItems)
        if (item.startsWith(prefix)) {
            item = prefix + aValue;
            return;
        }
    FItems << prefix + aValue;
}

double TKEMOAttributeList::FloatValue(const QString &aName) const
{
    const QString text = Value(aName).trimmed();
    bool ok = false;
    // Empty text fails the conversion, so a missing attribute raises instead of reading as 0.
    const double value = text.toDouble(&ok); // QString::toDouble always reads "." as decimal separator
    if (!ok)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid floating point value for attribute %2").arg(text, aName));
    return value;
}

QStringList TKEMOStringList::Texts() const
{
    QStringList texts;
    for (const auto &item : FItems)
        texts << item.Text;
    return texts;
}

int TKEMOStringList::IndexOf(const QString &aText) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Text == aText)
            return int(i);
    return -1;
}

void TKEMOStringList::Add(const QString &aText, std::unique_ptr<TKEMOAttributeList> aAttributes)
{
    FItems.push_back(TItem{aText, std::move(aAttributes)});
}
