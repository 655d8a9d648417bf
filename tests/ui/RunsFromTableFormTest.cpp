// The "Runs from a table..." dialog offscreen on a template copy: a faulty
// table's faults listed by line with nothing written and the dialog open, a
// good table's runs made into the project of the page, with their overrides.

#include "RunsFromTableForm.h"
#include "WizardFixture.h"

#include "KEMOInterface.h"
#include "RunOverrideScope.h"
#include "WindowPictures.h"
#include "WizardProjectPage.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace
{

class RunsFromTableFormTest : public WizardTest
{
protected:
    // Writes the text to table.csv and returns its path. WriteOnly truncates, so a second call
    // replaces the first table, and the file object's destructor flushes and closes it before the
    // caller can use the path.
    QString Table(const QByteArray &aText)
    {
        const QString path = FIO.FilePath("table.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aText);
        return path;
    }
};

} // namespace

TEST_F(RunsFromTableFormTest, FaultsAreListedByLineAndAGoodTableMakesItsRuns)
{
    TfrmRunsFromTable form(*FDM, TKEMOInterface::GetSingleton(), nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const int projects = Count("PROJECTS");
    // Read before anything is generated, since the closing message is expected to carry the
    // highest existing project number plus one.
    const int newProject = Scalar("SELECT MAX(PROJECTID) FROM PROJECTS").toInt() + 1;

    form.edtTableFile->setText(Table("LOCATION;CROP;SUBSTANCE;APPLICATIONSCHEME;DT50Ref\n"
                                     "Cork;Maize;GOOD;SOIL_EMG-1;x\n"
                                     "Atlantis;Maize;GOOD;SOIL_EMG-1;20\n"));
    QTest::mouseClick(form.btnGenerate, Qt::LeftButton);
    // Must stop the test on a mismatch, because the next checks dereference items 0 and 1.
    ASSERT_EQ(form.lstFaults->count(), 2);
    EXPECT_TRUE(form.lstFaults->item(0)->text().startsWith("Line 2: DT50Ref: \"x\" is no number"));
    EXPECT_EQ(form.lstFaults->item(1)->text(), "Line 3: There is no location \"Atlantis\"");
    EXPECT_EQ(form.lblStatus->text(), "2 faults; nothing was written.");
    SavePictureIfAsked("TRAXO_SCREENSHOT_DIR", &form, "runs-from-a-table-faults.png");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Count("PROJECTS"), projects);

    // Commas separate the fields this time, semicolons before. The same dialog is reused, so the
    // empty fault list below also shows that the earlier faults were cleared.
    form.edtTableFile->setText(Table("LOCATION,CROP,SUBSTANCE,APPLICATIONSCHEME,NAME,DT50Ref\n"
                                     "Cork,Maize,GOOD,SOIL_EMG-1,Mine,33\n"));
    form.pgProject->edtProjectName->setText("From the table");
    QTest::mouseClick(form.btnGenerate, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GeneratedCount(), 1);
    EXPECT_EQ(form.lstFaults->count(), 0);
    EXPECT_EQ(FUI.MessageTexts().last(), QStringLiteral("Generated 1 runs in project %1").arg(newProject));
    const int runID =
        Scalar(QStringLiteral("SELECT RUNID FROM RUNS R JOIN PROJECTS P ON P.PROJECTID = R.PROJECTID "
                              "WHERE P.DESCRIPTION = 'From the table' AND R.NAME = 'Mine'"))
            .toInt();
    // toInt gives 0 for a result that is no number, so a missing run ends the test here.
    ASSERT_GT(runID, 0);
    // The 33 from the DT50Ref column comes back as an override of GOOD, with its unit.
    EXPECT_EQ(RunOverrideTexts(*FDM, runID), QStringList{"GOOD.DT50Ref = 33 d"});
}
