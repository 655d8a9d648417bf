// TLineParse and the string routines.
#include "ExpectError.h"
#include "LineParse.h"
#include "SpecialStrUtils.h"

#include <gtest/gtest.h>

namespace
{

// One row of the splitting table. Separators is a set of single characters, so "; " splits at a
// semicolon and at a space. SeparateRepetitive says whether separators next to each other, or at
// the ends of the line, enclose empty words.
struct TSplitCase {
    const char *Line;
    const char *Separators;
    bool SeparateRepetitive;
    QStringList Words;
};

QStringList Words(const TLineParse &aParse)
{
    QStringList words;
    for (int i = 0; i < aParse.Count(); ++i)
        words << aParse.GetWord(i);
    return words;
}

} // namespace

TEST(LineParse, SplitsLinesIntoWords)
{
    // With the flag off, the two commas in "a, b,,c" act as one and give three words; with it on,
    // an empty fourth word stands between them. A separator inside quotes does not split, and an
    // empty line has no words in either mode.
    const TSplitCase cases[] = {
        {"a, b,,c", ",", false, {"a", "b", "c"}},
        {"a, b,,c", ",", true, {"a", "b", "", "c"}},
        {"x,\"y,z\"", ",", false, {"x", "y,z"}},
        {"no separators here", ",", false, {"no separators here"}},
        {"", ",", false, {}},
        {"", ",", true, {}},
        {",a,", ",", false, {"a"}},
        {",a,", ",", true, {"", "a", ""}},
        {"a;b c", "; ", false, {"a", "b", "c"}},
        {"a\"\"b,\"", ",", false, {"a\"\"b", ""}}, // a word that is only the quote becomes empty
        {" \" q \" ,r", ",", false, {" q ", "r"}}, // trimmed first, then the quotes go
        {"1 ,  2  ,3", ",", false, {"1", "2", "3"}},
    };
    for (const TSplitCase &c : cases) {
        TLineParse parse;
        // The settings are made before SetLine, so they are in force when the line is split.
        parse.SetSeparators(QString::fromLatin1(c.Separators));
        parse.SetSeparateRepetitive(c.SeparateRepetitive);
        parse.SetLine(QString::fromLatin1(c.Line));
        EXPECT_EQ(Words(parse), c.Words) << "line [" << c.Line << "] repetitive " << c.SeparateRepetitive;
    }
}

TEST(LineParse, WordsFromKeepTheRestOfTheLine)
{
    TLineParse parse;
    parse.SetLine(QStringLiteral("a, b, c"));
    EXPECT_EQ(parse.GetWordsFrom(1), QStringLiteral("b, c"));
    EXPECT_EQ(parse.GetWordsFrom(0), QStringLiteral("a, b, c"));

    parse.SetLine(QStringLiteral("x,\"y,z\" , w"));
    // The rest is cut from the original line and not joined from the parsed words, so the quotes
    // and the spaces around the comma survive.
    EXPECT_EQ(parse.GetWordsFrom(1), QStringLiteral("\"y,z\" , w"));

    parse.SetSeparateRepetitive(true);
    parse.SetLine(QStringLiteral("a,,b"));
    // Word 1 is the empty word between the two commas, and the result is empty too: it does not
    // run on to "b".
    EXPECT_EQ(parse.GetWordsFrom(1), QString());
}

TEST(LineParse, OtherQuoteCharacter)
{
    TLineParse parse;
    parse.SetQuoteChar(QStringLiteral("'"));
    parse.SetLine(QStringLiteral("'a,b',\"c,d\""));
    // With another quote character the double quote is ordinary text: it no longer protects the
    // comma and stays in the words.
    EXPECT_EQ(Words(parse), (QStringList{"a,b", "\"c", "d\""}));
}

TEST(LineParse, RefusesWrongSettingsAndIndexes)
{
    TLineParse parse;
    EXPECT_THROW(parse.SetSeparators(QString()), EAssertionFailed);
    // Separators and quote character may not overlap, and the rule holds from both sides: a comma
    // is likewise refused as the quote while it separates. The quote must be exactly one
    // character.
    EXPECT_THROW(parse.SetSeparators(QStringLiteral(",\"")), EAssertionFailed);
    EXPECT_THROW(parse.SetQuoteChar(QStringLiteral("''")), EAssertionFailed);
    EXPECT_THROW(parse.SetQuoteChar(QString()), EAssertionFailed);
    EXPECT_THROW(parse.SetQuoteChar(QStringLiteral(",")), EAssertionFailed);
    // The refused calls must leave the defaults in force.
    EXPECT_EQ(parse.Separators(), QStringLiteral(","));
    EXPECT_EQ(parse.QuoteChar(), QStringLiteral("\""));

    parse.SetLine(QStringLiteral("a,b"));
    // The line has two words, so 0 and 1 are the valid indexes.
    EXPECT_THROW(parse.GetWord(2), EAssertionFailed);
    EXPECT_THROW(parse.GetWord(-1), EAssertionFailed);
    EXPECT_THROW(parse.GetWordsFrom(2), EAssertionFailed);
}

TEST(SpecialStrUtils, TestsAndCuts)
{
    EXPECT_EQ(DeQuotedStr(QStringLiteral("'abc'")), QStringLiteral("abc"));
    EXPECT_EQ(DeQuotedStr(QStringLiteral("''")), QString());
    // A lone quote is both first and last character, yet it is no pair, so it stays. Quotes go
    // only when both ends have one.
    EXPECT_EQ(DeQuotedStr(QStringLiteral("'")), QStringLiteral("'"));
    EXPECT_EQ(DeQuotedStr(QStringLiteral("'abc")), QStringLiteral("'abc"));
    EXPECT_TRUE(ThrowsWithMessage([] { DeQuotedStr(QString()); },
                                  QStringLiteral("SpecialStrUtils_11.DeQuotedStr: Empty string")));

    EXPECT_TRUE(IsEmptyStr(QString()));
    // Empty means length zero, so a single space counts as filled; the blank tests ignore
    // whitespace.
    EXPECT_FALSE(IsEmptyStr(QStringLiteral(" ")));
    EXPECT_TRUE(IsFilledStr(QStringLiteral(" ")));
    EXPECT_TRUE(IsBlankStr(QStringLiteral(" \t ")));
    EXPECT_TRUE(IsBlankStr(QString()));
    EXPECT_TRUE(IsNotBlankStr(QStringLiteral(" x ")));

    // Positions start at 1 and the end is included: 2 to 4 gives three characters.
    EXPECT_EQ(SubStr(QStringLiteral("abcdef"), 2, 4), QStringLiteral("bcd"));
    EXPECT_EQ(SubStr(QStringLiteral("abcdef"), 6, 6), QStringLiteral("f"));
    // The pairs are a start below 1, an end past the sixth character, a reversed range and a start
    // past the end.
    for (auto [from, to] : {std::pair{0, 2}, {2, 7}, {4, 3}, {7, 7}})
        EXPECT_THROW(SubStr(QStringLiteral("abcdef"), from, to), EAssertionFailed) << from << ".." << to;
    EXPECT_THROW(SubStr(QString(), 1, 1), EAssertionFailed);

    EXPECT_TRUE(SameTextAny(QStringLiteral("yes"), {QStringLiteral("NO"), QStringLiteral("YES")}));
    // Case is ignored beyond ASCII too, but spaces count, as the next check shows.
    EXPECT_TRUE(SameTextAny(QStringLiteral("Müller"), {QStringLiteral("MÜLLER")}));
    EXPECT_FALSE(SameTextAny(QStringLiteral("yes"), {QStringLiteral("yes ")}));
    // The first candidate already matches, yet the blank one is still refused, so the whole list
    // is checked and not just the part up to a match.
    EXPECT_THROW(SameTextAny(QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral(" ")}),
                 EAssertionFailed);
    EXPECT_TRUE(SameTextAny(QString(), {QString()}, true));

    EXPECT_TRUE(ContainsAll(QStringLiteral("scenario ground water"),
                            {QStringLiteral("ground"), QStringLiteral("water")}));
    EXPECT_FALSE(ContainsAll(QStringLiteral("ground"), {QStringLiteral("ground"), QStringLiteral("water")}));
    EXPECT_FALSE(ContainsAll(QStringLiteral("   "), {QStringLiteral("x")}));
    // An empty part would be found in any text, so it is an error and not a match.
    EXPECT_THROW(ContainsAll(QStringLiteral("abc"), {QString()}), EAssertionFailed);
}

TEST(SpecialStrUtils, Abbreviate)
{
    // The three dots count towards the limit: 6 leaves room for three letters.
    EXPECT_EQ(Abbreviate(QStringLiteral("abcdefghij"), 6), QStringLiteral("abc..."));
    EXPECT_EQ(Abbreviate(QStringLiteral("abcdef"), 6), QStringLiteral("abcdef"));
    // The limit is compared without the outer spaces: six letters fit, and the text comes back
    // with its spaces although it is ten characters long.
    EXPECT_EQ(Abbreviate(QStringLiteral("  abcdef  "), 6), QStringLiteral("  abcdef  "));
    // A limit of 0 means no shortening.
    EXPECT_EQ(Abbreviate(QStringLiteral("abcdefghij"), 0), QStringLiteral("abcdefghij"));
    // Limits of 1 to 3 leave no room for a letter in front of the dots.
    for (int length : {1, 2, 3})
        EXPECT_THROW(Abbreviate(QStringLiteral("abcdefghij"), length), EAssertionFailed) << length;
}
