// Run variations with traxovados-cli end to end: the overrides of a run set,
// listed and cleared by the program as a child process and found in the input
// file it writes, and runs made from tables of variations, whose faults are
// each reported by their line with nothing written.

#include "WizardCliFixture.h"

#include <QFile>

namespace
{

// Each test has its own database with run 1 as the only run, so new runs are numbered from 2 and
// the expected counts and IDs can be written out as constants.
class VariationCliTest : public WizardCliFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first because it creates the database into which the wizard then
        // writes its run.
        WizardCliFixture::SetUp();
        // Run 1 in project 2: Demoxal (with its metabolite DEMOXAL-M1) on maize at Cork.
        GenerateMaizeAtCork("DEMOXAL");
    }
    // The input file the program writes for aRunID.
    QStringList InputFile(int aRunID)
    {
        // The name depends only on the run, so a second call for the same run expects the program
        // to replace the earlier file.
        const QString path = FDir.FilePath(QStringLiteral("%1.qvd").arg(aRunID));
        const TCliResult written = Cli(OnDatabase({"input-file", QString::number(aRunID), "--output", path}));
        EXPECT_EQ(written.Code, 0) << written.Err.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Splitting at "\r\n" leaves lines without a carriage return, so tests can look up a whole
        // line by exact equality.
        return QString::fromLatin1(file.readAll()).split("\r\n");
    }
    // A table file from its lines, with "," or ";" between the fields and optionally a byte-order mark.
    QString Table(const QString &aName, const QList<QStringList> &aLines, QChar aSeparator, bool aBOM)
    {
        // These three bytes are the UTF-8 byte-order mark. The reader must drop it, or it would
        // become part of the first column's name.
        QByteArray bytes = aBOM ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        // Fields are joined without quoting, so none may contain the separator. An empty list
        // gives a blank line, which still counts in the line numbers.
        for (const QStringList &line : aLines)
            bytes += line.join(aSeparator).toUtf8() + "\r\n";
        const QString path = FDir.FilePath(aName);
        // The file is closed when this object goes out of scope on return, so the text is complete
        // on disk before the program opens it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The value fills 20 characters and the key follows: "40." gets 17 blanks. A longer value
    // would not be cut but would push the key to the right.
    static QString Key(const QString &aValue, const QString &aKey) { return aValue.leftJustified(20) + aKey; }
};

} // namespace

TEST_F(VariationCliTest, OverridesAreSetListedClearedAndWrittenIntoTheInputFile)
{
    // The results are marked as available by hand, since no calculation has run. Only so does the
    // later "NotAvailable" show that setting an override withdraws results that no longer fit the
    // run.
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available' WHERE RUNID = 1");
    // Parent and metabolite get different values for the same attribute, so a value written to the
    // wrong substance is noticed.
    const TCliResult set =
        Cli(OnDatabase({"override", "set", "1", "DEMOXAL.DT50Ref=40", "DEMOXAL-M1.DT50Ref=90"}));
    ASSERT_EQ(set.Code, 0) << set.Err.toStdString();
    EXPECT_EQ(Column("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID = 1"), QStringList{"NotAvailable"});
    const QStringList listed = Cli(OnDatabase({"override", "list", "1"})).OutLines();
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains("DEMOXAL.DT50Ref = 40 d") && listed.contains("DEMOXAL-M1.DT50Ref = 90 d"))
        << listed.join('\n').toStdString();

    // The library has 25 d for the parent and 70 d for its metabolite; each key takes its own value.
    const QStringList lines = InputFile(1);
    EXPECT_TRUE(lines.contains(Key("40.", "DT50Ref_DEMOXAL (d)")));
    EXPECT_TRUE(lines.contains(Key("90.", "DT50Ref_DEMOXAL-M1 (d)")));
    // The library value must be gone, not merely followed by a second line with the override.
    EXPECT_FALSE(lines.contains(Key("25.", "DT50Ref_DEMOXAL (d)")));

    // Two independent faults in one command: both must be named, and the overrides set before must
    // stay as they were.
    const TCliResult refused =
        Cli(OnDatabase({"override", "set", "1", "DEMOXAL.DT50Ref=-1", "NOSUCH.ExpFre=1"}));
    EXPECT_EQ(refused.Code, 2);
    for (const char *text : {"DT50Ref must be above 0", "\"NOSUCH\" is no substance of the run's scheme",
                             "Nothing was changed."})
        EXPECT_TRUE(refused.Err.contains(text)) << text << "\n" << refused.Err.toStdString();
    EXPECT_EQ(Cli(OnDatabase({"override", "list", "1"})).OutLines(), listed);

    const TCliResult cleared = Cli(OnDatabase({"override", "clear", "1"}));
    EXPECT_EQ(cleared.Code, 0) << cleared.Err.toStdString();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNSUBSTANCEOVERRIDES"), QStringList{"0"});
    // With the override gone, the file falls back to the library's 25 d, which shows that setting
    // it had not changed the library itself.
    EXPECT_TRUE(InputFile(1).contains(Key("25.", "DT50Ref_DEMOXAL (d)")));
}

TEST_F(VariationCliTest, ATableMakesCopiesOfBaseRunsAndStandardRunsWithTheirOverrides)
{
    // This is set before the table is read, so that the copy has an override to take over from its
    // base run.
    ASSERT_EQ(Cli(OnDatabase({"override", "set", "1", "DEMOXAL-M1.KomEql=77"})).Code, 0);
    // The first row names a base run and leaves the scenario columns empty; the last does the
    // opposite. The blank line between them makes no run, and the empty dosage cell of the copy
    // makes no override.
    const QString table =
        Table("variations.csv",
              {{"RUN", "LOCATION", "CROP", "SUBSTANCE", "APPLICATIONSCHEME", "NAME", "DT50Ref",
                "Application1.Dosage"},
               {"1", "", "", "", "", "Copy with 30 d", "30", ""},
               {},
               {"", "DeBilt", "Maize", "DEMOXAL", "SOIL_EMG-1", "De Bilt with 55 d", "55", "0.5"}},
              ';', true);
    const TCliResult made = Cli(OnDatabase({"batch", table, "--project-name", "Variations"}));
    ASSERT_EQ(made.Code, 0) << made.Err.toStdString();
    EXPECT_EQ(made.OutLines(), QStringList{"Generated 2 runs in project 3"});
    EXPECT_EQ(Column("SELECT DESCRIPTION FROM PROJECTS WHERE PROJECTID = 3"), QStringList{"Variations"});
    // Run IDs follow the order of the rows. The copy is no restricted run, while the one made from
    // a standard scenario is.
    EXPECT_EQ(Column("SELECT RUNID || ' ' || NAME || ' ' || LOCATIONCODE || ' ' || ISRESTRICTEDRUN FROM RUNS "
                     "WHERE PROJECTID = 3 ORDER BY RUNID"),
              (QStringList{"2 Copy with 30 d Cork No", "3 De Bilt with 55 d DeBilt Yes"}));

    // The copy keeps the base run's override and adds the row's; the standard run has the row's only.
    QStringList copy = Cli(OnDatabase({"override", "list", "2"})).OutLines();
    // Sorting makes the check independent of the order in which inherited and new overrides are
    // listed. "DEMOXAL-M1" comes first because "-" sorts before ".".
    copy.sort();
    EXPECT_EQ(copy, (QStringList{"DEMOXAL-M1.KomEql = 77 L.kg-1", "DEMOXAL.DT50Ref = 30 d"}));
    EXPECT_EQ(Cli(OnDatabase({"override", "list", "3"})).OutLines(),
              (QStringList{"DEMOXAL.DT50Ref = 55 d", "Application1.Dosage = 0.5 kg ha-1"}));
    const QStringList lines = InputFile(3);
    EXPECT_TRUE(lines.contains(Key("55.", "DT50Ref_DEMOXAL (d)")));
    // indexOf gives -1 if no line equals this text. Without the check below, the first line of the
    // file would then be taken for the application.
    const qsizetype applications = lines.indexOf("table Applications");
    ASSERT_GE(applications, 0);
    // The blanks on both sides make 0.5 a complete field, so 10.5 or 0.55 would not pass.
    EXPECT_TRUE(lines.value(applications + 1).contains(" AppSolSur 0.5 "))
        << lines.value(applications + 1).toStdString();

    // Into the existing project: its runs are added there.
    const TCliResult again = Cli(OnDatabase({"batch", table, "--project", "3"}));
    EXPECT_EQ(again.OutLines(), QStringList{"Generated 2 runs in project 3"}) << again.Err.toStdString();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNS WHERE PROJECTID = 3"), QStringList{"4"});
}

TEST_F(VariationCliTest, EveryFaultOfATableIsReportedByItsLineAndNothingIsWritten)
{
    const QStringList scenario = {"LOCATION", "CROP", "SUBSTANCE", "APPLICATIONSCHEME"};
    const struct {
        const char *Name;
        QList<QStringList> Lines;
        QStringList Faults;
    } cases[] = {
        {"unknown codes",
         {scenario + QStringList{"NAME"},
          {"Cork", "Maize", "DEMOXAL", "SOIL_EMG-1", "good"},
          {"Atlantis", "Maize", "DEMOXAL", "SOIL_EMG-1", "no place"},
          {"Cork", "Maize", "NOSUCH", "NOPE", "no substance"},
          {"Cork", "Vines", "DEMOXAL", "SOIL_EMG-1", "not grown there"}},
         {"Line 3: There is no location \"Atlantis\"",
          "Line 4: The substance library has no substance \"NOSUCH\"",
          "Line 4: There is no application scheme \"NOPE\"",
          "Line 5: There is no standard scenario of the crop \"Vines\" at \"Cork\""}},
        {"bad numbers",
         {{"RUN", "DT50Ref", "DEMOXAL-M1.ExpFre", "Application1.Dosage"},
          {"1", "4O", "", ""},
          {"1", "-3", "9", "-1"},
          {"99", "1x", "", ""}},
         {"Line 2: DT50Ref: \"4O\" is no number", "Line 3: DEMOXAL.DT50Ref=-3: DT50Ref must be above 0",
          "Line 3: DEMOXAL-M1.ExpFre=9: ExpFre must be above 0 and at most 5",
          "Line 3: Application1.Dosage=-1: Dosage must be 0 or more", "Line 4: There is no run \"99\"",
          "Line 4: DT50Ref: \"1x\" is no number"}},
        {"missing columns",
         {{"LOCATION", "CROP", "NAME"}, {"Cork", "Maize", "x"}},
         {"Line 1: The table needs a column RUN (a base run) or the columns LOCATION, CROP, SUBSTANCE and "
          "APPLICATIONSCHEME; missing: SUBSTANCE, APPLICATIONSCHEME"}},
        {"unknown columns and short rows",
         {{"RUN", "Colour", "FOO.DT50Ref"}, {"1", "red"}},
         {"Line 1: The column \"Colour\" is neither RUN", "Line 2: 2 values for 3 columns"}},
        {"a substance outside the run's scheme",
         {{"RUN", "MOCKAMID.DT50Ref"}, {"1", "3"}},
         {"Line 2: MOCKAMID.DT50Ref: \"MOCKAMID\" is no substance of the run's scheme (DEMOXAL, "
          "DEMOXAL-M1)"}},
    };
    // Each table is read in both forms, with commas and with semicolons plus the mark, and must
    // give the same messages.
    for (const auto &item : cases)
        for (const bool semicolons : {false, true}) {
            SCOPED_TRACE(std::string(item.Name) + (semicolons ? ", \";\" and a byte-order mark" : ", \",\""));
            const QString table =
                Table(QStringLiteral("faults.csv"), item.Lines, semicolons ? ';' : ',', semicolons);
            const TCliResult refused = Cli(OnDatabase({"batch", table}));
            EXPECT_EQ(refused.Code, 1);
            EXPECT_EQ(refused.Out, QString());
            const QStringList faults = refused.Err.split('\n', Qt::SkipEmptyParts);
            // One line more than the faults, for the closing "Nothing was written." The exact
            // count also catches messages that were not expected, while the order of the faults is
            // left open.
            EXPECT_EQ(faults.size(), item.Faults.size() + 1) << refused.Err.toStdString();
            for (const QString &fault : item.Faults)
                EXPECT_TRUE(std::any_of(faults.cbegin(), faults.cend(),
                                        [&](const QString &aLine) { return aLine.startsWith(fault); }))
                    << fault.toStdString() << "\n"
                    << refused.Err.toStdString();
            EXPECT_EQ(faults.value(faults.size() - 1), "Nothing was written.");
            // The two projects and the one run are those from SetUp. The first table has a good
            // row as well, and even that must not be made.
            EXPECT_EQ(Column("SELECT COUNT(*) FROM PROJECTS"), QStringList{"2"});
            EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNS"), QStringList{"1"});
        }
}

TEST_F(VariationCliTest, ARunTheDatabaseRefusesWhileTheRowsAreMadeLeavesNothingOfTheTable)
{
    // A rule of the database that only the making of the second row meets.
    Exec("CREATE EXCEPTION E_REFUSED 'refused by the test'");
    // The trigger refuses only the name of the second row, so the new project, the first run and
    // its override of 30 have already been made when the error comes. The exception has to exist
    // before the trigger can refer to it.
    Exec("CREATE TRIGGER T_REFUSED FOR RUNS BEFORE INSERT AS BEGIN IF (NEW.NAME = 'refused') THEN EXCEPTION "
         "E_REFUSED; END");
    const QString table = Table(
        "refused.csv", {{"RUN", "NAME", "DT50Ref"}, {"1", "fine", "30"}, {"1", "refused", "40"}}, ',', false);
    // The table itself has no fault, so it passes the checks that end with code 1, and the refusal
    // by the database ends with code 2.
    const TCliResult refused = Cli(OnDatabase({"batch", table}));
    EXPECT_EQ(refused.Code, 2);
    EXPECT_TRUE(refused.Err.contains("refused by the test")) << refused.Err.toStdString();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM PROJECTS"), QStringList{"2"});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNS"), QStringList{"1"});
    // Zero here means that the first row's override was taken back together with its run and
    // project.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RUNSUBSTANCEOVERRIDES"), QStringList{"0"});
}
