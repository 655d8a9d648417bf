// The reader shared by the imports on its own: which lines are data, quoted
// codes, word counts, conversions and the line they name.

#include "TimeSeriesFileReader.h"

#include "ExpectError.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(TimeSeriesFileReaderTest, SkipsEmptyAndStarLinesAndCountsTheRest)
{
    TTempDir dir;
    const QString path = dir.WriteFile("f.txt", "* header\r\n\r\n  1 2\r\n*x\n3 4 5\r\n");
    TTimeSeriesFileReader reader(path, "T.Op");
    ASSERT_TRUE(reader.NextDataLine());
    EXPECT_EQ(reader.LineNumber(), 3);
    // Line keeps the leading blanks, while splitting into words ignores them.
    EXPECT_EQ(reader.Line(), "  1 2");
    EXPECT_EQ(reader.WordCount(), 2);
    EXPECT_EQ(reader.Word(0), "1");
    ASSERT_TRUE(reader.NextDataLine());
    EXPECT_EQ(reader.LineNumber(), 5);
    EXPECT_EQ(reader.WordCount(), 3);
    // The line end after the last line counts as read, so the position reaches the size before
    // NextDataLine returns false.
    EXPECT_EQ(reader.Position(), reader.Size());
    EXPECT_FALSE(reader.NextDataLine());
    EXPECT_EQ(reader.DataLineCount(), 2);
}

// Quotes hold a code together: 'De Bilt' followed by a date gives four words, not five. Within
// quotes a doubled quote stands for one, and a code of blanks only is kept as a word.
TEST(TimeSeriesFileReaderTest, QuotedCodesKeepTheirBlanksAndReadDoubledQuotesOnce)
{
    struct TCase {
        const char *Line;
        int Words;
        const char *First;
    };
    TTempDir dir;
    for (const TCase &c : {TCase{"'De Bilt'   1 2 2000", 4, "De Bilt"}, TCase{"'A''s  B' 1", 2, "A's  B"},
                           TCase{"Plain 1", 2, "Plain"}, TCase{"'  ' 7", 2, "  "}}) {
        SCOPED_TRACE(c.Line);
        TTimeSeriesFileReader reader(dir.WriteFile("q.txt", c.Line), "T.Op");
        ASSERT_TRUE(reader.NextDataLine());
        EXPECT_EQ(reader.WordCount(), c.Words);
        EXPECT_EQ(reader.Word(0), c.First);
    }
}

// DateOfWords takes the index of the day and reads day, month and year from there. The words are
// counted from 0: 3 is -1.5e2, 4 is x, 5 starts 31 4 2001 and 8 starts 0 1 0.
TEST(TimeSeriesFileReaderTest, ConversionsNameTheLine)
{
    TTempDir dir;
    TTimeSeriesFileReader reader(dir.WriteFile("c.txt", "*\n29 2 2000 -1.5e2 x 31 4 2001 0 1 0"), "T.Op");
    ASSERT_TRUE(reader.NextDataLine());
    // 29 February exists in 2000, a leap year, so the date has to be accepted.
    EXPECT_EQ(reader.DateOfWords(0), QDate(2000, 2, 29));
    EXPECT_EQ(reader.FloatWord(3), -150.0);
    EXPECT_EQ(reader.IntegerWord(1), 2);
    // Every conversion error ends with this text. The number is 2 because the star line before it
    // is counted.
    const QString where = " (Line 2: 29 2 2000 -1.5e2 x 31 4 2001 0 1 0)";
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>([&] { reader.FloatWord(4); },
                                                 "'x' is not a valid floating point value" + where));
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>([&] { reader.IntegerWord(3); },
                                                 "'-1.5e2' is not a valid integer value" + where));
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>([&] { reader.DateOfWords(5); },
                                                 "Invalid date: day 31, month 4, year 2001" + where));
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>([&] { reader.DateOfWords(8); },
                                                 "Invalid date: day 0, month 1, year 0" + where));
    // Qt reads some of these as numbers; no series can hold them.
    for (const char *text : {"nan", "NaN", "inf", "-inf", "+INF", "1e999"}) {
        // 1e999 is a well-formed number but lies beyond the range of a double.
        TTimeSeriesFileReader special(dir.WriteFile("s.txt", QByteArray("1 ") + text), "T.Op");
        ASSERT_TRUE(special.NextDataLine());
        EXPECT_TRUE(ThrowsWithMessage<EConvertError>(
            [&] { special.FloatWord(1); },
            QStringLiteral("'%1' is not a valid floating point value (Line 1: 1 %1)").arg(text)));
    }
}

// The file is read in blocks: a line end, a CR LF pair or the byte-order mark cut by a
// block's border reads as when the whole file is one block.
TEST(TimeSeriesFileReaderTest, LinesReadTheSameWhereverTheBlocksEnd)
{
    TTempDir dir;
    // The literal is split after the mark because a hex escape takes all hex digits that follow,
    // so the a of "a 1" would become part of it.
    const QString path = dir.WriteFile("b.txt", "\xEF\xBB\xBF"
                                                "a 1\r\n*\r\rbb 22\n\r\nccc 333\r\r\nd 4");
    // Returns each data line with its number, so a CR LF pair counted as two ends would show up as
    // a shifted number even where the text is right.
    const auto lines = [&](qsizetype aBlockSize) {
        TTimeSeriesFileReader reader(path, "T.Op", aBlockSize);
        QStringList read;
        while (reader.NextDataLine())
            read << QStringLiteral("%1:%2").arg(reader.LineNumber()).arg(reader.Line());
        EXPECT_EQ(reader.Position(), reader.Size());
        return read;
    };
    const QStringList expected = {"1:a 1", "4:bb 22", "6:ccc 333", "8:d 4"};
    // Size 1 cuts inside every CR LF pair and inside the three bytes of the mark; the larger sizes
    // move the borders along the file.
    for (qsizetype blockSize = 1; blockSize <= 12; ++blockSize) {
        SCOPED_TRACE(blockSize);
        EXPECT_EQ(lines(blockSize), expected);
    }
    EXPECT_EQ(lines(TTimeSeriesFileReader::DefaultBlockSize), expected);
}

// With blocks of 7 bytes the line is put together from hundreds of pieces, so the limit has to
// hold for the whole line and not per block.
TEST(TimeSeriesFileReaderTest, ALineOfTheLimitReadsAndOneCharacterMoreIsRefused)
{
    TTempDir dir;
    const QByteArray limit(TTimeSeriesFileReader::MaxLineLength, 'x');
    for (qsizetype blockSize : {qsizetype(7), TTimeSeriesFileReader::DefaultBlockSize}) {
        SCOPED_TRACE(blockSize);
        TTimeSeriesFileReader fits(dir.WriteFile("fits.txt", limit + "\n1"), "T.Op", blockSize);
        ASSERT_TRUE(fits.NextDataLine());
        EXPECT_EQ(fits.Line().size(), TTimeSeriesFileReader::MaxLineLength);
        // The long line has no end, so the limit must also be applied to the last line of a file.
        // The short first line shows that lines before it are still delivered.
        TTimeSeriesFileReader tooLong(dir.WriteFile("long.txt", "1\n" + limit + "y"), "T.Op", blockSize);
        ASSERT_TRUE(tooLong.NextDataLine());
        // The message quotes only the first 80 characters of the line, followed by dots.
        EXPECT_TRUE(ThrowsWithMessage<EConvertError>(
            [&] { tooLong.NextDataLine(); },
            "Line 2 is longer than 4096 characters; a time-series file holds "
            "short lines of words (Line 2: " +
                QString(80, 'x') + "...)"));
    }
}
