// Imports from delimited files, the standard files at start-up, and the checksum.
#include "KEMOConstants.h"
#include "KEMOStartup.h"
#include "KEMOSubstances.h"

#include "KemoFixture.h"
#include <QFileInfo>

namespace
{

// Drives the import half of the library binding: delimited files go in through the fixture's
// helpers or through the whole start-up, and the tests read the stored result back. Info and
// Checksum both turn a code into its GUID first, because the reading calls take GUIDs. The
// TKEMOInterface singleton is the state shared by these steps. A test gets it either from
// CreateKEMO or from InitializeKEMO, and Kemo() needs one of them to have run. Where a test
// imports twice, the second call works on what the first one stored.
class KemoImportTest : public KemoFixture
{
protected:
    TKEMOInterface &Kemo() { return TKEMOInterface::GetSingleton(); }
    TKEMOAttributeList Info(const QString &aCode)
    {
        TKEMOAttributeList info;
        // With false the list also carries attributes beyond the required ones, so a test can ask
        // for any column it imported.
        Kemo().GetSubstanceInfoListByGUID(GuidOf(aCode), false, info);
        return info;
    }
    QString Checksum(const QString &aCode) { return Kemo().GetSubstanceChecksumByGUID(GuidOf(aCode)); }
};

} // namespace

TEST_F(KemoImportTest, StandardFilesAtStartUp)
{
    // Everything below reads the singleton that this start creates, so a failure here has to end
    // the test at once.
    ASSERT_TRUE(InitializeKEMO(StagedProgramFolder()));
    TKEMOInterface &kemo = Kemo();
    TKEMOStringList substances;
    // The first argument asks for an attribute list with each GUID. The loop dereferences
    // Objects(i), which is null when that argument is false.
    kemo.GetSubstancesGUIDList(true, false, substances);
    // A lower bound, so the standard file may gain substances without breaking this test.
    ASSERT_GE(substances.Count(), 6);

    // The sets collect the distinct option codes met in the file and parents collects the
    // substances that form others. Together they show that the standard data cover the variants of
    // the model.
    QSet<QString> sorption, dissipation;
    QStringList parents;
    for (int i = 0; i < substances.Count(); ++i) {
        const TKEMOAttributeList &info = *substances.Objects(i);
        SCOPED_TRACE(info.Value(QStringLiteral("SubstanceCode")).toStdString());
        EXPECT_TRUE(KEMOSubstanceCompleteStrict(kemo, info)) << "standard substances are complete";
        EXPECT_EQ(info.Value(QStringLiteral("Locked")), kemo.BooleanTrue());
        sorption.insert(info.Value(QStringLiteral("OptCofFreCode")));
        dissipation.insert(info.Value(QStringLiteral("OptDspCrp")));
        QStringList scheme;
        // The list holds metabolites without the substance itself, so a non-empty result marks a
        // parent.
        kemo.GetMetabolitesList(substances.Strings(i), KEMOConstants::CompartmentID, scheme);
        if (!scheme.isEmpty())
            parents << info.Value(QStringLiteral("SubstanceCode"));
    }
    // Comparing whole sets works in both directions: a sorption option that no substance uses
    // fails, and so does a code outside 1 to 3.
    EXPECT_EQ(sorption, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(dissipation, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_GE(parents.size(), 4);

    // A chain of formation: the parent's scheme holds the metabolite of its metabolite.
    QStringList scheme;
    kemo.GetMetabolitesList(GuidOf(QStringLiteral("TRIALURON")), 1, scheme);
    // TRIALURON-M2 must be listed although it is reached through TRIALURON-M1. QStringList
    // equality also fixes the order, so the nearer metabolite comes first.
    EXPECT_EQ(scheme,
              (QStringList{GuidOf(QStringLiteral("TRIALURON-M1")), GuidOf(QStringLiteral("TRIALURON-M2"))}));
    EXPECT_EQ(Info(QStringLiteral("EXEMPLOR-AC")).Value(QStringLiteral("Name")),
              QStringLiteral("Exemplor acid"));

    // The next start imports again: same GUIDs, same checksums, nothing doubled.
    const QString guid = GuidOf(QStringLiteral("EXEMPLOR"));
    // GUID and checksum are taken before the singleton goes, as the values of the first start are
    // what the second start has to reproduce.
    const QString checksum = Checksum(QStringLiteral("EXEMPLOR"));
    // A start needs the singleton gone; the last check of this test shows that it throws while one
    // exists.
    TKEMOInterface::DestroySingleton();
    ASSERT_TRUE(InitializeKEMO(StagedProgramFolder()));
    TKEMOStringList again;
    Kemo().GetSubstancesGUIDList(false, false, again);
    // Equal texts mean the same GUIDs in the same order, so the second import neither added,
    // dropped nor replaced a substance.
    EXPECT_EQ(again.Texts(), substances.Texts());
    EXPECT_EQ(GuidOf(QStringLiteral("EXEMPLOR")), guid);
    EXPECT_EQ(Checksum(QStringLiteral("EXEMPLOR")), checksum);

    // The singleton of the second start is still there, so a third start is a programming error
    // and throws instead of returning false.
    EXPECT_THROW(InitializeKEMO(StagedProgramFolder()), EInternalError);
}

TEST_F(KemoImportTest, LibraryOfAnotherInterfaceStopsTheStart)
{
    // The setting has to be in place before the start, because the start looks up the library's
    // path there.
    SetUserSetting(KEMOConstants::DLLValueName, LibraryOtherInterfacePath());
    // A refusal by the library is reported to the user and returned as false, unlike the missing
    // standard file in the next test, which throws.
    EXPECT_FALSE(InitializeKEMO(StagedProgramFolder()));
    // ASSERT rather than EXPECT, since at(0) on an empty list would abort the whole program.
    ASSERT_EQ(FUi.Messages().size(), 1);
    EXPECT_EQ(FUi.Messages().at(0).Kind, TMessageKind::mkError);
    // The user sees the absolute path of the library that was opened, with \r as line break. The
    // text is compared in full, so a change of wording has to be made here too.
    EXPECT_EQ(FUi.Messages().at(0).Text,
              QStringLiteral(
                  "Warning : Failed to initialize KEMO with modelversion MODEL=VADOS/SHELL=TRAXOVADOS;5.\r"
                  "Probably the wrong KEMO version is installed.\rThe DLL that was opened is on:\r%1")
                  .arg(QFileInfo(LibraryOtherInterfacePath()).absoluteFilePath()));
    TKEMOStringList substances;
    // The refused start leaves its singleton behind, which is why GetSingleton can still be used
    // to look at the contents.
    TKEMOInterface::GetSingleton().GetSubstancesGUIDList(false, false, substances);
    EXPECT_TRUE(substances.IsEmpty()) << "nothing imported into a library that refused the program";
}

TEST_F(KemoImportTest, MissingStandardFileStopsTheStart)
{
    // The new folder holds no standard file. Its path ends with a separator, so the file name can
    // be appended directly in the expected message.
    const QString folder = FTemp.MakeDir(QStringLiteral("program"));
    try {
        InitializeKEMO(folder);
        // Reached only when no exception came; without it a start that silently carries on would
        // pass.
        ADD_FAILURE() << "start-up went on without the standard file";
    } catch (const ETraxoError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("TKEMOInterface.ImportSubstances : File \"%1\" does not exist.")
                      .arg(folder + KEMOConstants::StandardSubstancesFile));
    }
}

TEST_F(KemoImportTest, LockAndEnsure)
{
    CreateKEMO();
    const QStringList lines = CompleteSubstanceLines({QStringLiteral("STD")});
    // The second argument locks the imported substances, the third (ensure) allows existing codes
    // to be updated. The result counts the lines that were stored, here one.
    ASSERT_EQ(ImportSubstanceLines(lines, true, true), 1);
    const QString guid = GuidOf(QStringLiteral("STD"));
    EXPECT_EQ(Info(QStringLiteral("STD")).Value(QStringLiteral("Locked")), QStringLiteral("Yes"));

    // Only the code and one value, so that the checks below can tell an update of single columns
    // from a replacement of the whole substance.
    const QStringList changed{QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("STD,99")};
    // The existing code is skipped without an error: the count is 0 and DT50Ref stays at 30.
    EXPECT_EQ(ImportSubstanceLines(changed, true, false), 0)
        << "without ensure an existing code is left alone";
    EXPECT_EQ(Info(QStringLiteral("STD")).Value(QStringLiteral("DT50Ref")), QStringLiteral("30"));
    EXPECT_EQ(ImportSubstanceLines(changed, true, true), 1) << "with ensure it is updated in place";
    // The update keeps the GUID, so whatever refers to the substance by GUID still finds it.
    EXPECT_EQ(GuidOf(QStringLiteral("STD")), guid);
    const TKEMOAttributeList updated = Info(QStringLiteral("STD"));
    EXPECT_EQ(updated.Value(QStringLiteral("DT50Ref")), QStringLiteral("99"));
    EXPECT_EQ(updated.Value(QStringLiteral("MolMass")), QStringLiteral("200"))
        << "columns not in the file stay";

    // A user's substance with the code of a standard one keeps its data.
    ImportSubstanceLines({QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("MINE,12")}, false, true);
    // MINE was stored unlocked, so a locking import passes over it even with ensure set: count 0,
    // DT50Ref still 12 and Locked still "No". STD, itself locked, was updated by the same kind of
    // import.
    EXPECT_EQ(ImportSubstanceLines({QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("MINE,99")}, true,
                                   true),
              0);
    EXPECT_EQ(Info(QStringLiteral("MINE")).Value(QStringLiteral("DT50Ref")), QStringLiteral("12"));
    EXPECT_EQ(Info(QStringLiteral("MINE")).Value(QStringLiteral("Locked")), QStringLiteral("No"));

    try {
        // STD has been locked since the first import. An import that does not lock must throw on
        // it, not skip it with a count of 0.
        ImportSubstanceLines(changed, false, true);
        ADD_FAILURE() << "a locked substance was changed by an unlocking import";
    } catch (const EKEMOException &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("locked"))) << error.what();
    }
}

TEST_F(KemoImportTest, FileFormatsAndFaultyFiles)
{
    CreateKEMO();
    // The soil-exposure wizard's file: every column it writes, a quoted name holding quotes.
    const QStringList wizard{
        QStringLiteral(
            "SubstanceCode,Name,MolMass,DT50Ref,MolEntTra,KomEql,PreVapRef,TemRefVap,MolEntVap,SlbWatRef,"
            "TemRefSlb,MolEntSlb,MolEntSor,TemRefSor,ConLiqRef,ExpFre,FacSorNeqEql,CofDesRat,OptCofFreCode,"
            "TemRefTra,OptCntLiqTraRef,ExpLiqTra,CntLiqTraRef,OptDT50,FacUpt,FacWasCrp,DT50DspCrp,OptDspCrp,"
            "CofDifAirRef,CofDifWatRef,TemRefDif"),
        QStringLiteral(
            "TV1,\"\"\"Tervas substance TV1\"\"\",250.5,40,65.4,120,0.00000001,20,95,0.1,20,27,0,20,1,0.9,0,"
            "0,3,20,Yes,0.7,1,1,0,100,10,1,0.43,0.000043,20")};
    // One data line gives a count of 1; the header is not counted.
    ASSERT_EQ(ImportSubstanceLines(wizard, false, true), 1);
    TKEMOAttributeList info = Info(QStringLiteral("TV1"));
    // The outer quotes delimit the field and each doubled quote inside stands for one, so three
    // quotes at either end leave one quote in the stored name.
    EXPECT_EQ(info.Value(QStringLiteral("Name")), QStringLiteral("\"Tervas substance TV1\""));
    // The columns the wizard writes are sufficient for a substance that can run; dropping a needed
    // one would show up here.
    EXPECT_EQ(info.Value(QStringLiteral("Incomplete")), QStringLiteral("No"));

    // Other separators: ";" between fields, "," as decimal separator, no qualifier.
    const QString semicolons = WriteCsv(
        QStringLiteral("semi.csv"), {QStringLiteral("SubstanceCode;MolMass"), QStringLiteral("SEMI;123,25")});
    EXPECT_EQ(
        Kemo().ImportSubstances(semicolons, QStringLiteral(";"), QStringLiteral(","), QString(), false, true),
        1);
    // The decimal comma belongs to the file only. The value is given back with a point, so readers
    // need not know how it was imported.
    EXPECT_EQ(Info(QStringLiteral("SEMI")).Value(QStringLiteral("MolMass")), QStringLiteral("123.25"));

    // A faulty line rejects the whole file and says where.
    const struct {
        QStringList lines;
        // Only a part of the message, enough to tell which check refused the file.
        const char *needle;
    } faults[] = {
        {{QStringLiteral("SubstanceCode,MolMass"), QStringLiteral("OK1,100"), QStringLiteral("BAD,abc")},
         "line 3: \"abc\" in column MolMass is not a number"},
        {{QStringLiteral("SubstanceCode,MolMass"), QStringLiteral("OK1,100"), QStringLiteral("BAD,-5")},
         "line 3: MolMass must be above 0"},
        {{QStringLiteral("SubstanceCode,Colour"), QStringLiteral("OK1,red")},
         "line 1: unknown column \"Colour\""},
        {{QStringLiteral("SubstanceCode,MolMass"), QStringLiteral("WAY_TOO_LONG_CODE_X,100")},
         "longer than 15"},
        {{QStringLiteral("SubstanceCode,OptCntLiqTraRef"), QStringLiteral("OK1,perhaps")},
         "not a Boolean text"},
        {{QStringLiteral("SubstanceCode,MolMass"), QStringLiteral("OK1,100,7")}, "3 fields"},
    };
    for (const auto &fault : faults) {
        try {
            ImportSubstanceLines(fault.lines);
            ADD_FAILURE() << "accepted: " << fault.needle;
        } catch (const EKEMOException &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(fault.needle))) << error.what();
        }
        // OK1 precedes the fault in several of these files and is valid by itself. Finding no GUID
        // for it shows that the lines before a fault are not kept either.
        EXPECT_EQ(Kemo().GetGUIDBySubstanceCode(QStringLiteral("OK1")), QString())
            << "nothing of the file stored";
    }

    try {
        // TV1 was imported above, so the unknown metabolite code is the only thing that can be
        // refused. The message must name it.
        ImportRelationLines({QStringLiteral("TV1,NOSUCH,1,0.5")});
        ADD_FAILURE() << "relation to an unknown code accepted";
    } catch (const EKEMOException &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"NOSUCH\""))) << error.what();
    }
}

TEST_F(KemoImportTest, RelationsCountAddedAndUpdated)
{
    CreateKEMO();
    // Both substances must exist first, as a relation naming an unknown code is refused.
    ImportSubstanceLines(CompleteSubstanceLines({QStringLiteral("P"), QStringLiteral("M")}));
    // A line reads parent, metabolite, compartment, formed fraction, and the second argument is
    // ensure. A new relation counts as 1 even without ensure, an existing one as 0 without it and
    // as 1 with it.
    EXPECT_EQ(ImportRelationLines({QStringLiteral("P,M,1,0.5")}, false), 1);
    EXPECT_EQ(ImportRelationLines({QStringLiteral("P,M,1,0.7")}, false), 0);
    EXPECT_EQ(ImportRelationLines({QStringLiteral("P,M,1,0.7")}, true), 1);
    TKEMOAttributeList info;
    Kemo().GetMetaboliteInfoListByGUID(GuidOf(QStringLiteral("P")), GuidOf(QStringLiteral("M")), 1, true,
                                       info);
    // The first import stored 0.5, so 0.7 shows that the update counted as 1 has really been
    // written.
    EXPECT_EQ(info.Value(QStringLiteral("FRAPRTDAU")), QStringLiteral("0.7"));
}

TEST_F(KemoImportTest, ChecksumFollowsDataAndScheme)
{
    CreateKEMO();
    ImportSubstanceLines(
        CompleteSubstanceLines({QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("OTHER")}));
    ImportRelationLines({QStringLiteral("P,M,1,0.5")});
    // Not const, because the loop at the end moves it on after each change.
    QString before = Checksum(QStringLiteral("P"));
    EXPECT_EQ(Checksum(QStringLiteral("P")), before) << "stable between reads";
    ImportSubstanceLines(CompleteSubstanceLines({QStringLiteral("P")}));
    EXPECT_EQ(Checksum(QStringLiteral("P")), before) << "the same data imported again";
    // OTHER has no relation with P yet, so its data must not touch P's checksum. The last change
    // below brings it into the scheme.
    ImportSubstanceLines({QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("OTHER,5")});
    EXPECT_EQ(Checksum(QStringLiteral("P")), before) << "a substance outside the scheme";

    const struct {
        const char *change;
        // The changes run in the order of the table and build on each other, so each must alter
        // the state its predecessors left. For example, the fraction goes from 0.5 to 0.6 before
        // the relation to OTHER is added.
        std::function<void()> apply;
    } changes[] = {
        {"own data",
         [&] {
             ImportSubstanceLines({QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("P,31")});
         }},
        {"own name",
         [&] {
             ImportSubstanceLines({QStringLiteral("SubstanceCode,Name"), QStringLiteral("P,Renamed")});
         }},
        {"metabolite data",
         [&] {
             ImportSubstanceLines({QStringLiteral("SubstanceCode,KomEql"), QStringLiteral("M,51")});
         }},
        {"formation fraction", [&] { ImportRelationLines({QStringLiteral("P,M,1,0.6")}); }},
        {"new relation", [&] { ImportRelationLines({QStringLiteral("P,OTHER,1,0.1")}); }},
    };
    for (const auto &change : changes) {
        change.apply();
        const QString after = Checksum(QStringLiteral("P"));
        EXPECT_NE(after, before) << change.change;
        // Each checksum is compared with the one just before it. Against the very first checksum,
        // a change without effect would go unnoticed, hidden by the earlier ones.
        before = after;
    }
}
