/*
 * Supplies the sample model output that the graph tests read and the short path from a job text to
 * its data. The two file functions return fixed bytes; SetUp writes them to a temporary folder,
 * and Read parses a text and has its data read from that folder. Other tests write the same bytes
 * to folders of their own and expect exact numbers from them, so a changed value here has to be
 * followed there.
 */
#include "GraphFixtures.h"

#include "GraphFileParser.h"

QByteArray SmallOutFile()
{
    // Fields are separated by blanks: $1 is the day, $2 the date, $3 the name that selectors
    // match, and the values start at $4. For CONLIQ_ABC, $4 is thus the value at 0.1 m and $5 the
    // one at 0.5 m. A bound of +2191 on column 1 leaves three of the four FLVLIQPRC rows.
    return "* VADOS detailed output of run 7\r\n"
           "* Fluxes are rates\r\n"
           "Time Date 0.1 0.5\r\n"
           "2190 31-Dec-1906 FLVLIQPRC 0.002\r\n"
           "2190 31-Dec-1906 CONLIQ_ABC 0.5 0.1\r\n"
           "2191 01-Jan-1907 FLVLIQPRC 0.004\r\n"
           "2191 01-Jan-1907 CONLIQ_ABC 0.6 0.2\r\n"
           "2192 02-Jan-1907 FLVLIQPRC 0\r\n"
           "2192 02-Jan-1907 CONLIQ_ABC 0.7 0.3\r\n"
           "2193 03-Jan-1907 FLVLIQPRC 0.001\r\n"
           "2193 03-Jan-1907 CONLIQ_ABC 0.8 0.4\r\n"
           "2193 03-Jan-1907 Profile_ABC 0.05 0.30 -50 12 1.5 1.2 0.3 0.9 1e-9\r\n"
           "2193 03-Jan-1907 Profile_ABC 0.15 0.28 -80 11 0.5 0.4 0.1 0.3 1e-9\r\n"
           "2193 03-Jan-1907 Profile_ABC 0.25 0.25 -120 10 0.1 0.08 0.02 0.05 0\r\n";
}

QByteArray SmallSumFile()
{
    // The closing amounts of 1906 open 1907, for example 0.26 in WaterBalance_Target and 0.389 in
    // SubstanceBalance_ABC. Each report line starts with "*", which sets the blocks apart from the
    // data rows. Both compounds list the same periods, so a reader must go by the "Compound"
    // heading above them. ProgramTest expects the 0.0466 exactly as it stands here.
    return "* VADOS summary output of run 7\r\n"
           "* Target depth 1 m, profile depth 2 m\r\n"
           "1906 31-Dec-1906 WaterBalance_Target 0.25 0.80 0 0.05 0 0.70 0.10 0.20 0 0.30 0.26 0\r\n"
           "1906 31-Dec-1906 WaterBalance_Profile 0.50 0.80 0 0.05 0 0.70 0.10 0.25 0 0.35 0.55 0\r\n"
           "1906 31-Dec-1906 SubstanceBalance_ABC 0 1 0 0.6 0 0 0.001 0.01 0.389 0\r\n"
           "1907 31-Dec-1907 WaterBalance_Target 0.26 0.90 0 0.05 0 0.80 0.10 0.20 0 0.40 0.26 0\r\n"
           "1907 31-Dec-1907 WaterBalance_Profile 0.55 0.90 0 0.05 0 0.80 0.10 0.25 0 0.45 0.60 0\r\n"
           "1907 31-Dec-1907 SubstanceBalance_ABC 0.389 1 0 0.9 0 0 0.002 0.01 0.477 0\r\n"
           "* VADOS REPORT: Header\r\n"
           "* VADOS model kernel, run 7\r\n"
           "* End of VADOS REPORT: Header\r\n"
           "* VADOS REPORT: Leaching\r\n"
           "* Water percolation at the target depth of 1 m\r\n"
           "*   Year  Precipitation  Irrigation  Evapotranspiration  Percolation  (mm)\r\n"
           "*   1906      800.0         0.0       400.0         300.0\r\n"
           "* Percentile method: linear interpolation\r\n"
           "* Compound ABC\r\n"
           "*   Period      Water (mm)  Substance (kg/ha)  Concentration (ug/L)\r\n"
           "*   1906-1906       300.0           0.001                0.0333\r\n"
           "*   1907-1907       400.0           0.002                0.05\r\n"
           "*   80th percentile: 0.0466 ug/L\r\n"
           "* Compound ABC-M1\r\n"
           "*   Period      Water (mm)  Substance (kg/ha)  Concentration (ug/L)\r\n"
           "*   1906-1906       300.0           0.01                 3.33\r\n"
           "*   1907-1907       400.0           0.02                 5\r\n"
           "*   80th percentile: 4.67 ug/L\r\n"
           "* End of VADOS REPORT: Leaching\r\n"
           "* VADOS REPORT: Soil\r\n"
           "* Soil profile P, 20 compartments, 2 m deep\r\n"
           "* Compound ABC\r\n"
           "*   Figure          Content (mg/kg)  Date         Pore water (mg/L)  Date\r\n"
           "*   Peak                    1.2  05-May-1907              3.4  06-May-1907\r\n"
           "*   TWA_1D                  1.1  05-May-1907              3.3  06-May-1907\r\n"
           "*   TWA_21D                 0.7  20-May-1907              2.0  21-May-1907\r\n"
           "* End of VADOS REPORT: Soil\r\n";
}

QString MessageTexts(const QList<TGraphMessage> &aMessages)
{
    // An empty list gives an empty string, which lets tests compare with "" to say that there were
    // no messages.
    QStringList texts;
    for (const TGraphMessage &message : aMessages)
        texts << message.Formatted();
    return texts.join('\n');
}

void GraphFilesTest::SetUp()
{
    // Runs before each test on a new fixture object. Job texts refer to the files by these bare
    // names.
    FDir.WriteFile(QStringLiteral("7.out"), SmallOutFile());
    FDir.WriteFile(QStringLiteral("7.sum"), SmallSumFile());
}

TGraphData GraphFilesTest::Read(const QString &aText)
{
    // The job text itself is not written to disk; "t.job" serves as the name in messages. The
    // parser's messages are handed on along with the definition, and file names in the text are
    // looked up in the temporary folder.
    const TParsedGraphFile parsed = ParseGraphText(aText, QStringLiteral("t.job"));
    return ReadGraphData(parsed.Definition, parsed.Messages, FDir.Path());
}
