// The ensemble's way through the real main window, offscreen on a template copy: "Ensemble..." on
// the current run makes the ensemble's project and shows it, Calculate runs its members with the real
// kernel, and "Ensemble results..." (only on an ensemble's project) shows their statistics and charts.
// With TRAXO_ENSEMBLE_PICTURES naming a folder, both windows are saved there as pictures.

#include "MainWindowFixture.h"

#include "DataModule.h"
#include "EnsembleForm.h"
#include "EnsembleResultsForm.h"
#include "KemoFixture.h"
#include "ModalDriver.h"
#include "MultipleRunOptionsForm.h"
#include "RunFolders.h"
#include "WindowPictures.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QXYSeries>

namespace
{

// Looks the action up by its object name, so aName has to be the name of an action the window
// really has.
bool ActionEnabled(TfrmMain &aWindow, const char *aName)
{
    return aWindow.findChild<QAction *>(QLatin1String(aName))->isEnabled();
}

} // namespace

// The steps depend on each other: the project made by the first dialog is the one calculated, and
// its results are what the last window reports.
TEST_F(MainWindowTest, AnEnsembleIsMadeFromTheCurrentRunShownCalculatedAndReported)
{
    InsertShortRun(1, 1, FirstStandardSubstanceGUID());
    TfrmMain &window = StartWindow();
    // Ten years rather than one, so that the members leach and their results differ.
    QSqlQuery(window.DataModule()->GetFDConnection())
        .exec("UPDATE RUNS SET TIMEND = '1910-12-31' WHERE RUNID = 1");
    // Calculate starts this staged program for the members, so the path has to be set before the
    // command is triggered.
    window.SetKernelExePath(QDir(StagedProgramFolder()).filePath(QStringLiteral("vadosmodel")));
    EXPECT_TRUE(ActionEnabled(window, "mnuRunsEnsemble"));
    EXPECT_FALSE(ActionEnabled(window, "mnuRunsEnsembleResults")) << "project 1 is no ensemble";
    // Read before anything is created: the new project is expected to take the highest number plus
    // one, so with project 1 alone it would be 2.
    const int newProject = Value("SELECT MAX(PROJECTID) FROM PROJECTS").toInt() + 1;

    QString refused;
    // The handler is set up before the command is triggered, because trigger() returns only once
    // the dialog has closed. The locals it captures by reference are still alive then.
    WhenModal<TfrmEnsemble>([&](TfrmEnsemble *aForm) {
        aForm->spnMembers->setValue(6);
        aForm->edtSeed->setText(QStringLiteral("5"));
        aForm->edtName->setText(QStringLiteral("Uncertain DT50"));
        // This text ends in a stray closing bracket. The first Create has to refuse it and leave
        // the dialog open, so that its status can be read and the entry corrected.
        aForm->grdAttributes->item(0, 3)->setText(QStringLiteral("median=30,gsd=1)"));
        QTest::mouseClick(aForm->btnCreate, Qt::LeftButton);
        refused = aForm->lblStatus->text();
        aForm->grdAttributes->item(0, 3)->setText(QStringLiteral("median=30,gsd=1.6"));
        aForm->grdAttributes->item(0, 5)->setText(QStringLiteral("200"));
        // Another attribute is one the kernel reads for the run's pH-dependent substance; removed again.
        QTest::mouseClick(aForm->btnAddAttribute, Qt::LeftButton);
        ASSERT_EQ(aForm->grdAttributes->rowCount(), 2);
        EXPECT_EQ(qobject_cast<QComboBox *>(aForm->grdAttributes->cellWidget(1, 1))->currentText(),
                  "KomEqlAcid");
        // The added row 1 is made current first, so that Remove takes that row and not row 0 with
        // the corrected entry.
        aForm->grdAttributes->setCurrentCell(1, 3);
        QTest::mouseClick(aForm->btnRemoveAttribute, Qt::LeftButton);
        ASSERT_EQ(aForm->grdAttributes->rowCount(), 1);
        SavePictureIfAsked("TRAXO_ENSEMBLE_PICTURES", aForm, "ensemble-dialog.png");
        EXPECT_FALSE(aForm->chtDensity->chart()->series().isEmpty()) << "the density preview of the row";
        // Nothing else in the handler closes the dialog, so this second Create has to succeed for
        // trigger() to return.
        QTest::mouseClick(aForm->btnCreate, Qt::LeftButton);
    });
    window.findChild<QAction *>(QStringLiteral("mnuRunsEnsemble"))->trigger();

    EXPECT_TRUE(refused.contains("Nothing was written.")) << refused.toStdString();
    // Exactly one row shows both that the second Create wrote the ensemble and that the refused
    // one left nothing behind.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ENSEMBLES").toInt(), 1);
    EXPECT_EQ(Value("SELECT PROJECTID FROM ENSEMBLES").toInt(), newProject);
    EXPECT_EQ(Value("SELECT PROJECTID FROM PROJECTLAST").toInt(), newProject);
    EXPECT_EQ(WindowValue(window, "SELECT DESCRIPTION FROM PROJECTS WHERE PROJECTID = "
                                  "(SELECT PROJECTID FROM ENSEMBLES)")
                  .toString(),
              QStringLiteral("Uncertain DT50"));
    EXPECT_TRUE(window.windowTitle().contains("Uncertain DT50")) << window.windowTitle().toStdString();
    // The same command was disabled on project 1, so this shows that the window now stands on the
    // ensemble's project.
    EXPECT_TRUE(ActionEnabled(window, "mnuRunsEnsembleResults"));

    // Calculating several runs first asks for the options, so their dialog needs an answer
    // prepared before the command is triggered.
    WhenModal<TfrmMultipleRunOptions>([](TfrmMultipleRunOptions *aForm) {
        aForm->cbxCoresToUse->setCurrentText(QStringLiteral("2"));
        aForm->accept();
    });
    window.findChild<QAction *>(QStringLiteral("mnuRunsCalculate"))->trigger();
    // Six is the number of members entered in the dialog. The count is read straight after
    // trigger(), so the runs must have finished by then.
    EXPECT_EQ(Value(QStringLiteral(
                        "SELECT COUNT(*) FROM RUNS WHERE PROJECTID = %1 AND RESULTSSUMMARY = 'Available'")
                        .arg(newProject))
                  .toInt(),
              6);

    // These start values make the checks below fail if the results window never opens.
    QString caption;
    int results = 0;
    bool charted = false;
    qsizetype plotted = 0;
    WhenModal<TfrmEnsembleResults>([&](TfrmEnsembleResults *aForm) {
        caption = aForm->lblCaption->text();
        results = aForm->cbxResult->count();
        charted = !aForm->chtCumulative->chart()->series().isEmpty() &&
                  !aForm->chtSensitivity->chart()->series().isEmpty();
        // first() needs a series to return, so the points are counted only when both charts have
        // one; otherwise plotted stays 0.
        if (charted)
            plotted = static_cast<QXYSeries *>(aForm->chtCumulative->chart()->series().first())->count();
        SavePictureIfAsked("TRAXO_ENSEMBLE_PICTURES", aForm, "ensemble-results.png");
        // Closes the modal window, which lets the trigger() below return.
        aForm->reject();
    });
    window.findChild<QAction *>(QStringLiteral("mnuRunsEnsembleResults"))->trigger();
    EXPECT_TRUE(caption.endsWith("6 members, 6 calculated")) << caption.toStdString();
    EXPECT_GE(results, 1);
    EXPECT_TRUE(charted);
    EXPECT_EQ(plotted, 6) << "one point per member on the cumulative chart";
}
