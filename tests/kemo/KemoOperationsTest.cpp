// Every operation of the binding against the real library.
#include "KEMOConstants.h"
#include "KemoFixture.h"

#include <cmath>

namespace
{

// Calls the binding's operations on a small scheme of three substances and checks answers, refused
// input and errors from the library. SetUp stores the substances first and their relations second,
// since a relation needs both codes to exist. The tests then translate codes into GUIDs with
// GuidOf and pass those to the singleton. Two kinds of failure are kept apart: the binding's own
// input checks, whose whole message is compared, and errors raised by the library, which arrive as
// EKEMOException. Output lists are often reused between calls to show what a call does with old
// contents.
class KemoOperationsTest : public KemoFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before CreateKEMO and the import helpers are used.
        KemoFixture::SetUp();
        CreateKEMO();
        // A failed ASSERT in SetUp keeps googletest from running the test body, so no test works
        // on a half-filled scheme.
        ASSERT_EQ(
            ImportSubstanceLines(CompleteSubstanceLines(
                {QStringLiteral("PARENT"), QStringLiteral("DAUGHTER"), QStringLiteral("GRANDDAUGHTER")})),
            3);
        // Compartment 1 holds the chain PARENT, DAUGHTER, GRANDDAUGHTER, while in compartment 2
        // PARENT forms GRANDDAUGHTER directly. The same parent therefore has a different scheme
        // per compartment, which shows whether a call respects that argument.
        ASSERT_EQ(ImportRelationLines({QStringLiteral("PARENT,DAUGHTER,1,0.5"),
                                       QStringLiteral("DAUGHTER,GRANDDAUGHTER,1,0.25"),
                                       QStringLiteral("PARENT,GRANDDAUGHTER,2,0.1")}),
                  3);
    }
    TKEMOInterface &Kemo() { return TKEMOInterface::GetSingleton(); }
};

} // namespace

TEST_F(KemoOperationsTest, SimpleOperationsAnswer)
{
    TKEMOInterface &kemo = Kemo();
    EXPECT_TRUE(kemo.SetModelVersions(KEMOConstants::ModelVersions));
    // The model name and the number after the shell must both match: another model is refused
    // here, and number 4 instead of 5 below. Both give false, not an exception.
    EXPECT_FALSE(kemo.SetModelVersions(QStringLiteral("MODEL=OTHER/SHELL=TRAXOVADOS;5")));
    EXPECT_FALSE(kemo.SetModelVersions(QStringLiteral("MODEL=VADOS/SHELL=TRAXOVADOS;4")));
    // A compartment is given as number=name; text without that form raises an error, as a later
    // test shows with "soil".
    EXPECT_TRUE(kemo.SetCompartments(QStringLiteral("1=Soil")));
    EXPECT_EQ(kemo.IncompleteAttributeName(), QStringLiteral("Incomplete"));
    EXPECT_EQ(kemo.IncompleteMetabsAttributeName(), QStringLiteral("IncompleteMetabolites"));
    EXPECT_EQ(kemo.ChecksumName(), QStringLiteral("Checksum"));
    EXPECT_EQ(kemo.BooleanTrue(), QStringLiteral("Yes"));
    EXPECT_EQ(kemo.BooleanFalse(), QStringLiteral("No"));
    EXPECT_EQ(kemo.BooleanToStr(true), kemo.BooleanTrue());
    EXPECT_EQ(kemo.BooleanToStr(false), kemo.BooleanFalse());
    EXPECT_TRUE(kemo.StrToBoolean(QStringLiteral("Yes")));
    // Lower case on purpose: the Boolean texts are read without regard to case, although
    // BooleanFalse writes "No".
    EXPECT_FALSE(kemo.StrToBoolean(QStringLiteral("no")));

    const QString parent = GuidOf(QStringLiteral("PARENT"));
    EXPECT_EQ(kemo.GetSubstanceCodeByGUID(parent), QStringLiteral("PARENT"));
    EXPECT_EQ(kemo.GetGUIDBySubstanceCode(QStringLiteral("parent")), parent) << "codes compare without case";
    // Looking up an unknown code is an ordinary question with an empty answer, so callers must
    // test the result before using it as a GUID; an empty GUID is refused.
    EXPECT_EQ(kemo.GetGUIDBySubstanceCode(QStringLiteral("NOSUCH")), QString());
    EXPECT_EQ(kemo.GetSubstanceCodeByGUID(QStringLiteral("{00000000-0000-0000-0000-000000000000}")),
              QString())
        << "an unknown GUID is no error";
    EXPECT_EQ(kemo.EnsureUniqueSubstCode(QStringLiteral("FRESH")), QStringLiteral("FRESH"));
    // A free code comes back as it is, a taken one gets a number appended.
    EXPECT_EQ(kemo.EnsureUniqueSubstCode(QStringLiteral("PARENT")), QStringLiteral("PARENT_1"));
    // True means there was nothing to report, as PARENT has all its data; an incomplete substance
    // gives false.
    EXPECT_TRUE(kemo.ShowSubstanceErrorMessages(parent));
    EXPECT_EQ(kemo.GetSubstanceChecksumByGUID(parent).size(), 32);
}

TEST_F(KemoOperationsTest, ListOperations)
{
    TKEMOInterface &kemo = Kemo();
    const QString parent = GuidOf(QStringLiteral("PARENT"));
    const QString daughter = GuidOf(QStringLiteral("DAUGHTER"));
    const QString grand = GuidOf(QStringLiteral("GRANDDAUGHTER"));

    TKEMOStringList substances;
    kemo.GetSubstancesGUIDList(true, false, substances);
    ASSERT_EQ(substances.Count(), 3);
    // DAUGHTER, GRANDDAUGHTER, PARENT is the order of the codes, not that of the import, where
    // PARENT came first. Index 2 below is therefore PARENT.
    EXPECT_EQ(substances.Texts(), (QStringList{daughter, grand, parent})) << "ordered by code";
    // The next checks dereference this pointer, so the test must stop here if it is null.
    ASSERT_NE(substances.Objects(2), nullptr);
    EXPECT_EQ(substances.Objects(2)->Value(QStringLiteral("Name")), QStringLiteral("Name of PARENT"))
        << "a value with blanks survives the list text";
    EXPECT_EQ(substances.Objects(2)->Value(QStringLiteral("Locked")), QStringLiteral("No"));
    kemo.GetSubstancesGUIDList(false, false, substances);
    // The same list object is filled again without attributes. The null shows that the attribute
    // lists of the previous call are gone.
    EXPECT_EQ(substances.Objects(0), nullptr);

    TKEMOAttributeList info;
    kemo.GetSubstanceInfoListByGUID(parent, true, info);
    EXPECT_EQ(info.Value(QStringLiteral("SubstanceGUID")), parent);
    EXPECT_EQ(info.Value(QStringLiteral("DT50Ref")), QStringLiteral("30"));
    // Values are compared as text, so the notation counts: 0.000043 is the same number but would
    // not match.
    EXPECT_EQ(info.Value(QStringLiteral("CofDifWatRef")), QStringLiteral("4.3e-05"));
    EXPECT_EQ(info.Value(QStringLiteral("OptCntLiqTraRef")), kemo.BooleanTrue());
    // The checksum inside the attribute list and the one from the separate call must agree, so
    // either can be stored and compared later.
    EXPECT_EQ(info.Value(QStringLiteral("Checksum")), kemo.GetSubstanceChecksumByGUID(parent));
    EXPECT_FALSE(info.HasName(QStringLiteral("Remarks"))) << "only the required attributes";

    TKEMOStringList metabolites;
    kemo.GetMetaboliteGUIDList(parent, 1, true, true, metabolites);
    // GRANDDAUGHTER is left out twice over: in compartment 1 it is formed by DAUGHTER, and its
    // direct relation with PARENT belongs to compartment 2.
    ASSERT_EQ(metabolites.Count(), 1) << "direct metabolites in compartment 1";
    EXPECT_EQ(metabolites.Strings(0), daughter);
    EXPECT_EQ(metabolites.Objects(0)->Value(QStringLiteral("FRAPRTDAU")), QStringLiteral("0.5"));

    kemo.GetMetaboliteInfoListByGUID(daughter, grand, 1, true, info);
    EXPECT_EQ(info.Value(QStringLiteral("SubstanceCode")), QStringLiteral("GRANDDAUGHTER"));
    EXPECT_EQ(info.Value(QStringLiteral("FRAPRTDAU")), QStringLiteral("0.25"));
    // The arguments are reversed, so no such relation exists. The list still held the previous
    // answer, and finding it empty shows that a successful call replaces the contents.
    kemo.GetMetaboliteInfoListByGUID(grand, parent, 1, true, info);
    EXPECT_TRUE(info.IsEmpty()) << "no formation, no items";

    QStringList scheme;
    kemo.GetMetabolitesList(parent, 1, scheme);
    EXPECT_EQ(scheme, (QStringList{daughter, grand})) << "the whole scheme, without the parent";
    kemo.GetMetabolitesList(parent, 2, scheme);
    // DAUGHTER is missing because its formation is defined for compartment 1 only.
    EXPECT_EQ(scheme, (QStringList{grand}));
}

TEST_F(KemoOperationsTest, InputChecksStopBeforeTheLibrary)
{
    TKEMOInterface &kemo = Kemo();
    TKEMOStringList list;
    TKEMOAttributeList info;
    QStringList guids;
    // A valid GUID for the other argument, so that a case fails on the empty one alone.
    const QString g = GuidOf(QStringLiteral("PARENT"));
    // FilePath only composes the path and creates nothing, which gives a name that is not empty
    // but has no file.
    const QString missingFile = FTemp.FilePath(QStringLiteral("none.csv"));
    const struct {
        std::function<void()> call;
        // The full text, as each message names the method that refused the call. A GUID of one
        // blank counts as empty too.
        QString message;
    } cases[] = {
        {[&] { kemo.GetSubstanceInfoListByGUID(QString(), true, info); },
         "TKEMOInterface.GetSubstanceInfoListByGUID : Error, empty substance guid"},
        {[&] { kemo.GetSubstanceChecksumByGUID(QStringLiteral(" ")); },
         "TKEMOInterface.GetSubstanceChecksumByGUID : Error, empty substance guid"},
        {[&] { kemo.GetMetaboliteGUIDList(QString(), 1, false, false, list); },
         "TKEMOInterface.GetMetaboliteGUIDList : Error, empty substance guid"},
        {[&] { kemo.GetMetaboliteInfoListByGUID(QString(), g, 1, true, info); },
         "TKEMOInterface.GetMetaboliteInfoListByGUID : Error, empty parent guid"},
        {[&] { kemo.GetMetaboliteInfoListByGUID(g, QString(), 1, true, info); },
         "TKEMOInterface.GetMetaboliteInfoListByGUID : Error, empty metabolite guid"},
        {[&] { kemo.GetMetabolitesList(QString(), 1, guids); },
         "TKEMOInterface.GetMetabolitesList : Error, empty parent guid"},
        {[&] { kemo.GetSubstanceCodeByGUID(QString()); },
         "TKEMOInterface.GetSubstanceCodeByGUID : Error, empty substance guid"},
        {[&] { kemo.GetGUIDBySubstanceCode(QString()); },
         "TKEMOInterface.GetGUIDBySubstanceCode : Error, empty substance code"},
        {[&] { kemo.EnsureUniqueSubstCode(QString()); },
         "TKEMOInterface.EnsureUniqueSubstCode : Error, empty substance code"},
        {[&] { kemo.ShowSubstanceErrorMessages(QString()); },
         "TKEMOInterface.ShowSubstanceErrorMessages : Error, empty substance guid"},
        {[&] { kemo.ImportSubstances(QString(), ",", ".", "\"", false, true); },
         "TKEMOInterface.ImportSubstances : Error, empty filepath"},
        {[&] { kemo.ImportSubstances(missingFile, ",", ".", "\"", false, true); },
         QStringLiteral("TKEMOInterface.ImportSubstances : File \"%1\" does not exist.").arg(missingFile)},
        {[&] { kemo.ImportMetabolites(QString(), ",", ".", "\"", true); },
         "TKEMOInterface.ImportMetabolites : Error, empty filepath"},
        {[&] { kemo.ImportMetabolites(missingFile, ",", ".", "\"", true); },
         QStringLiteral("TKEMOInterface.ImportMetabolites : File \"%1\" does not exist.").arg(missingFile)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorMessageOf(c.call), c.message);

    TKEMOInterface::DestroySingleton();
    EXPECT_EQ(ErrorMessageOf([&] { kemo.GetSubstanceCodeByGUID(g); }),
              QStringLiteral("TKEMOInterface.GetSubstanceCodeByGUID : Error, object not created, use "
                             "TKEMOInterface.CreateSingleton."));
}

TEST_F(KemoOperationsTest, ErrorTextAfterAReturnedCallBecomesAnException)
{
    TKEMOInterface &kemo = Kemo();
    TKEMOAttributeList info;
    const struct {
        std::function<void()> call;
        // A fragment is enough here; the class name in front is checked separately.
        const char *needle;
    } cases[] = {
        {[&] { kemo.StrToBoolean(QStringLiteral("maybe")); }, "\"maybe\" is not a Boolean text"},
        {[&] { kemo.GetSubstanceInfoListByGUID(QStringLiteral("{BAD}"), true, info); },
         "No substance has the GUID {BAD}"},
        {[&] { kemo.VanTHoffTempConversion(1, -300, 20, 50); }, "absolute zero"},
        {[&] { kemo.SetCompartments(QStringLiteral("soil")); }, "\"soil\" is no compartment"},
        {[&] { kemo.OpenUI(QString(), false); }, "needs a running window application"},
    };
    for (const auto &c : cases) {
        const QString message = ErrorMessageOf(c.call);
        // The prefix tells the library's errors from the binding's own input checks, whose
        // messages in the test above carry no class name.
        EXPECT_TRUE(message.startsWith(QStringLiteral("EKEMOException: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.needle))) << message.toStdString();
    }
    // The next call clears the library's error text.
    EXPECT_TRUE(kemo.StrToBoolean(QStringLiteral("true")));
}

TEST_F(KemoOperationsTest, ListOfAnErroneousCallIsLeftAsItWas)
{
    // One recognisable item, so that both clearing the list and adding to it would be noticed.
    TKEMOAttributeList info(QStringList{QStringLiteral("kept=1")});
    EXPECT_THROW(Kemo().GetSubstanceInfoListByGUID(QStringLiteral("{BAD}"), true, info), EKEMOException);
    // The binding has to look at the library's error before it touches the caller's list; filling
    // first would lose the old item.
    EXPECT_EQ(info.Items(), QStringList{QStringLiteral("kept=1")});
}

TEST_F(KemoOperationsTest, LongTextsGrowTheBuffer)
{
    // 400 GUIDs of 38 characters far exceed the first buffer of 3901.
    QStringList codes;
    for (int i = 0; i < 400; ++i)
        codes << QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
    ASSERT_EQ(ImportSubstanceLines(CompleteSubstanceLines(codes)), 400);
    TKEMOStringList substances;
    Kemo().GetSubstancesGUIDList(false, false, substances);
    // The 400 new substances and the three from SetUp.
    EXPECT_EQ(substances.Count(), 403);
    // DAUGHTER, GRANDDAUGHTER and PARENT sort before S and take 0 to 2, S0000 follows at 3 and
    // S0399 ends the list at 402. A text cut off at the end would lose this one first.
    EXPECT_EQ(substances.IndexOf(GuidOf(QStringLiteral("S0399"))), 402);

    // An attribute list longer than its first buffer of 1501, with a quoted long value.
    const QString remarks = QString(3000, QLatin1Char('r')) + QStringLiteral(" \"quoted\"; end");
    QString escaped = remarks;
    // This doubling is for the import file. The list text that comes back needs its own quoting,
    // so the value passes through two layers.
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    ImportSubstanceLines(
        {QStringLiteral("SubstanceCode,Remarks"), QStringLiteral("PARENT,\"%1\"").arg(escaped)});
    TKEMOAttributeList info;
    // Remarks is not a required attribute, hence false; with true it would not be in the list.
    Kemo().GetSubstanceInfoListByGUID(GuidOf(QStringLiteral("PARENT")), false, info);
    EXPECT_EQ(info.Value(QStringLiteral("Remarks")), remarks);
}

TEST_F(KemoOperationsTest, VanTHoffConversion)
{
    TKEMOInterface &kemo = Kemo();
    // The arguments are the value, its temperature, the wanted temperature and the enthalpy in
    // kJ/mol. With equal temperatures the exponent is 0 and the factor exactly 1.
    EXPECT_DOUBLE_EQ(kemo.VanTHoffTempConversion(12.5, 20, 20, 65.4), 12.5);
    // Without enthalpy the temperature has no influence, so 20 to 5 degrees leaves 12.5 as it is.
    EXPECT_DOUBLE_EQ(kemo.VanTHoffTempConversion(12.5, 20, 5, 0), 12.5);
    // Rate 1 at 20 C, 65.4 kJ/mol, at 10 C: exp(-65400/8.314462618 * (1/283.15 - 1/293.15)) = 0.387660...
    EXPECT_NEAR(kemo.VanTHoffTempConversion(1, 20, 10, 65.4), 0.387660, 1e-5);
    // The same step upwards is the inverse.
    EXPECT_NEAR(kemo.VanTHoffTempConversion(0.387660, 10, 20, 65.4), 1.0, 1e-5);
}
