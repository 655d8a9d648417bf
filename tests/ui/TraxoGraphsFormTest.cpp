// "Predefined Graphs" on a template copy with the real substance library, driven offscreen: the
// substances offered, the single choice, the Graph button's state and what "Graph..." leaves in the
// run folder. The graph program's folder is the test's own, holding only the colour settings, so no
// graph window is started.

#include "TraxoGraphsForm.h"
#include "InputFileFixture.h"
#include "KEMOInterface.h"
#include "RunFolders.h"
#include "ScriptedUserInteraction.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

class TraxoGraphsFormTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        InputFileTest::SetUp();
        CreateLibrary({"PAR", "MET"}, {}, {"PAR,MET"});
        UseSubstance(501, "PAR");
        FXYVados = FIO.MakeDir("XYVados");
        FIO.WriteFile("XYVados/XYCOLOR.SET", "series 1 #000000 solid 1\n");
    }
    QString FXYVados;
};

TEST_F(TraxoGraphsFormTest, OffersTheSubstancesAndWritesTheChosenJob)
{
    TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), 501);
    TfrmTraxoGraphs form(jobs, FXYVados);
    form.show();
    EXPECT_TRUE(form.IsGroundWaterRun());
    EXPECT_TRUE(form.windowTitle().endsWith(" - Predefined Graphs"));

    auto *list = form.findChild<QListWidget *>("clbSubstances");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "PAR");
    EXPECT_EQ(list->item(1)->text(), "MET");
    EXPECT_EQ(form.CheckedSubstance(), "PAR");
    // Checking another entry unchecks the first; unchecking the only checked one is refused.
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    auto *graph = form.findChild<QPushButton *>("btnGraph");
    EXPECT_FALSE(graph->isEnabled());
    auto *summary = form.findChild<QRadioButton *>("rbGraph3");
    EXPECT_EQ(summary->text(), "Summary graph for target layer");
    summary->setChecked(true);
    EXPECT_TRUE(graph->isEnabled());

    const QString runDir = RunDirPath(FDM->getdbDirFileNameExt(), 501);
    EXPECT_EQ(form.Graph(), runDir + "traxo_groundwater.job");
    const QByteArray job = ReadFileBytes(runDir + "traxo_groundwater.job");
    EXPECT_TRUE(job.contains("title_1 Groundwater run, substance: MET\r\n")) << job.toStdString();
    EXPECT_TRUE(job.contains("leaching 501.sum MET concentration\r\n"));
    EXPECT_EQ(ReadFileBytes(runDir + "XYCOLOR.SET"), "series 1 #000000 solid 1\n");
}

TEST_F(TraxoGraphsFormTest, AJobThatCannotBeWrittenIsShownAsAnError)
{
    TScriptedUserInteraction user;
    TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), 501);
    ASSERT_TRUE(QDir().mkpath(RunDirPath(FDM->getdbDirFileNameExt(), 501) + "traxo_massbal.job"));
    TfrmTraxoGraphs form(jobs, FXYVados);
    form.show();
    form.findChild<QRadioButton *>("rbGraph1")->setChecked(true);
    EXPECT_EQ(form.Graph(), QString());
    ASSERT_EQ(user.Messages().size(), 1);
    EXPECT_EQ(user.Messages()[0].Kind, TMessageKind::mkError);
    EXPECT_TRUE(user.Messages()[0].Text.contains("traxo_massbal.job"))
        << user.Messages()[0].Text.toStdString();
}
