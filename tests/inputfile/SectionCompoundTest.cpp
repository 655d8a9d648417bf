// The compound section with substances in a real substance library loaded
// from the stage. Library numbers arrive as their shortest texts (200, 1e-05)
// and are written normalised: integral values end in "." (200.), exponent
// forms get "." before the exponent (1.E-05). Compound key lines pad the
// value to 20 characters and do not separate a longer value from its key.

#include "SectionCompound.h"
#include "InputFileFixture.h"
#include "KEMOInterface.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// Tests build a library first, then tie run 501 to a substance, then change single values and
// compare what Compound returns. The order matters because UseSubstance and AddDepthFactors look
// up the GUID of a code in the open library.
class SectionCompoundTest : public InputFileTest
{
protected:
    // The shared location row has no THIAIRBOULAY. Without this value the section stops with the
    // "Empty string" error that FailuresStopTheSection provokes on purpose.
    void SetUp() override
    {
        InputFileTest::SetUp();
        Exec("UPDATE LOCATIONS SET THIAIRBOULAY=0.01 WHERE LOCATIONCODE='TLOC'");
    }
    // A new section object is made per call, so nothing carries over from a call that threw.
    QStringList Compound(int aRunID = 501)
    {
        TSectionCompound section(*FDM, "5", "Compound section");
        return Lines(section, aRunID);
    }
    // A horizon factor of the profile TPROF for one substance only.
    void AddDepthFactors(const QString &aCode, int aHorizon, double aFacZTra, double aFacZSor)
    {
        // One row carries both factors for a single horizon. Horizons without such a row come out
        // with the profile's own factors, which the fixture sets to 1: a row for horizon 2 gives
        // "1 1", "2 0.5", "3 1".
        Insert("DEPTHDEPENDENTSUBSTPROPERTIES",
               {{"SOILPROFILECODE", "TPROF"},
                {"HORIZONSEQNO", aHorizon},
                {"SUBSTANCEGUID", TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode)},
                {"FACZTRA", aFacZTra},
                {"FACZSOR", aFacZSor}});
    }
    // Changes a stored value behind the library's checks, as an older or damaged library file holds it.
    void SetStoredValue(const QString &aCode, const QString &aColumn, int aValue)
    {
        {
            // The connection has its own name, which keeps it apart from the default one. The
            // inner block ends the lives of the query and the database object before
            // removeDatabase is called, as Qt requires that no object still uses a connection when
            // it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "library-file");
            db.setDatabaseName(FIO.FilePath("library/kemo.sqlite"));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral("UPDATE SUBSTANCES SET %1=%2 WHERE SUBSTANCECODE='%3'")
                                       .arg(aColumn)
                                       .arg(aValue)
                                       .arg(aCode)));
            // A misspelt code would update no row and still count as a successful statement, so
            // the number of rows is checked too.
            ASSERT_EQ(query.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase("library-file");
    }
    // leftJustified pads a short value and leaves a longer one whole, which gives the same
    // touching value and key that the section writes.
    static QString Key(const QString &aValue, const QString &aKey) { return aValue.leftJustified(20) + aKey; }
};

TEST_F(SectionCompoundTest, SubstanceWithoutMetabolitesWritesEveryKeyOnce)
{
    // The changed pressure comes back as 1.23456789012345E-05 with a capital E. That is 16
    // characters for the mantissa and 4 for the exponent, exactly the 20 of the column, so no
    // blank is left before PreVapRef_P.
    CreateLibrary({"P"}, {{"P", {{"KomEql", "100"}, {"PreVapRef", "1.23456789012345e-05"}}}});
    UseSubstance(501, "P");
    AddDepthFactors("P", 2, 0.5, 0.8);
    // KomEql 100 gives 100. and its maximum 10000.; a 20-character value touches its key.
    const QString expected = R"(P SubstanceName
table compounds
P
end_table
EqlDom_Input        OptDT50_P
200.                MolMas_P (g.mol-1)
table FraPrtDau (mol.mol-1)
end_table
OptimumConditions   OptCntLiqTraRef_P
30.                 DT50Ref_P (d)
20.                 TemRefTra_P (C)
0.7                 ExpLiqTra_P (-)
65.4                MolEntTra_P (kJ.mol-1)
table horizon FacZTra (-)
hor P
1 1
2 0.5
3 1
end_table
table horizon FacZSor (-)
hor P
1 1
2 0.8
3 1
end_table
0.                  MolEntSor_P (kJ.mol-1)
20.                 TemRefSor_P (C)
pH-independent      OptCofFre_P
100.                KomEql_P (L.kg-1)
10000.              KomEqlMax_P (L.kg-1)
1.                  ConLiqRef_P (mg.L-1)
0.9                 ExpFre_P (-)
1.23456789012345E-05PreVapRef_P (Pa)
20.                 TemRefVap_P (C)
100.                SlbWatRef_P (mg.L-1)
20.                 TemRefSlb_P (C)
27.                 MolEntSlb_P (kJ.mol-1)
95.                 MolEntVap_P (kJ.mol-1)
0.                  CofDesRat_P (d-1)
0.                  FacSorNeqEql_P (-)
0.5                 FacUpt_P (-)
0.01                ThiAirBouLay (m)
Lumped              OptDspCrp_P
10.                 DT50DspCrp_P (d)
100.                FacWasCrp_P (m-1)
20.                 TemRefDif_P (C)
4.3E-05             CofDifWatRef_P (m2.d-1)
0.43                CofDifAirRef_P (m2.d-1))";
    // Comparing the whole text also fixes the order of the keys and shows that no further line is
    // written.
    EXPECT_EQ(Text(Compound()), expected.toStdString());
}

TEST_F(SectionCompoundTest, ParentAndMetaboliteWithPhDependentSorption)
{
    // Option 2 selects pH-dependent sorption, which uses the acid and base values, so KomEql is
    // emptied. Both substances start from this map and then differ in their crop options.
    const QMap<QString, QString> phDependent = {{"OptCofFreCode", "2"}, {"KomEql", ""},
                                                {"KomEqlAcid", "20"},   {"KomEqlBase", "5.5"},
                                                {"PKA", "4.25"},        {"PhCorrection", "0.6"}};
    QMap<QString, QString> parent = phDependent;
    // Inserting a map replaces the keys that are already there and adds the others. OptDspCrp 2 is
    // written as "Specified", while the 3 given to the metabolite is written as "Calculated".
    parent.insert({{"OptCntLiqTraRef", "No"},
                   {"CntLiqTraRef", "0.35"},
                   {"OptDspCrp", "2"},
                   {"DT50DspCrp", ""},
                   {"DT50TraCrp", "4"},
                   {"DT50VolCrp", "2.5"}});
    QMap<QString, QString> metabolite = phDependent;
    metabolite.insert({{"OptDspCrp", "3"}, {"DT50DspCrp", ""}, {"DT50PenCrp", "1.5"}, {"DT50TraCrp", "8"}});
    CreateLibrary({"P", "M"}, {{"P", parent}, {"M", metabolite}}, {"P,M"});
    UseSubstance(501, "P");
    // The factors belong to M alone, so in horizon 3 the column of P keeps 1 and that of M shows
    // 0.25 and 0.5.
    AddDepthFactors("M", 3, 0.25, 0.5);
    Exec("UPDATE RUNS SET OPTSYSCODE='PlantOnly' WHERE RUNID=501");
    const QStringList lines = Compound();
    // Takes aCount lines from the first line equal to aFirst. Where the same text occurs more than
    // once the earliest one counts, so aFirst has to be a line that marks its block.
    auto block = [&](const QString &aFirst, int aCount) {
        return Text(lines.mid(lines.indexOf(aFirst), aCount));
    };

    EXPECT_EQ(block("table compounds", 4), Text({"table compounds", "P", "M", "end_table"}));
    // Only the listed step P -> M, not the reverse.
    EXPECT_EQ(block("table FraPrtDau (mol.mol-1)", 3),
              Text({"table FraPrtDau (mol.mol-1)", "0.5 P -> M", "end_table"}));
    EXPECT_EQ(block("table horizon FacZTra (-)", 6),
              Text({"table horizon FacZTra (-)", "hor P M", "1 1 1", "2 1 1", "3 1 0.25", "end_table"}));
    EXPECT_EQ(block("table horizon FacZSor (-)", 6),
              Text({"table horizon FacZSor (-)", "hor P M", "1 1 1", "2 1 1", "3 1 0.5", "end_table"}));
    // "NonOptimumConditions" is exactly 20 characters long and runs straight into its key. The
    // content 0.35 is written between this option and DT50Ref; the complete listing in the test
    // above, with OptimumConditions, has no such line.
    EXPECT_EQ(block(Key("NonOptimumConditions", "OptCntLiqTraRef_P"), 3),
              Text({Key("NonOptimumConditions", "OptCntLiqTraRef_P"), Key("0.35", "CntLiqTraRef_P (kg.kg-1)"),
                    Key("30.", "DT50Ref_P (d)")}));
    EXPECT_TRUE(lines.contains(Key("OptimumConditions", "OptCntLiqTraRef_M")));
    EXPECT_EQ(
        block(Key("pH-dependent", "OptCofFre_P"), 7),
        Text({Key("pH-dependent", "OptCofFre_P"), Key("20.", "KomEqlAcid_P (L.kg-1)"),
              Key("5.5", "KomEqlBase_P (L.kg-1)"), Key("4.25", "pKa_P (-)"), Key("0.6", "pHCorrection (-)"),
              Key("1.", "ConLiqRef_P (mg.L-1)"), Key("0.9", "ExpFre_P (-)")}));
    // This key has no compound suffix, so P and M write the very same line and it is counted
    // twice.
    EXPECT_EQ(lines.count(Key("0.6", "pHCorrection (-)")), 2);
    // The option decides which half-lives follow: P, with option 2, lists DT50TraCrp and
    // DT50VolCrp, while M, with option 3, lists DT50PenCrp and DT50TraCrp. FacWasCrp closes the
    // group for both.
    EXPECT_EQ(block(Key("Specified", "OptDspCrp_P"), 8),
              Text({Key("Specified", "OptDspCrp_P"), Key("4.", "DT50TraCrp_P (d)"),
                    Key("2.5", "DT50VolCrp_P (d)"), Key("100.", "FacWasCrp_P (m-1)"),
                    Key("Calculated", "OptDspCrp_M"), Key("1.5", "DT50PenCrp_M (d)"),
                    Key("8.", "DT50TraCrp_M (d)"), Key("100.", "FacWasCrp_M (m-1)")}));
    // The crop-residue keys of a plant-only system sit between the dissipation and the diffusion keys.
    EXPECT_EQ(block("500.0             RadGloRef (W.m-2)", 7),
              Text({"500.0             RadGloRef (W.m-2)", "0.2               FacTraDepRex (-)",
                    "0.2               FacVolDepRex (-)", "0.2               FacPenDepRex (-)",
                    "0.2               FacWasDepRex (-)", "0.0               FraDepRex (-)",
                    Key("20.", "TemRefDif_P (C)")}));
    // Each group of keys runs over both compounds before the next group.
    EXPECT_EQ(block(Key("EqlDom_Input", "OptDT50_P"), 4),
              Text({Key("EqlDom_Input", "OptDT50_P"), Key("EqlDom_Input", "OptDT50_M"),
                    Key("200.", "MolMas_P (g.mol-1)"), Key("200.", "MolMas_M (g.mol-1)")}));
    // M comes after P within a group, so the section ends on the last key of the metabolite.
    EXPECT_EQ(lines.last(), Key("0.43", "CofDifAirRef_M (m2.d-1)"));
}

TEST_F(SectionCompoundTest, MetaboliteRunListsItsParentAfterItself)
{
    // The run's substance is the metabolite: it has no metabolites, its parent is not part of the run.
    CreateLibrary({"P", "M"}, {}, {"P,M"});
    UseSubstance(501, "M");
    const QStringList lines = Compound();
    // "end_table" straight after M shows that P is not listed, although the library holds the
    // relation P to M.
    EXPECT_EQ(Text(lines.mid(0, 4)), Text({"M SubstanceName", "table compounds", "M", "end_table"}));
    // The table of formation steps stays empty too, as its one possible step starts from a
    // compound outside this run.
    EXPECT_EQ(Text(lines.mid(lines.indexOf("table FraPrtDau (mol.mol-1)"), 2)),
              Text({"table FraPrtDau (mol.mol-1)", "end_table"}));
}

TEST_F(SectionCompoundTest, FailuresStopTheSection)
{
    struct TCase {
        const char *Name;
        const char *Column;
        int Value;
        QString Message;
    };
    // Code 4 is a sorption option that the section can name but refuses, whereas 7 is no known
    // crop option at all and is reported by its number.
    const TCase cases[] = {
        {"sorption option", "OPTCOFFRECODE", 4, "The sorption option Kf_SoilDependent is not relevant"},
        {"crop dissipation option", "OPTDSPCRP", 7, "Internal error, unknown OptDspCrp=7"},
    };
    CreateLibrary({"P"});
    UseSubstance(501, "P");
    for (const TCase &c : cases) {
        SetStoredValue("P", c.Column, c.Value);
        EXPECT_TRUE(ThrowsWithMessage([&] { Compound(); }, c.Message)) << c.Name;
        // Puts a usable code back, 3 for the sorption option and 1 for the crop option, so the
        // next case fails on its own column and not on the one before.
        SetStoredValue("P", c.Column, 1 + (QString(c.Column) == "OPTCOFFRECODE" ? 2 : 0));
    }
    // The missing thickness reaches the number formatting as an empty text and fails there.
    Exec("UPDATE LOCATIONS SET THIAIRBOULAY=NULL WHERE LOCATIONCODE='TLOC'");
    EXPECT_TRUE(
        ThrowsWithMessage([&] { Compound(); }, "SpecialNumberFormatting.AddDecimalSeparator : Empty string"));
    // The thickness is still NULL at this point, so the message also shows that the missing
    // substance is noticed before the thickness is formatted.
    Exec("UPDATE RUNS SET SUBSTANCEGUID=NULL WHERE RUNID=501");
    EXPECT_TRUE(ThrowsWithMessage([&] { Compound(); }, "No substance chosen"));
}
