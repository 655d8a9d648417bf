// The options of a Calculate with more than one run, with and without a Slurm cluster at hand.

#include "MultipleRunOptionsForm.h"
#include "ModalDriver.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// A folder for PATH holding only an executable "sbatch" when aWithSbatch.
QByteArray PathFolder(const TTempDir &aDir, bool aWithSbatch)
{
    // The script just has to be found as an executable, which takes the owner's execute
    // permission. Its folder is the whole PATH, so an sbatch installed on the machine cannot
    // affect the result.
    if (aWithSbatch) {
        const QString sbatch = aDir.WriteFile(QStringLiteral("sbatch"), "#!/bin/sh\nexit 1\n");
        QFile::setPermissions(sbatch, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    return QFile::encodeName(aDir.Path());
}

} // namespace

TEST(MultipleRunOptionsForm, OffersTheClusterOnlyWhenSbatchIsOnThePath)
{
    const QStringList cores{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    {
        // PATH is set before the form is built, because the form decides then whether to create
        // the check box. The block ends this first setting before the second one is made.
        TTempDir dir;
        TScopedEnv path("PATH", PathFolder(dir, false));
        TfrmMultipleRunOptions form(QStringLiteral("TRAXOVADOS"), cores);
        EXPECT_EQ(form.findChild<QCheckBox *>(QStringLiteral("cbxRunOnSlurm")), nullptr);
        EXPECT_EQ(form.cbxRunOnSlurm, nullptr);
        EXPECT_FALSE(form.Options().OnSlurm);
        // With nothing chosen, the last entry of the list, 3, is the number of cores.
        EXPECT_EQ(form.Options().CoresToUse, 3);
    }
    TTempDir dir;
    TScopedEnv path("PATH", PathFolder(dir, true));
    TfrmMultipleRunOptions form(QStringLiteral("TRAXOVADOS"), cores);
    form.show();
    auto *slurm = form.findChild<QCheckBox *>(QStringLiteral("cbxRunOnSlurm"));
    ASSERT_NE(slurm, nullptr);
    EXPECT_EQ(slurm->text(), QStringLiteral("Run on the Slurm cluster"));
    // A child widget counts as visible only once its window is shown, hence the show() above.
    EXPECT_TRUE(slurm->isVisible());
    EXPECT_FALSE(slurm->isChecked());
    EXPECT_FALSE(form.Options().OnSlurm);

    // On the cluster this machine's cores do not count.
    slurm->click();
    EXPECT_TRUE(form.Options().OnSlurm);
    EXPECT_FALSE(form.cbxCoresToUse->isEnabled());
    slurm->click();
    EXPECT_FALSE(form.Options().OnSlurm);
    EXPECT_TRUE(form.cbxCoresToUse->isEnabled());
}

TEST(MultipleRunOptionsForm, AskReturnsTheClusterChoiceOnOKAndNothingOnCancel)
{
    TTempDir dir;
    TScopedEnv path("PATH", PathFolder(dir, true));
    const QStringList cores{QStringLiteral("1")};
    // Both passes make the same choices in the form and differ only in the button pressed.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Queued before Ask, which blocks in the form's event loop until a button closes it.
        WhenModal<TfrmMultipleRunOptions>([ok](TfrmMultipleRunOptions *aForm) {
            aForm->cbxRunOnSlurm->setChecked(true);
            aForm->cbxStopOnError->setChecked(false);
            const auto role = ok ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole;
            // The button is found by its role, so the test does not depend on its caption.
            for (QPushButton *button : aForm->findChildren<QPushButton *>())
                if (aForm->findChild<QDialogButtonBox *>()->buttonRole(button) == role)
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        TCalculateOptions options;
        EXPECT_EQ(TfrmMultipleRunOptions::Ask(QStringLiteral("TRAXOVADOS"), cores, options), ok);
        // OK hands over the choices: OnSlurm true and StopOnError false. Cancel leaves the fresh
        // options as they were, with OnSlurm false and StopOnError true.
        EXPECT_EQ(options.OnSlurm, ok);
        EXPECT_EQ(options.StopOnError, !ok);
    }
}
