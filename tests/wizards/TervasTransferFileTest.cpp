// The transfer-file reader on small files: our example files, and variants of
// them with one line changed, each with the exact message it must give.

#include "TervasTransferFile.h"
#include "TempDir.h"
#include "TervasExamples.h"

#include "ExpectError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// One changed line of an example and what reading must then give. From has to match the example's
// own spacing, and the first line containing it is the one replaced.
struct TReadCase {
    const char *Name;
    QString From;    // a text of the example line that the case replaces
    QString To;      // the whole new line
    QString Message; // empty: the file reads
    QString Line;    // the parsed line kept after the failure; empty: the replacing line
};

// All texts of a test go through the same file and the same reader member, so only the latest
// reading can be inspected.
class TervasReadTest : public ::testing::Test
{
protected:
    // Writes the text and reads it; the reader stays for inspection.
    TReadTervasTransferFile &ReadText(const QString &aText)
    {
        const QString path = FDir.WriteFile(QStringLiteral("t.tvf"), aText.toLatin1());
        // The reader is stored before Read is called, so it is still there when Read throws and
        // ExpectCases can look at its parsed line. Storing it destroys the previous reader, so a
        // reference returned by an earlier call is no longer valid.
        FReader = std::make_unique<TReadTervasTransferFile>(path);
        FReader->Read();
        return *FReader;
    }
    // The end-of-file message quotes the path, so the expected text needs the same one that
    // ReadText writes to.
    QString PathInDir() const { return FDir.FilePath(QStringLiteral("t.tvf")); }
    // Each case replaces the whole line of the example that holds its text.
    void ExpectCases(const char *aExample, const QList<TReadCase> &aCases)
    {
        for (const TReadCase &c : aCases) {
            SCOPED_TRACE(c.Name);
            const QString text = TervasExampleWithLines(aExample, {{c.From, c.To}});
            // For a case without a message only the absence of an error is checked, not the values
            // read.
            if (c.Message.isEmpty()) {
                EXPECT_NO_THROW(ReadText(text));
                continue;
            }
            try {
                ReadText(text);
                // Reached only when nothing was thrown. It records the failure without leaving the
                // loop, so the other cases still run.
                ADD_FAILURE() << "no error; expected " << c.Message.toStdString();
            } catch (const ETraxoError &error) {
                EXPECT_EQ(error.message(), c.Message);
                // The parsed line is kept trimmed, but the spacing between its words stays. A case
                // has to name the line itself when the failure shows up on another line than the
                // replaced one, or when it replaces one line by several.
                EXPECT_EQ(FReader->ParsedLine(), c.Line.isEmpty() ? c.To.trimmed() : c.Line);
                // The zone was read without trouble in most of these cases, so an empty one shows
                // that a failure clears values already taken in.
                EXPECT_EQ(FReader->RegZone(), "") << "nothing but the parsed line survives";
            }
        }
    }

    TTempDir FDir;
    std::unique_ptr<TReadTervasTransferFile> FReader;
};

TEST_F(TervasReadTest, ReadsTheParentOnlyExample)
{
    const auto &tvf = ReadText(TervasExampleText(TervasParentExample));
    EXPECT_EQ(tvf.RegZone(), "North");
    EXPECT_EQ(tvf.TypeOfEP(), "TotSol");
    EXPECT_EQ(tvf.Location(), "Uppsala");
    EXPECT_EQ(tvf.SubstanceAss(), "P");
    EXPECT_DOUBLE_EQ(tvf.fRef(), 0.5);
    EXPECT_EQ(tvf.TERVASCropNr(), 1);
    EXPECT_EQ(tvf.SoilTypeID(), "Fine");
    EXPECT_DOUBLE_EQ(tvf.CntOmSca(), 0.023);
    EXPECT_DOUBLE_EQ(tvf.pHInp(), 6.5);
    EXPECT_DOUBLE_EQ(tvf.Prc(), 650);
    EXPECT_DOUBLE_EQ(tvf.Temp(), 6.8);
    EXPECT_DOUBLE_EQ(tvf.MolMas(), 250.3);
    EXPECT_DOUBLE_EQ(tvf.DT50Ref(), 30);
    EXPECT_DOUBLE_EQ(tvf.MolEntTra(), 65.4);
    EXPECT_DOUBLE_EQ(tvf.KomEql(), 100);
    EXPECT_DOUBLE_EQ(tvf.ZEADTop(), 0);
    EXPECT_DOUBLE_EQ(tvf.ZEADBot(), 0.05);
    EXPECT_EQ(tvf.DelTimEvt(), 1);
    EXPECT_EQ(tvf.IntPostApp(), 0);
    EXPECT_EQ(tvf.OptApp(), "AppSolSur");
    EXPECT_DOUBLE_EQ(tvf.ZApp(), 0);
    EXPECT_EQ(tvf.NrApp(), 2);
    // The metabolite slots of this file are filled with -99, which marks them as absent, so they
    // add nothing to the lists.
    EXPECT_EQ(tvf.MetabsCount(), 0);
    EXPECT_EQ(tvf.MolarFormationFractionsCount(), 0);
    ASSERT_EQ(tvf.ApplicationsCount(), 2);
    // Indexes start at 0, so this is the second application.
    EXPECT_EQ(tvf.GetApplications(1).Day, 14);
    EXPECT_DOUBLE_EQ(tvf.GetApplications(1).Dosage, 0.5);
    EXPECT_EQ(tvf.SubstanceTranslationList(), QStringList{"P=Herbitox"});
    EXPECT_EQ(tvf.GetSubstanceNameByCode("P"), "Herbitox");
    // An unknown code gives an empty name and no error, unlike an index outside a list.
    EXPECT_EQ(tvf.GetSubstanceNameByCode("M1A"), "");
    // After a successful reading no parsed line is left. It is kept only to show where a failure
    // happened.
    EXPECT_TRUE(tvf.ParsedLine().isEmpty());
}

TEST_F(TervasReadTest, ReadsMetabolitesAndFormations)
{
    const auto &tvf = ReadText(TervasExampleText(TervasMetaboliteExample));
    ASSERT_EQ(tvf.MetabsCount(), 2);
    EXPECT_EQ(tvf.GetMetabs(0), "M1A");
    EXPECT_EQ(tvf.GetMetabs(1), "M2A");
    EXPECT_EQ(tvf.MolMasMetabsCount(), 2);
    EXPECT_DOUBLE_EQ(tvf.GetMolMasMetabs(1), 150.1);
    EXPECT_DOUBLE_EQ(tvf.GetDT50RefMetabs(0), 12);
    EXPECT_DOUBLE_EQ(tvf.GetMolEntTraMetabs(1), 65.4);
    EXPECT_DOUBLE_EQ(tvf.GetKomEqlMetabs(1), 10);
    ASSERT_EQ(tvf.MolarFormationFractionsCount(), 2);
    EXPECT_EQ(tvf.GetMolarFormationFractions(1).SubstIn, "M1A");
    EXPECT_EQ(tvf.GetMolarFormationFractions(1).SubstOut, "M2A");
    EXPECT_DOUBLE_EQ(tvf.GetMolarFormationFractions(1).FraPrtDau, 0.3);
    EXPECT_EQ(tvf.SubstanceTranslationList(), (QStringList{"P=Fungimax", "M1A=FungiAcid", "M2A=FungiDiol"}));
    // The names include the parent at index 0, so index 2 here is M2A, which is number 1 in the
    // list of metabolites.
    EXPECT_EQ(tvf.GetSubstanceNameByIndex(2), "FungiDiol");
    // The assessed substance is stored as the file's code, M1A, and has to be translated to get
    // its name.
    EXPECT_EQ(tvf.GetSubstanceNameByCode(tvf.SubstanceAss()), "FungiAcid");
}

TEST_F(TervasReadTest, EveryExampleFileReads)
{
    for (const char *name : TervasExampleNames()) {
        SCOPED_TRACE(name);
        TReadTervasTransferFile tvf(TervasExamplePath(name));
        EXPECT_NO_THROW(tvf.Read());
        // Ties the number announced in the file to the application lines really read, without
        // fixing it for each example.
        EXPECT_EQ(tvf.ApplicationsCount(), tvf.NrApp());
    }
}

TEST_F(TervasReadTest, CommentsAndBlankLinesAnywhereReadTheSame)
{
    QStringList plain;
    QStringList decorated;
    for (const QString &line : TervasExampleText(TervasMetaboliteExample).split('\n')) {
        const QString trimmed = line.trimmed();
        // Plain keeps just the lines that carry data, so the two texts differ in everything a
        // reader should ignore.
        if (trimmed.isEmpty() || trimmed.startsWith('*'))
            continue;
        plain << trimmed;
        decorated << "   * a comment after blanks"
                  << ""
                  << "\t "
                  << "  " + line + "  ";
    }
    const auto &a = ReadText(plain.join('\n'));
    // The values are copied now, because the second ReadText destroys the reader that a refers to.
    const QStringList namesA = a.SubstanceTranslationList();
    const double komA = a.GetKomEqlMetabs(1);
    // This text also differs in its line ends and stops in a comment without a line break, so both
    // are covered along with the inserted lines.
    const auto &b = ReadText(decorated.join("\r\n") + "\r\n*");
    EXPECT_EQ(b.SubstanceTranslationList(), namesA);
    EXPECT_DOUBLE_EQ(b.GetKomEqlMetabs(1), komA);
    EXPECT_EQ(b.ApplicationsCount(), 2);
}

TEST_F(TervasReadTest, ParentOnlyFileCases)
{
    // The message is built once, for the case with too few application lines and for the shortened
    // file at the end.
    const QString eof = QStringLiteral("Reading beyond end of file for file \"%1\"").arg(PathInDir());
    // Checks run in an order that the cases must respect: the number of words comes before the
    // value. That is why the DT50Ref_P lines with nan and with the key in lower case carry a
    // fourth word, x, since with three words the count would fail first. With NrApp set to 3 and
    // only two application lines, the second of them stays as the parsed line.
    const QList<TReadCase> cases = {
        {"pH 13 is the bound", "6.5             pHInp", "13 pHInp (-)", "", ""},
        {"pH 13.01 is out", "6.5             pHInp", "13.01 pHInp (-)",
         "Illegal value (13.01) for key=pHInp exceeds valid range (1, 13)", ""},
        {"ZApp 0.5 is the bound", "0               ZApp", "0.5 ZApp (m)", "", ""},
        {"ZApp above", "0               ZApp", "0.51 ZApp (m)",
         "Illegal value (0.51) for key=ZApp exceeds valid range (0, 0.5)", ""},
        {"keys and units in other case", "fRef           (-)", "0.5 FREF (-)", "", ""},
        {"unit in other case", "CntOmSca       (kg.kg-1)", "0.023 cntomsca (KG.KG-1)", "", ""},
        {"value in other case stays", "North           RegZone", "NORTH regzone", "", ""},
        {"wrong key", "Uppsala         Location", "Uppsala Locatoin",
         "Illegal format, expecting \"Location\" found \"Locatoin\"", "Uppsala Locatoin"},
        {"wrong unit", "Prc            (mm)", "650 Prc (cm)",
         "Illegal format, expecting \"(mm)\" found \"(cm)\"", ""},
        {"value not in list", "Fine            SoilTypeID", "Sandy SoilTypeID",
         "Illegal value (Sandy) for key=SoilTypeID not in allowed strings", "Sandy SoilTypeID"},
        {"too few words for text", "TotSol          TypeOfEP", "TotSol",
         "Error: Illegal number of items, expecting >= 2, found 1", "TotSol"},
        {"too few words for real", "0.5             fRef           (-)", "0.5 fRef",
         "Error: Illegal number of items, expecting >= 3, found 2", "0.5 fRef"},
        {"not a number", "250.3           MolMas_P", "heavy MolMas_P (g.mol-1)",
         "'heavy' is not a valid floating point value", ""},
        {"nan is not a number", "30              DT50Ref_P", "nan DT50Ref_P (d) x",
         "'nan' is not a valid floating point value", ""},
        {"not an integer", "1               TERVASCropNr", "1.5 TERVASCropNr",
         "'1.5' is not a valid integer value", "1.5 TERVASCropNr"},
        {"parent absent", "Herbitox        Name_P", "-99 Name_P", "Error: Illegal value for first word (-99)",
         "-99 Name_P"},
        {"parent key of three parts", "Herbitox        Name_P", "Herbitox Name_P_X",
         "Error: Illegal number of items, expecting <> 2, found 3", "Herbitox Name_P_X"},
        {"names line of one word", "-99             Name_M1B", "-99",
         "Error: Illegal number of items, expecting >= 2, found 1", "-99"},
        {"DT50 line of three words", "30              DT50Ref_P      (d)  (days)", "30 DT50Ref_P (d)",
         "Error: Illegal number of items, expecting >= 4, found 3", "30 DT50Ref_P (d)"},
        {"DT50 key in other case ends the formation block", "30              DT50Ref_P      (d)  (days)",
         "30 dt50ref_p (D) x", "", ""},
        {"metabolite block line of two words", "-99             KomEql_M2C     (L.kg-1)", "-99 KomEql_M2C",
         "Error: Illegal number of items, expecting >= 3, found 2", "-99 KomEql_M2C"},
        {"absent slot given a value at the end", "-99             MolMas_M2D     (g.mol-1)",
         "200 MolMas_M2D (g.mol-1)", "List index out of bounds (0)", "200 MolMas_M2D (g.mol-1)"},
        {"integer with unit checks its unit", "1               DelTimEvt      (a)", "1 DelTimEvt (d)",
         "Illegal format, expecting \"(a)\" found \"(d)\"", "1 DelTimEvt (d)"},
        {"application type not in list", "AppSolSur       OptApp", "AppAir OptApp",
         "Illegal value (AppAir) for key=OptApp not in allowed strings", "AppAir OptApp"},
        {"applications marker", "table           Applications", "list Applications",
         "Illegal value (list) for key=Applications not in allowed strings", "list Applications"},
        {"application line of two words", "14     0.5     0", "14 0.5",
         "Error: Illegal number of items, expecting >= 3, found 2", "14 0.5"},
        {"fewer application lines than NrApp", "2               NrApp", "3 NrApp (-)", eof,
         "14     0.5     0"},
        {"lines after the table are not read", "14     0.5     0", "14 0.5 0\nrubbish", "", ""},
    };
    ExpectCases(TervasParentExample, cases);

    const QString example = TervasExampleText(TervasParentExample);
    // Cuts the text right before the ZEADTop line, so everything up to there is complete and the
    // failure can only be the missing rest.
    const QString tooShort = example.left(example.indexOf("0               ZEADTop"));
    EXPECT_TRUE(ThrowsWithMessage([&] { ReadText(tooShort); }, eof));
    // Running out of lines does not replace the parsed line, so the last one that was read
    // remains.
    EXPECT_EQ(FReader->ParsedLine(), "-99             KomEql_M2D     (L.kg-1)");
}

TEST_F(TervasReadTest, MetaboliteFileCases)
{
    // Within a block, the nth line with a value must belong to the nth metabolite of the names
    // block, compared with its exact case. A value for the absent M1B therefore meets the expected
    // M2A. When the names block marks M2A as absent, only M1A is known, so the error appears
    // later, at the MolMas_M2A line, where index 1 does not exist.
    const QList<TReadCase> cases = {
        {"metabolites out of order", "180.2           MolMas_M1A     (g.mol-1)", "150.1 MolMas_M2A (g.mol-1)",
         "Error: Illegal item, expecting M1A, found M2A", ""},
        {"absent slot given a value before a present one", "-99             DT50Ref_M1B    (d)",
         "5 DT50Ref_M1B (d)", "Error: Illegal item, expecting M2A, found M1B", ""},
        {"metabolite code in other case", "35              KomEql_M1A", "35 KomEql_m1a (L.kg-1)",
         "Error: Illegal item, expecting M1A, found m1a", ""},
        {"metabolite out of range shows the whole key", "45              DT50Ref_M2A", "0.5 DT50Ref_M2A (d)",
         "Illegal value (0.5) for key=DT50Ref_M2A exceeds valid range (1, 1e+06)", ""},
        {"formation out of range joins three words", "0.3             M1A            ->  M2A",
         "1.3 M1A -> M2A", "Illegal value (1.3) for key=M1A->M2A exceeds valid range (0, 1)", ""},
        {"formation line of three words", "0.3             M1A            ->  M2A", "0.3 M1A M2A",
         "Error: Illegal number of items, expecting >= 4, found 3", ""},
        {"metabolite key of three parts", "FungiDiol       Name_M2A", "FungiDiol Name_M2A_X",
         "Error: Illegal number of items, expecting <> 2, found 3", ""},
        {"absent metabolite in the names block", "FungiDiol       Name_M2A", "-99 Name_M2A",
         "List index out of bounds (1)", "150.1           MolMas_M2A     (g.mol-1)"},
    };
    ExpectCases(TervasMetaboliteExample, cases);
}

TEST_F(TervasReadTest, GettersOutsideTheListsRaiseTheirInternalErrors)
{
    const auto &tvf = ReadText(TervasExampleText(TervasParentExample));
    // Every getter has an identifier of its own, so the message tells which one was misused. The
    // indexes cover an empty list, a negative number and, with 2 for two applications, the first
    // position behind the end.
    const QList<std::pair<std::function<void()>, QString>> calls = {
        {[&] { tvf.GetMetabs(0); }, "891A99B5-8895-4886-A169-52DE0510604D"},
        {[&] { tvf.GetMolMasMetabs(-1); }, "6AC41CEB-36AE-4C35-8593-119894EC79D5"},
        {[&] { tvf.GetDT50RefMetabs(0); }, "105791D4-CDE0-4F52-BC8F-AFFE89F0B539"},
        {[&] { tvf.GetMolEntTraMetabs(0); }, "02649DA5-1CA1-453A-86EE-1F075FC1D00F"},
        {[&] { tvf.GetKomEqlMetabs(0); }, "FA839972-A28A-4B7C-A669-A22DD497E654"},
        {[&] { tvf.GetMolarFormationFractions(0); }, "003F3E53-F20C-4627-9942-DBCD73719F0E"},
        {[&] { tvf.GetApplications(2); }, "EB30ACA5-908B-47F1-9482-74C3EF5863E3"},
    };
    for (const auto &[call, guid] : calls)
        EXPECT_TRUE(ThrowsWithMessage<EInternalError>(call, "Internal error " + guid));
}

TEST_F(TervasReadTest, ReadingAgainEmptiesTheLists)
{
    TReadTervasTransferFile tvf(TervasExamplePath(TervasMetaboliteExample));
    tvf.Read();
    // Without emptying, the second reading would append to the first and give 4 metabolites, 4
    // formations and 6 names.
    tvf.Read();
    EXPECT_EQ(tvf.MetabsCount(), 2);
    EXPECT_EQ(tvf.MolarFormationFractionsCount(), 2);
    EXPECT_EQ(tvf.SubstanceTranslationList().size(), 3);
}

TEST_F(TervasReadTest, EmptyPathAndMissingFile)
{
    // A path of blanks counts as empty and is refused by the constructor, before any reading.
    EXPECT_TRUE(ThrowsWithMessage([] { TReadTervasTransferFile tvf("  "); }, "File name cannot be empty"));
    TReadTervasTransferFile missing(FDir.FilePath("none.tvf"));
    // A file that does not exist is noticed only by Read, so the object itself can be created for
    // it.
    EXPECT_THROW(missing.Read(), EInOutError);
}

} // namespace
