// A lookup row read by column name: values as stored, and a misspelt column
// name raised as a fault of the code instead of reading as zero.

#include "LookupRow.h"

#include "ExpectError.h"

#include <QSqlField>

TEST(LookupRowTest, ReadsByNameAndRefusesAColumnItDoesNotHave)
{
    QSqlRecord record;
    record.append(QSqlField(QStringLiteral("ZINC"), QMetaType(QMetaType::Int)));
    record.append(QSqlField(QStringLiteral("OPTDRA"), QMetaType(QMetaType::QString)));
    record.setValue(QStringLiteral("ZINC"), 5);
    record.setValue(QStringLiteral("OPTDRA"), QStringLiteral("yes"));
    const TLookupRow row(record);
    EXPECT_EQ(row.Integer("ZINC"), 5);
    EXPECT_DOUBLE_EQ(row.Number("ZINC"), 5);
    EXPECT_TRUE(row.Flag("OPTDRA"));

    for (const char *misspelt : {"ZINK", "OPTDRAA", ""}) {
        const QString expected = QStringLiteral("TLookupRow : the row has no column \"%1\"").arg(misspelt);
        EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { row.Integer(misspelt); }, expected));
        EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { row.Text(misspelt); }, expected));
    }
}
