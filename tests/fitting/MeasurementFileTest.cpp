// The measurement file read strictly: each faulty row reported by its line with what to change, no
// observation kept from a file with any fault, and the values of a good file in the held units.

#include "Measurements.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace
{

// All nine columns. The last two are optional, so a row that gives neither sd nor weight ends in
// two commas.
const QString Header = QStringLiteral("quantity,substance,start,end,depth,value,unit,sd,weight");

// The run the files are checked against: its time span, a soil profile of 2 m and its two
// substances. The expected messages quote these values, so a change here must be carried into
// them.
TMeasurementContext Context()
{
    return {QDate(1901, 1, 1), QDate(1902, 12, 31), 2.0, {"EXEMPLOR", "EXEMPLOR-OH"}};
}

class MeasurementFileTest : public ::testing::Test
{
protected:
    // Writes the lines as a file with CRLF line ends and reads it back against Context. Faults are
    // returned in the result for the test to inspect.
    TMeasurementFile Read(const QStringList &aLines)
    {
        TMeasurementFile file;
        file.Read(FDir.WriteFile("m.csv", (aLines.join("\r\n") + "\r\n").toUtf8()), Context());
        return file;
    }
    TTempDir FDir;
};

} // namespace

TEST_F(MeasurementFileTest, EachFaultIsReportedWithItsLineAndNothingIsKept)
{
    // Fault is a part of the expected message, not the whole of it.
    struct TCase {
        const char *Row;
        const char *Fault;
    };
    // Each row breaks one rule and is otherwise valid, so that it yields a single fault. For
    // example, 31/02/1901 has the right form but is no day of the calendar, and 0-2.5 starts
    // inside the 2 m profile but ends below it.
    const TCase cases[] = {
        {"content,EXEMPLOR,,31/02/1901,0-0.1,0.5,mg/kg,,", "the end date \"31/02/1901\" is no date"},
        {"leached-mass,EXEMPLOR,1901-01-01,tomorrow,1,0.5,kg/ha,,", "the end date \"tomorrow\" is no date"},
        {"content,EXEMPLOR,,15/06/1901,0-0.1,0.5,mg/l,,",
         "the unit \"mg/l\" does not fit content; use mg/kg, ug/kg"},
        {"concentration,EXEMPLOR,01/01/1901,31/12/1901,1,0.5,kg/ha,,", "does not fit concentration"},
        {"content,EXEMPLOR,,15/06/1901,0-2.5,0.5,mg/kg,,",
         "the depth 0-2.5 m lies outside the soil profile (0 to 2 m)"},
        {"percolation,,01/01/1901,31/12/1901,3,300,mm,,", "the depth 3 m lies outside the soil profile"},
        {"content,EXEMPLOR,,15/06/1901,0.2-0.1,0.5,mg/kg,,",
         "must name its top first and its bottom below it"},
        {"content,EXEMPLOR,,15/06/1901,0.1,0.5,mg/kg,,", "a content needs a depth interval TOP-BOTTOM"},
        {"percolation,,01/01/1901,31/12/1901,0-1,300,mm,,", "percolation needs one depth"},
        {"leached-mass,EXEMPLOR,01/06/1902,31/01/1903,1,0.1,kg/ha,,",
         "01/06/1902 to 31/01/1903 lies outside the run's time span (01/01/1901 to 31/12/1902)"},
        {"content,EXEMPLOR,,31/12/1900,0-0.1,0.5,mg/kg,,", "lies outside the run's time span"},
        {"leached-mass,EXEMPLOR,01/06/1902,01/05/1902,1,0.1,kg/ha,,", "the period starts after it ends"},
        {"volatilised,EXEMPLOR,01/01/1901,31/12/1901,0,0.1,kg/ha,,",
         "the quantity \"volatilised\" is not one the kernel prints; use content, leached-mass, "
         "concentration, "
         "percolation"},
        {"content,NOSUCH,,15/06/1901,0-0.1,0.5,mg/kg,,",
         "\"NOSUCH\" is no substance of the run's scheme (EXEMPLOR, EXEMPLOR-OH)"},
        {"content,,,15/06/1901,0-0.1,0.5,mg/kg,,", "content needs a substance"},
        {"percolation,EXEMPLOR,01/01/1901,31/12/1901,1,300,mm,,", "takes no substance"},
        {"content,EXEMPLOR,,15/06/1901,0-0.1,lots,mg/kg,,", "the value \"lots\" is no number"},
        {"content,EXEMPLOR,,15/06/1901,0-0.1,0.5,mg/kg,0,", "the sd \"0\" must be a number above 0"},
        {"content,EXEMPLOR,,15/06/1901,0-0.1,0.5,mg/kg,0.1,2", "give an sd or a weight, not both"},
        {"content,EXEMPLOR,01/06/1901,15/06/1901,0-0.1,0.5,mg/kg,,", "a content is sampled on one date"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        // The faulty row is line 3, after a good one.
        const TMeasurementFile file =
            Read({Header, "content,EXEMPLOR,,15/06/1901,0-0.1,0.5,mg/kg,,", QString::fromUtf8(c.Row)});
        // A second message for the same row fails here too. The assertion also guards the calls of
        // front() below, which need a list that is not empty.
        ASSERT_EQ(file.Faults().size(), 1) << file.Faults().join("\n").toStdString();
        EXPECT_TRUE(file.Faults().front().startsWith("Line 3: ")) << file.Faults().front().toStdString();
        EXPECT_TRUE(file.Faults().front().contains(QString::fromUtf8(c.Fault)))
            << file.Faults().front().toStdString();
        EXPECT_TRUE(file.Observations().isEmpty());
    }
}

TEST_F(MeasurementFileTest, HeaderFaultsAndEmptyFilesAreRefused)
{
    // One unknown and one missing column give two faults, the unknown one first. The absent sd and
    // weight are no fault, and the lack of rows is not reported on top.
    const TMeasurementFile missing = Read({"quantity,substance,end,depth,value,unit,colour"});
    EXPECT_EQ(
        missing.Faults(),
        (QStringList{
            "Line 1: unknown column \"colour\"; the columns are quantity, substance, start, end, depth, "
            "value, unit, and optionally sd, weight.",
            "Line 1: the column \"start\" is missing."}));
    EXPECT_EQ(Read({Header}).Faults(), QStringList{"The file holds no measurements."});
    // Every faulty row is named, not only the first.
    const TMeasurementFile two = Read({Header, "content,X,,15/06/1901,0-0.1,0.5,mg/kg,,",
                                       "content,EXEMPLOR,,15/06/1901,0-0.1,0.5,mg/kg,,",
                                       "content,EXEMPLOR,,15/06/1901,0-0.1,0.5,kg,,"});
    ASSERT_EQ(two.Faults().size(), 2);
    EXPECT_TRUE(two.Faults()[0].startsWith("Line 2: ") && two.Faults()[1].startsWith("Line 4: "));
}

TEST_F(MeasurementFileTest, ValuesAreHeldInOneUnitPerQuantityWithTheirWeights)
{
    // This file differs from the others in form: semicolons, capitals in the header, a substance
    // in lower case, ISO dates in one row and no weight column. All of it must be accepted.
    const TMeasurementFile file = Read({
        "Quantity;Substance;Start;End;Depth;Value;Unit;SD",
        "content;exemplor-oh;;15/06/1901;0.05-0.1;250;ug/kg;50",
        "leached-mass;EXEMPLOR;01/01/1901;31/12/1901;1;12;g/ha;",
        "concentration;EXEMPLOR;1901-01-01;1901-12-31;1;0.002;mg/L;",
        "percolation;;01/01/1901;31/12/1902;2;31;cm;2",
    });
    ASSERT_TRUE(file.Faults().isEmpty()) << file.Faults().join("\n").toStdString();
    const QList<TObservation> &o = file.Observations();
    // The checks below index the four observations in file order.
    ASSERT_EQ(o.size(), 4);
    EXPECT_EQ(o[0].Quantity, TObservedQuantity::oqContent);
    EXPECT_EQ(o[0].Compound, "EXEMPLOR-OH"); // the library's spelling
    EXPECT_EQ(o[0].Start, QDate(1901, 6, 15));
    // A content has only an end date, which serves as its start too.
    EXPECT_EQ(o[0].End, QDate(1901, 6, 15));
    EXPECT_DOUBLE_EQ(o[0].DepthTop, 0.05);
    EXPECT_DOUBLE_EQ(o[0].DepthBottom, 0.1);
    EXPECT_DOUBLE_EQ(o[0].Value, 0.25);  // mg/kg
    // The sd is converted with the value before it is inverted: 50 ug/kg is 0.05 mg/kg. Inverting
    // the sd as written would give 0.02.
    EXPECT_DOUBLE_EQ(o[0].Weight, 20);   // 1 / 0.05 mg/kg
    EXPECT_DOUBLE_EQ(o[1].Value, 0.012); // kg/ha
    // An empty sd gives the neutral weight of 1.
    EXPECT_DOUBLE_EQ(o[1].Weight, 1);
    // 0.002 mg/L times 1000.
    EXPECT_DOUBLE_EQ(o[2].Value, 2); // ug/L
    EXPECT_EQ(o[2].Start, QDate(1901, 1, 1));
    EXPECT_EQ(o[3].Compound, QString());
    EXPECT_DOUBLE_EQ(o[3].Value, 310);   // mm
    // The sd of 2 cm becomes 20 mm, just as 31 cm becomes 310 mm.
    EXPECT_DOUBLE_EQ(o[3].Weight, 0.05); // 1 / 20 mm
    EXPECT_EQ(o[3].DepthBottom, 2.0);    // the profile's bottom is inside it
    // The label shows the held spelling and a single date in day/month/year form.
    EXPECT_EQ(o[0].Label(), "content EXEMPLOR-OH 0.05-0.1 m 15/06/1901");
}
