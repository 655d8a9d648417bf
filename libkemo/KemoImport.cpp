/*
 * Reads delimited text files and stores their rows as substances or metabolite relations.
 * delimitedFormat checks the separators, readDelimitedFile splits the text into records that
 * remember their line, and the first record names the columns. Both importers then work through
 * the remaining records inside one inTransaction call, turning each problem into a TKemoError with
 * file and line, which ends the import. Their results count the records stored, not those skipped.
 */
#include "KemoImport.h"
#include "KemoError.h"

#include <QFile>
#include <QHash>

namespace kemo
{

namespace
{

// Returns the one character of aText. An empty text, where allowed, becomes the null QChar, which
// readDelimitedFile takes as no qualifier.
QChar singleCharacter(const QString &aText, const char *aWhat, bool aMayBeEmpty)
{
    if (aText.isEmpty() && aMayBeEmpty)
        return {};
    if (aText.size() != 1)
        throw TKemoError(
            QStringLiteral("The %1 must be one character (found \"%2\")").arg(QLatin1String(aWhat), aText));
    return aText.at(0);
}

// Holds the place in the file, so the helpers can report a problem without knowing the path or
// line themselves.
class TLineError
{
public:
    TLineError(const QString &aPath, int aLine) : FPath(aPath), FLine(aLine) {}
    // Marked noreturn because it always throws; callers rely on this and go on without a return of
    // their own after it.
    [[noreturn]] void raise(const QString &aReason) const
    {
        throw TKemoError(QStringLiteral("File \"%1\", line %2: %3").arg(FPath).arg(FLine).arg(aReason));
    }

private:
    QString FPath;
    int FLine;
};

// Converts a field with the file's own decimal separator. With a comma, "1,5" becomes "1.5" and
// gives 1.5, while "1.5" is refused instead of being read with a separator the file does not use.
// With a point, "1,5" is not a number.
double parseNumber(const QString &aText, const TDelimitedFormat &aFormat, const QString &aColumn,
                   const TLineError &aError)
{
    QString text = aText.trimmed();
    if (aFormat.decimalSeparator != QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.')))
            aError.raise(QStringLiteral("\"%1\" in column %2 holds \".\" but the decimal separator is \"%3\"")
                             .arg(aText, aColumn, aFormat.decimalSeparator));
        // Replaces every occurrence, so "1,234,5" turns into "1.234.5" and fails below as not a
        // number.
        text.replace(aFormat.decimalSeparator, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        aError.raise(QStringLiteral("\"%1\" in column %2 is not a number").arg(aText, aColumn));
    return value;
}

// Turns a field into the value type of its attribute. A blank field gives an invalid QVariant,
// meaning no value, and is not checked further. Text is returned as written, with its outer
// spaces.
QVariant parseValue(const TAttributeDef &aDef, const QString &aText, const TDelimitedFormat &aFormat,
                    const TLineError &aError)
{
    if (aText.trimmed().isEmpty())
        return {};
    const QString column = QString::fromLatin1(aDef.name);
    switch (aDef.kind) {
    case TAttributeKind::Text:
        return aText;
    case TAttributeKind::Boolean:
        // parseBooleanText knows nothing of the file, so its message is raised again with column
        // and line.
        try {
            return parseBooleanText(aText);
        } catch (const TKemoError &error) {
            aError.raise(QStringLiteral("column %1: %2").arg(column, error.message()));
        }
    default: {
        const QVariant value = parseNumber(aText, aFormat, column, aError);
        // The range is checked on the number as read, before whole-number kinds are converted with
        // toInt.
        if (const QString problem = rangeProblem(aDef, value); !problem.isEmpty())
            aError.raise(problem);
        return aDef.kind == TAttributeKind::Real ? value : QVariant(value.toInt());
    }
    }
}

// Later code takes fields by header position, so a record that is too short would be read out of
// range. Longer ones are refused too, since an extra field often means an unquoted separator.
void requireFieldCount(const TDelimitedRecord &aRecord, qsizetype aExpected, const TLineError &aError)
{
    if (aRecord.fields.size() != aExpected)
        aError.raise(QStringLiteral("%1 fields, but the first line names %2 columns")
                         .arg(aRecord.fields.size())
                         .arg(aExpected));
}

// Guarantees at least one record, so callers may use first() as the header. A file of blank lines
// counts as empty, because the reader drops those.
QList<TDelimitedRecord> readWithHeader(const QString &aPath, const TDelimitedFormat &aFormat)
{
    auto records = readDelimitedFile(aPath, aFormat);
    if (records.isEmpty())
        throw TKemoError(
            QStringLiteral("File \"%1\" is empty; its first line must name the columns").arg(aPath));
    return records;
}

} // namespace

// Builds a checked format from the caller's texts; only the qualifier may be empty, which turns
// quoting off.
TDelimitedFormat delimitedFormat(const QString &aFieldSep, const QString &aDecimalSep,
                                 const QString &aQualifier)
{
    TDelimitedFormat format{singleCharacter(aFieldSep, "field separator", false),
                            singleCharacter(aDecimalSep, "decimal separator", false),
                            singleCharacter(aQualifier, "text qualifier", true)};
    // With a comma in both roles, "1,5" could be one number or two fields, and a qualifier equal
    // to the separator could not be told from the end of a field.
    if (format.fieldSeparator == format.decimalSeparator || format.fieldSeparator == format.textQualifier)
        throw TKemoError(
            QStringLiteral("The field separator must differ from the decimal separator and the text "
                           "qualifier"));
    return format;
}

// Splits the file in one pass, character by character. Inside a quoted text, separators and line
// ends are plain content, and a doubled qualifier stands for one. With ; and ", the line "a
// ""b"";c";2 gives the two fields a "b";c and 2.
QList<TDelimitedRecord> readDelimitedFile(const QString &aPath, const TDelimitedFormat &aFormat)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        throw TKemoError(QStringLiteral("Cannot read the file \"%1\": %2").arg(aPath, file.errorString()));
    const QString text = QString::fromLatin1(file.readAll());

    QList<TDelimitedRecord> records;
    TDelimitedRecord record{1, {}};
    QString field;
    bool quoted = false, fieldWasQuoted = false;
    int line = 1;
    // Closes the current field and record and starts the next. A line with nothing but spaces is
    // dropped, but a quoted empty text is kept as a record with one empty field. The new record
    // takes its number from line, so line must be raised before this is called.
    const auto endRecord = [&] {
        record.fields << field;
        const bool blank =
            record.fields.size() == 1 && record.fields.first().trimmed().isEmpty() && !fieldWasQuoted;
        if (!blank)
            records << record;
        record = TDelimitedRecord{line, {}};
        field.clear();
        fieldWasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == aFormat.textQualifier) {
                // Looks one character ahead: a second qualifier is content and is skipped as a
                // pair, a single one closes the text.
                if (i + 1 < text.size() && text.at(i + 1) == aFormat.textQualifier) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Counting only the line feed makes a CR LF pair inside a quoted text count once.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
        } else if (!aFormat.textQualifier.isNull() && c == aFormat.textQualifier &&
                   field.trimmed().isEmpty()) {
            quoted = true;
            fieldWasQuoted = true;
            // Drops the spaces that stood before the opening qualifier.
            field.clear();
        } else if (c == aFormat.fieldSeparator) {
            record.fields << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is taken as one line end; a lone CR or LF works as well.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (quoted)
        throw TKemoError(QStringLiteral("File \"%1\": a text that starts on line %2 is not closed by %3")
                             .arg(aPath)
                             .arg(record.lineNumber)
                             .arg(aFormat.textQualifier));
    // Picks up a last line without a line end. After a final line end all three tests fail, so no
    // extra record appears.
    if (!field.isEmpty() || !record.fields.isEmpty() || fieldWasQuoted)
        endRecord();
    return records;
}

// Stores one substance per record. An unknown code is inserted. A known one is skipped without
// aEnsure; with it, a locked substance is updated only under aLock and is an error otherwise,
// while a user's own is updated only without aLock.
int importSubstances(TKemoStore &aStore, const QString &aPath, const TDelimitedFormat &aFormat, bool aLock,
                     bool aEnsure)
{
    const auto records = readWithHeader(aPath, aFormat);
    const QStringList header = records.first().fields;
    // -1 means the column is absent. Only the code column is required; without a name column,
    // stored names stay as they are.
    int codeColumn = -1, nameColumn = -1;
    QHash<int, const TAttributeDef *> attributeColumns;
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header.at(i).trimmed();
        if (name.compare(QLatin1String("SubstanceCode"), Qt::CaseInsensitive) == 0)
            codeColumn = i;
        else if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            nameColumn = i;
        else if (const TAttributeDef *def = findAttribute(name))
            attributeColumns.insert(i, def);
        else
            TLineError(aPath, 1).raise(QStringLiteral("unknown column \"%1\"").arg(name));
    }
    if (codeColumn < 0)
        TLineError(aPath, 1).raise(QStringLiteral("the column SubstanceCode is missing"));

    return aStore.inTransaction([&] {
        int count = 0;
        for (qsizetype r = 1; r < records.size(); ++r) {
            const TDelimitedRecord &record = records.at(r);
            // Uses the line noted by the reader, not r, since blank lines and quoted line ends
            // make the two drift apart.
            const TLineError lineError(aPath, record.lineNumber);
            requireFieldCount(record, header.size(), lineError);
            const QString code = record.fields.at(codeColumn).trimmed();
            if (const QString problem = codeProblem(code); !problem.isEmpty())
                lineError.raise(problem);

            const QString existingGuid = aStore.guidByCode(code);
            if (!existingGuid.isEmpty() && !aEnsure)
                continue;
            // An update starts from the stored substance, so attributes without a column in the
            // file keep their values.
            TSubstance subject =
                existingGuid.isEmpty() ? TSubstance{} : aStore.requireSubstance(existingGuid);
            if (subject.locked && !aLock)
                lineError.raise(QStringLiteral("substance %1 is a locked standard substance; import it under "
                                               "another code")
                                    .arg(code));
            // A user's own substance that happens to carry a standard code is
            // never overwritten by the standard files; it stays as it is.
            if (!existingGuid.isEmpty() && !subject.locked && aLock)
                continue;
            subject.code = code;
            // An update never unlocks a substance that is already locked.
            subject.locked = aLock || subject.locked;
            if (nameColumn >= 0)
                subject.name = record.fields.at(nameColumn).trimmed();
            // A blank field also goes in, as an invalid value, and so replaces what was stored for
            // that attribute.
            for (auto it = attributeColumns.cbegin(); it != attributeColumns.cend(); ++it)
                subject.values.insert(
                    QString::fromLatin1(it.value()->name),
                    parseValue(*it.value(), record.fields.at(it.key()), aFormat, lineError));
            try {
                if (existingGuid.isEmpty())
                    aStore.insertSubstance(subject);
                else
                    aStore.updateSubstance(subject);
            } catch (const TKemoError &error) {
                // Adds file and line to what the store refused.
                lineError.raise(error.message());
            }
            ++count;
        }
        return count;
    });
}

// Stores one relation per record. The four required columns may stand in any order and further
// columns are ignored. An existing relation with the same parent, metabolite and compartment is
// skipped unless aEnsure is set.
int importMetabolites(TKemoStore &aStore, const QString &aPath, const TDelimitedFormat &aFormat, bool aEnsure)
{
    const auto records = readWithHeader(aPath, aFormat);
    const QStringList required{QStringLiteral("PARENTCODE"), QStringLiteral("METABOLITECODE"),
                               QStringLiteral("COMPARTMENTID"), QStringLiteral("FRAPRTDAU")};
    // Holds file positions in the order of required, so index 0 is the parent code, 1 the
    // metabolite code, 2 the compartment and 3 the fraction, wherever they stand in the file.
    QList<int> columns;
    for (const QString &name : required) {
        int found = -1;
        for (int i = 0; i < records.first().fields.size(); ++i)
            if (records.first().fields.at(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            TLineError(aPath, 1).raise(QStringLiteral("the column %1 is missing; the first line must name %2")
                                           .arg(name, required.join(aFormat.fieldSeparator)));
        columns << found;
    }

    return aStore.inTransaction([&] {
        int count = 0;
        for (qsizetype r = 1; r < records.size(); ++r) {
            const TDelimitedRecord &record = records.at(r);
            const TLineError lineError(aPath, record.lineNumber);
            requireFieldCount(record, records.first().fields.size(), lineError);
            // Looks up the substance for one of the two code columns. A code without a substance
            // raises an error, so the relation does not get an empty GUID.
            const auto guidOf = [&](int aColumn) {
                const QString code = record.fields.at(columns.at(aColumn)).trimmed();
                const QString guid = aStore.guidByCode(code);
                if (guid.isEmpty())
                    lineError.raise(
                        QStringLiteral("no substance has the code \"%1\"; import it first").arg(code));
                return guid;
            };
            TRelation relation;
            relation.parentGuid = guidOf(0);
            relation.metaboliteGuid = guidOf(1);
            const double compartment =
                parseNumber(record.fields.at(columns.at(2)), aFormat, required.at(2), lineError);
            // The id is read as a decimal number first: 2 and 2.0 both pass, while 2.5 differs
            // from its whole part 2 and is refused.
            if (compartment != int(compartment))
                lineError.raise(QStringLiteral("the compartment id must be a whole number"));
            relation.compartment = int(compartment);
            relation.fraction =
                parseNumber(record.fields.at(columns.at(3)), aFormat, required.at(3), lineError);
            if (aStore.relation(relation.parentGuid, relation.metaboliteGuid, relation.compartment) &&
                !aEnsure)
                continue;
            try {
                aStore.storeRelation(relation);
            } catch (const TKemoError &error) {
                lineError.raise(error.message());
            }
            // Reached only after storing, so skipped relations are not counted.
            ++count;
        }
        return count;
    });
}

} // namespace kemo
