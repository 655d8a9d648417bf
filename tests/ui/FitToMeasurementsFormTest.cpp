// "Fit to measurements..." offscreen on a two-year standard run with the real kernel: a faulty
// measurement file's faults listed by line with nothing run; a fit stopped by Stop during its first
// iterations shows the best point it kept with the reason, and makes a run carrying that value.

#include "FitToMeasurementsForm.h"
#include "StandardScenarioFixture.h"

#include "KEMOInterface.h"
#include "RunOverrides.h"
#include "WindowPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace
{

class FitToMeasurementsFormTest : public StandardScenarioTest
{
protected:
    void SetUp() override
    {
        StandardScenarioTest::SetUp();
        FRunID = NewMaizeRun("Cork", "EXEMPLOR");
        Exec(QStringLiteral("UPDATE RUNS SET TIMEND = '1902-12-31' WHERE RUNID = %1").arg(FRunID));
    }
    QString Measurements(const QStringList &aRows)
    {
        const QString path = FIO.FilePath("contents.csv");
        FIO.WriteFile(
            "contents.csv",
            (QStringList{"quantity,substance,start,end,depth,value,unit"} + aRows).join("\r\n").toUtf8());
        return path;
    }
    int FRunID = -1;
};

} // namespace

TEST_F(FitToMeasurementsFormTest, FaultsAreListedAndAStoppedFitKeepsItsBestPointForANewRun)
{
    TfrmFitToMeasurements form(*FDM, TKEMOInterface::GetSingleton(), FRunID, nullptr);
    form.SetKernelExePath(qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/vadosmodel");
    form.show();
    form.edtMeasurements->setText(Measurements({"content,EXEMPLOR,,03/06/1903,0-0.1,0.3,mg/kg"}));
    form.memVary->setPlainText("EXEMPLOR.DT50Ref=1..100@24");
    form.btnStart->click();
    ASSERT_EQ(form.lstFaults->count(), 1);
    EXPECT_TRUE(form.lstFaults->item(0)->text().startsWith("Line 2: "))
        << form.lstFaults->item(0)->text().toStdString();
    EXPECT_EQ(form.lblProgress->text(), "1 faults; nothing was run.");
    SavePictureIfAsked("TRAXO_SCREENSHOT_DIR", &form, "fit-faults.png");
    EXPECT_FALSE(form.btnMakeRun->isEnabled());

    form.edtMeasurements->setText(Measurements({"content,EXEMPLOR,,27/05/1901,0-0.1,0.3,mg/kg",
                                                "content,EXEMPLOR,,12/06/1901,0-0.1,0.15,mg/kg",
                                                "content,EXEMPLOR,,08/07/1901,0-0.1,0.05,mg/kg"}));
    // Stop is pressed as soon as the fit asks whether to go on, after its first iteration.
    QTimer::singleShot(0, form.btnStop, &QPushButton::click);
    form.btnStart->click();
    EXPECT_EQ(form.lstFaults->count(), 0);
    SavePictureIfAsked("TRAXO_SCREENSHOT_DIR", &form, "fit-stopped.png");
    const QString result = form.memResult->toPlainText();
    EXPECT_TRUE(result.contains("stopped by the user")) << result.toStdString();
    EXPECT_TRUE(result.contains("EXEMPLOR.DT50Ref")) << result.toStdString();
    EXPECT_GT(form.prgRuns->value(), 0);
    EXPECT_TRUE(form.lblProgress->text().contains("best objective so far"))
        << form.lblProgress->text().toStdString();
    EXPECT_TRUE(form.btnStart->isEnabled());
    EXPECT_FALSE(form.btnStop->isEnabled());

    ASSERT_TRUE(form.btnMakeRun->isEnabled());
    form.btnMakeRun->click();
    ASSERT_GT(form.MadeRunID(), FRunID);
    const TRunOverrideSet made = ReadRunOverrides(*FDM, form.MadeRunID());
    ASSERT_EQ(made.Substances.size(), 1);
    const double fitted = *made.SubstanceValue(GUID("EXEMPLOR"), "DT50Ref");
    EXPECT_TRUE(result.contains(QString::number(fitted, 'g', 6))) << fitted << "\n" << result.toStdString();
    EXPECT_EQ(form.lblProgress->text(),
              QStringLiteral("Made run %1 with the fitted values.").arg(form.MadeRunID()));
}
