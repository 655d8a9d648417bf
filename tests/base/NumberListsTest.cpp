// TIntegerList, TDoubleList and the index heap sorts.
#include "NumberLists.h"
#include "ExpectError.h"
#include "IndexSort.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Both ends are included, so IntegersFrom(1, 3) holds 1, 2, 3, and a list that starts at 1 has
// aLast items. When aFirst is above aLast the loop never runs and the list stays empty.
TIntegerList IntegersFrom(int aFirst, int aLast)
{
    TIntegerList list;
    for (int i = aFirst; i <= aLast; ++i)
        list.Add(i);
    return list;
}

} // namespace

TEST(NumberLists, EmptyAndOutOfRangeMessages)
{
    TIntegerList integers;
    EXPECT_TRUE(ThrowsWithMessage([&] { integers.RemoveLast(); },
                                  QStringLiteral("TIntegerList.Remove : Cannot remove anymore.")));
    // A refused removal must leave the count at 0 and not push it to -1.
    EXPECT_EQ(integers.Count(), 0);
    TDoubleList doubles;
    EXPECT_TRUE(ThrowsWithMessage([&] { doubles.RemoveLast(); },
                                  QStringLiteral("TDoubleList.Remove : Cannot remove anymore.")));

    // With one item the only valid index is 0, so 1 probes just past the end and -1 just before
    // the start.
    integers.Add(7);
    EXPECT_TRUE(ThrowsWithMessage([&] { integers.Items(1); },
                                  QStringLiteral("TIntegerList.Items : Internal error.")));
    EXPECT_TRUE(ThrowsWithMessage([&] { integers.Items(-1); },
                                  QStringLiteral("TIntegerList.Items : Internal error.")));
    EXPECT_TRUE(ThrowsWithMessage([&] { integers.Replace(1, 3); },
                                  QStringLiteral("TIntegerList.Replace : Internal error.")));
    EXPECT_TRUE(
        ThrowsWithMessage([&] { doubles.Items(0); }, QStringLiteral("TDoubleList.Items : Internal error.")));

    // Taking out the only item is still allowed; the error belongs to a call on a list that is
    // already empty. The count of 0 also shows that the refused calls above added nothing.
    integers.RemoveLast();
    EXPECT_EQ(integers.Count(), 0);
}

TEST(NumberLists, IndexOfReplaceAndEnsureContains)
{
    TIntegerList list;
    // The value 5 stands at indexes 0 and 2, so IndexOf has to choose and must report the first.
    for (int value : {5, 3, 5, 9})
        list.Add(value);
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.IndexOf(4), -1);
    // A value already present is not added again: its index comes back and the count stays 4. The
    // absent value 4 is appended and its new index returned, which here happens to be 4 as well.
    EXPECT_EQ(list.EnsureContains(5), 0);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.EnsureContains(4), 4);
    EXPECT_EQ(list.Items(4), 4);
    // The index comes first, then the value: the 3 at index 1 becomes 8 and the other items keep
    // their places.
    list.Replace(1, 8);
    EXPECT_EQ(list.GetArray(), (T1DIntegerArray{5, 8, 5, 9, 4}));

    TDoubleList doubles;
    // In binary floating point this sum is 0.30000000000000004, which is not the double nearest to
    // 0.3, so only the same sum finds it.
    doubles.Add(0.1 + 0.2);
    EXPECT_EQ(doubles.IndexOf(0.3), -1); // exact equality, as documented
    EXPECT_EQ(doubles.IndexOf(0.1 + 0.2), 0);
}

TEST(NumberLists, SqlInGroupsOf200)
{
    struct TCase {
        int Count;
        // The number of IN clauses expected: Count divided by 200, rounded up.
        int Groups;
    };
    EXPECT_EQ(IntegersFrom(1, 3).SQLIn(QStringLiteral("RUNID")), QStringLiteral("(RUNID IN (1,2,3))"));
    // An empty list gives empty text and not "IN ()", so a caller that builds a WHERE clause has
    // to handle this case itself.
    EXPECT_EQ(TIntegerList().SQLIn(QStringLiteral("RUNID")), QString());
    // The counts lie on both sides of each limit: 200 items still fit one group, item 201 opens a
    // second, and 401 needs a third.
    for (TCase c : {TCase{1, 1}, {200, 1}, {201, 2}, {400, 2}, {401, 3}}) {
        const QString sql = IntegersFrom(1, c.Count).SQLIn(QStringLiteral("R.RUNID"));
        EXPECT_EQ(sql.count(QStringLiteral("R.RUNID IN (")), c.Groups) << c.Count;
        // Groups are joined by OR, so there is one joint fewer than there are groups: 401 items
        // give 3 groups and 2 joints.
        EXPECT_EQ(sql.count(QStringLiteral(")) OR (")), c.Groups - 1) << c.Count;
        // Every item appears once, in list order.
        QList<int> items;
        // A number counts as an item only directly after "(" or ",". The bracket before the field
        // name is followed by a letter, so it yields no match.
        for (const QRegularExpressionMatch &m :
             QRegularExpression(QStringLiteral("[(,](\\d+)")).globalMatch(sql))
            items << m.captured(1).toInt();
        EXPECT_EQ(items, IntegersFrom(1, c.Count).GetArray()) << c.Count;
    }
    const QString sql201 = IntegersFrom(1, 201).SQLIn(QStringLiteral("RUNID"));
    // Each group has its own parentheses and none enclose the whole chain, so a caller that adds
    // an AND condition must bracket the result.
    EXPECT_TRUE(sql201.endsWith(QStringLiteral(",199,200)) OR (RUNID IN (201))")))
        << sql201.right(60).toStdString();
    EXPECT_THROW(IntegersFrom(1, 2).SQLIn(QStringLiteral(" ")), EAssertionFailed);
}

TEST(NumberLists, TextAndValuesList)
{
    TIntegerList list = IntegersFrom(1, 3);
    EXPECT_EQ(list.ValuesList(), QStringLiteral("1,2,3"));
    // The separator is used as given, including its space. Only one made entirely of blanks is
    // refused, as the last check on this list shows.
    EXPECT_EQ(list.ValuesList(QStringLiteral("; ")), QStringLiteral("1; 2; 3"));
    // A precision on %d pads with leading zeros, so 1 becomes 001.
    EXPECT_EQ(list.Text(QStringLiteral("|"), QStringLiteral("%.3d")), QStringLiteral("001|002|003"));
    // Text accepts an empty separator, unlike the blank one ValuesList refuses, and the items then
    // follow each other directly.
    EXPECT_EQ(list.Text(QString(), QStringLiteral("[%d]")), QStringLiteral("[1][2][3]"));
    EXPECT_EQ(TIntegerList().Text(QStringLiteral(","), QStringLiteral("%d")), QString());
    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([&] { list.Text(QStringLiteral(","), QStringLiteral(" ")); },
                                            QStringLiteral("TIntegerList.Text : Empty aFormat argument")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] { list.SQLIn(QString()); }, QStringLiteral("TIntegerList.SQLIn : Empty aField argument")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] { list.ValuesList(QStringLiteral(" ")); },
        QStringLiteral("TIntegerList.ValuesList : Empty aSeparator argument")));

    TDoubleList doubles;
    for (double value : {1.5, -0.25, 1e6})
        doubles.Add(value);
    EXPECT_EQ(doubles.Text(QStringLiteral(" "), QStringLiteral("%.2f")),
              QStringLiteral("1.50 -0.25 1000000.00"));
    // %g works with six significant digits and drops trailing zeros. 1e6 would need seven digits,
    // so it switches to the exponent form.
    EXPECT_EQ(doubles.Text(QStringLiteral(","), QStringLiteral("%g")), QStringLiteral("1.5,-0.25,1e+06"));
    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([&] { doubles.Text(QStringLiteral(","), QString()); },
                                            QStringLiteral("TDoubleList.Text : Empty aFormat argument")));
}

TEST(NumberLists, FormatMustMatchTheItemKind)
{
    const TIntegerList integers = IntegersFrom(1, 2);
    TDoubleList doubles;
    doubles.Add(1.0);
    // The format must hold exactly one placeholder, and it must suit an integer. The cases are a
    // wrong kind, two placeholders, none at all and a lone percent sign.
    for (const char *format : {"%f", "%s", "%d %d", "no placeholder", "%"})
        EXPECT_THROW(integers.Text(QStringLiteral(","), QString::fromLatin1(format)), EConvertError)
            << format;
    for (const char *format : {"%d", "%s", "%f%f"})
        EXPECT_THROW(doubles.Text(QStringLiteral(","), QString::fromLatin1(format)), EConvertError) << format;
    // "%%" prints a percent sign and does not count as a placeholder. "%-3d" aligns left in three
    // columns, so 1 is followed by two spaces, and the fixed text repeats for each item.
    EXPECT_EQ(integers.Text(QStringLiteral(","), QStringLiteral("100%% %-3d|")),
              QStringLiteral("100% 1  |,100% 2  |"));
}

TEST(NumberLists, Clone)
{
    const TIntegerList source = IntegersFrom(1, 3);
    std::unique_ptr<TIntegerList> created;
    // With an empty pointer Clone makes the list itself and passes ownership to the caller.
    source.Clone(created, false);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetArray(), source.GetArray());

    TIntegerList target = IntegersFrom(9, 9);
    // The flag decides what happens to items already in the target: false appends after the 9,
    // true clears them first.
    source.Clone(target, false);
    EXPECT_EQ(target.GetArray(), (T1DIntegerArray{9, 1, 2, 3}));
    source.Clone(target, true);
    EXPECT_EQ(target.GetArray(), (T1DIntegerArray{1, 2, 3}));

    // Source and target are the same object here. The copy must stop at the three items present at
    // the start; a loop that followed the growing count would not end.
    target.Clone(target, false);
    EXPECT_EQ(target.GetArray(), (T1DIntegerArray{1, 2, 3, 1, 2, 3}));
    // Clearing the target first would also destroy the source, so cloning a list onto itself has
    // to leave all six items as they are.
    target.Clone(target, true);
    EXPECT_EQ(target.GetArray(), (T1DIntegerArray{1, 2, 3, 1, 2, 3}));

    TDoubleList doubles;
    doubles.Add(2.5);
    std::unique_ptr<TDoubleList> doubleCopy;
    doubles.Clone(doubleCopy, true);
    EXPECT_EQ(doubleCopy->GetArray(), (T1DDoubleArray{2.5}));
}

TEST(NumberLists, SortMatchesAReferenceSort)
{
    // The fixed seed gives the same data on each run, so a failure can be repeated.
    QRandomGenerator random(20240305);
    for (int size : {0, 1, 2, 3, 17, 1000}) {
        TIntegerList integers;
        TDoubleList doubles;
        for (int i = 0; i < size; ++i) {
            // The upper bound is excluded, so values run from -50 to 49. That is 100 different
            // numbers, and 1000 items must contain repeats.
            integers.Add(static_cast<int>(random.bounded(-50, 50))); // many equal values
            doubles.Add(random.generateDouble() * 200.0 - 100.0);
        }
        // The reference copies are taken before Sort, which reorders the list in place.
        T1DIntegerArray expectedIntegers = integers.GetArray();
        T1DDoubleArray expectedDoubles = doubles.GetArray();
        std::sort(expectedIntegers.begin(), expectedIntegers.end());
        std::sort(expectedDoubles.begin(), expectedDoubles.end());
        integers.Sort();
        doubles.Sort();
        EXPECT_EQ(integers.GetArray(), expectedIntegers) << size;
        EXPECT_EQ(doubles.GetArray(), expectedDoubles) << size;
    }
}

TEST(IndexSort, OrdersTheIndexAndLeavesTheValues)
{
    const QList<double> values{3.5, -1.0, 2.0, -1.0};
    // 99 is no valid position among four values, so the sort has to fill the index itself and
    // cannot rely on what the caller left there.
    QList<int> index(values.size(), 99);
    IndexDoubleSorting(values, index);
    EXPECT_EQ(values, (QList<double>{3.5, -1.0, 2.0, -1.0}));
    ASSERT_EQ(index.size(), 4);
    EXPECT_EQ(values[index[2]], 2.0);
    EXPECT_EQ(values[index[3]], 3.5);
    // Both -1.0 values, at positions 1 and 3, must come first, but a heap sort does not keep the
    // order of equal values, so either order passes.
    EXPECT_EQ((QList<int>{index[0], index[1]}).contains(1) && (QList<int>{index[0], index[1]}).contains(3),
              true);

    // The caller provides the room: two index entries for three values are refused, not enlarged.
    QList<int> tooShort(2);
    EXPECT_THROW(IndexIntegerSorting({3, 2, 1}, tooShort), EAssertionFailed);
}
