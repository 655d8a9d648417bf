// The cluster's settings as the user keeps them (the test's settings live in its own folder).

#include "SlurmSettings.h"

#include <QSettings>
#include <gtest/gtest.h>

// Each phase reads the settings anew through FromUserSettings, first with the whole group removed,
// so that values stored earlier cannot pass for defaults.
TEST(SlurmSettingsTest, AreReadFromTheUsersSettingsWithDefaultsForWhatIsMissingOrNegative)
{
    QSettings stored(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("TRAXOVADOS555"));
    stored.remove(QStringLiteral("Slurm"));
    stored.sync();
    const TSlurmSettings defaults = TSlurmSettings::FromUserSettings();
    EXPECT_EQ(defaults.Partition, QString());
    EXPECT_EQ(defaults.TimeLimitMinutes, 0);
    EXPECT_EQ(defaults.MaxParallel, 0);
    EXPECT_EQ(defaults.PollMilliseconds, 1000);

    // Two valid values are mixed with two out of range: -3 is raised to 0, which stands for no
    // limit, and 5 milliseconds to the minimum of 1000 / 10 = 100.
    stored.setValue(QStringLiteral("Slurm/Partition"), QStringLiteral("short"));
    stored.setValue(QStringLiteral("Slurm/TimeLimitMinutes"), 120);
    stored.setValue(QStringLiteral("Slurm/MaxParallel"), -3);
    stored.setValue(QStringLiteral("Slurm/PollMilliseconds"), 5);
    stored.sync();
    const TSlurmSettings settings = TSlurmSettings::FromUserSettings();
    EXPECT_EQ(settings.Partition, QStringLiteral("short"));
    EXPECT_EQ(settings.TimeLimitMinutes, 120);
    EXPECT_EQ(settings.MaxParallel, 0) << "a negative limit means none";
    EXPECT_EQ(settings.PollMilliseconds, 100) << "the controller is not asked more than ten times a second";
    // Leaves the group empty again for whatever reads these settings next.
    stored.remove(QStringLiteral("Slurm"));
}
