// traxovados-cli fit end to end on a two-year standard run: faulty measurements and bounds refused
// with their messages and nothing run; the predictions at known values written as CSV, and a fit of
// those from a factor of three away that prints its iterations and result table, writes its CSV and
// report page, and makes a run carrying the fitted values.

#include "VADOSModelList.h"
#include "WizardCliFixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace
{

// Gives each test a database with one short run, numbered 1, and two helpers: one writes a
// measurement file, the other runs the fit command on that run.
class FitCliTest : public WizardCliFixture
{
protected:
    void SetUp() override
    {
        WizardCliFixture::SetUp();
        // Run 1: EXEMPLOR on maize at Cork, cut to 1901 and 1902.
        GenerateMaizeAtCork("EXEMPLOR");
        // The tests count on this end date: a measurement of 1903 must fall outside the run, and
        // the refusal quotes 31/12/1902.
        Exec("UPDATE RUNS SET TIMEND = '1902-12-31' WHERE RUNID = 1");
    }

    // A measurement file of contents of EXEMPLOR (0-0.1 and 0.1-0.2 m on six dates) with aValues.
    QString Measurements(const QString &aName, const QStringList &aValues)
    {
        // The header and 6 dates times 2 depths make 13 lines. Values are used up depth by depth
        // within each date: the first is 20/05 at 0-0.1 m, the second 20/05 at 0.1-0.2 m, the
        // third 27/05 at 0-0.1 m. A missing value becomes 0.1.
        QStringList lines{"quantity,substance,start,end,depth,value,unit"};
        int i = 0;
        for (const char *date :
             {"20/05/1901", "27/05/1901", "03/06/1901", "12/06/1901", "24/06/1901", "08/07/1901"})
            for (const char *depth : {"0-0.1", "0.1-0.2"})
                lines << QStringLiteral("content,EXEMPLOR,,%1,%2,%3,mg/kg")
                             .arg(date, depth, aValues.value(i++, "0.1"));
        // The join leaves no line break after the last row, so text appended later must begin with
        // one.
        return FDir.WriteFile(aName, lines.join("\r\n").toUtf8());
    }

    // Without aResult the command must succeed; a caller that expects a refusal passes aResult and
    // checks the code itself.
    QStringList Fit(const QStringList &aArguments, TCliResult *aResult = nullptr)
    {
        const TCliResult result =
            Cli(OnDatabase(QStringList{"fit", "--base-run", "1", "--cores",
                                       QString::number(std::min(4, TVADOSModelList::MachineCoreCount()))} +
                           aArguments));
        if (aResult)
            *aResult = result;
        else
            EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
        return result.OutLines();
    }
};

// The Predicted column of the observation rows of a fit's CSV file.
QStringList PredictedColumn(const QString &aCSV)
{
    QFile file(aCSV);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // indexOf matches the expression against a whole line, hence the .* at its end. All lines
    // after the header count as observations, so these rows must come last in the file.
    const int header = int(lines.indexOf(QRegularExpression("Line,Observation,.*")));
    QStringList values;
    // The prediction is the fifth field. A plain split is enough only while no field before it
    // holds a comma.
    for (const QString &line : lines.mid(header + 1))
        values << line.split(',').value(4);
    return values;
}

} // namespace

TEST_F(FitCliTest, FaultyMeasurementsAndBoundsAreRefusedAndNothingRuns)
{
    const QString good = Measurements("good.csv", {});
    QString bad = Measurements("bad.csv", {});
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(
        "\r\ncontent,EXEMPLOR,,12/06/1903,0-0.1,0.1,mg/kg\r\ncontent,EXEMPLOR,,12/06/1901,0-3,0.1,mg/kg\r\n");
    // Closing writes out the buffered rows before the program, a separate process, reads the file.
    file.close();
    struct TCase {
        QStringList Arguments;
        QStringList Faults;
    };
    // Only the first case uses the faulty file. The others pair the good file with one wrong
    // option, so the message must come from that option.
    const QList<TCase> cases = {
        {{"--observed", bad, "--vary", "EXEMPLOR.DT50Ref=1..100"},
         {"Line 14: 12/06/1903 to 12/06/1903 lies outside the run's time span (01/01/1901 to 31/12/1902).",
          "Line 15: the depth 0-3 m lies outside the soil profile", "Nothing was fitted."}},
        {{"--observed", good, "--vary", "EXEMPLOR.DT50Ref=100..1"},
         {"the lower bound must be below the upper bound", "Nothing was fitted."}},
        {{"--observed", good, "--vary", "EXEMPLOR.DT50Ref=1..100", "--vary", "EXEMPLOR.DT50Ref=2..20"},
         {"EXEMPLOR.DT50Ref is varied twice"}},
        {{"--observed", good, "--vary", "EXEMPLOR.DT50Ref=1..100", "--method", "simplex"},
         {"The method \"simplex\" is unknown; use lm or bobyqa."}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        TCliResult result;
        const QStringList out = Fit(c.Arguments, &result);
        EXPECT_EQ(result.Code, 2);
        EXPECT_TRUE(out.isEmpty()) << result.Out.toStdString();
        for (const QString &fault : c.Faults)
            EXPECT_TRUE(result.Err.contains(fault)) << fault.toStdString() << "\n"
                                                    << result.Err.toStdString();
    }
    // The base run is still the only run, and it has gained no overrides.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNS"), QStringList{"1"});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNSUBSTANCEOVERRIDES"), QStringList{"0"});
}

TEST_F(FitCliTest, AFitOfTheKernelsOwnPredictionsRecoversTheValuesAndMakesARun)
{
    // The kernel's contents at DT50 8 d and Kom 35 (the library's values), from a "fit" stopped at its start.
    const QString atTruth = FDir.FilePath("truth.csv");
    // With no @ start given, the fit begins at the library's values, and one run evaluates just
    // that point. The 0.1 placeholders enter only the residuals, not the predictions.
    Fit({"--observed", Measurements("start.csv", {}), "--vary", "EXEMPLOR.DT50Ref=1..100", "--vary",
         "EXEMPLOR.KomEql=1..1000", "--max-runs", "1", "--csv", atTruth});
    const QStringList truth = PredictedColumn(atTruth);
    // Six dates times two depths; a shorter list would be filled up with 0.1 by Measurements and
    // spoil the fit below.
    ASSERT_EQ(truth.size(), 12);

    const QString html = FDir.FilePath("fit.htm"), csv = FDir.FilePath("fit.csv");
    // The starts are 24 = 3 x 8 and 11.67 = 35 / 3, one too high and one too low. The predictions
    // go back in by position, so the CSV must keep the row order of the measurement file.
    const QStringList out =
        Fit({"--observed", Measurements("twin.csv", truth), "--vary", "EXEMPLOR.DT50Ref=1..100@24", "--vary",
             "EXEMPLOR.KomEql=1..1000@11.67", "--html", html, "--csv", csv, "--make-run"});
    const QStringList iterations = out.filter(QRegularExpression("^Iteration \\d+: \\d+ runs, objective "));
    EXPECT_GE(iterations.size(), 3) << out.join('\n').toStdString();
    const int table = int(out.indexOf(QRegularExpression("Attribute +Estimate +SE +Lower95 +Upper95.*")));
    ASSERT_GE(table, 0) << out.join('\n').toStdString();
    // The rows follow the order of the --vary options: DT50Ref first, KomEql second. Field 0 is
    // the name and field 1 the estimate.
    const QStringList dt50 = out.value(table + 1).split(' ', Qt::SkipEmptyParts);
    const QStringList kom = out.value(table + 2).split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(dt50.value(0), "EXEMPLOR.DT50Ref");
    // The truth's six printed digits limit the recovery.
    EXPECT_NEAR(dt50.value(1).toDouble(), 8, 8e-3);
    // The same relative tolerance as for DT50, one part in a thousand.
    EXPECT_NEAR(kom.value(1).toDouble(), 35, 35e-3);
    // Bounds of 1 to 100 span more than a factor of ten, so the attribute is fitted on a log
    // scale.
    EXPECT_EQ(dt50.value(7), "log");
    EXPECT_TRUE(out.contains("Made run 2 with the fitted values")) << out.join('\n').toStdString();
    EXPECT_TRUE(out.filter("Chi-square error level of content EXEMPLOR (12 observations)").size() == 1);

    // Sorting by the text puts DT50Ref before KomEql, which the check of the first entry needs.
    const QStringList overrides = Column(
        "SELECT ATTRIBUTENAME || '=' || OVERRIDEVALUE FROM RUNSUBSTANCEOVERRIDES WHERE RUNID = 2 ORDER BY 1");
    ASSERT_EQ(overrides.size(), 2);
    // The tolerance above allows 7.992 to 8.008, so the stored number begins with 7.99 or 8.
    EXPECT_TRUE(overrides[0].startsWith("DT50Ref=7.99") || overrides[0].startsWith("DT50Ref=8"))
        << overrides[0].toStdString();
    EXPECT_EQ(Column("SELECT NAME FROM RUNS WHERE RUNID = 2").value(0),
              "fitted_" + Column("SELECT NAME FROM RUNS WHERE RUNID = 1").value(0));
    EXPECT_EQ(PredictedColumn(csv).size(), 12);
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(page.readAll());
    for (const char *part :
         {"Fit to measurements of run 1", "Correlation of the estimates", "Observed and predicted"})
        EXPECT_TRUE(text.contains(part)) << part;
}
