/*
 * Loads the Slurm settings stored for the user, forcing them into usable ranges, and tests whether
 * sbatch can be found.
 */
#include "SlurmSettings.h"

#include <QSettings>
#include <QStandardPaths>

TSlurmSettings TSlurmSettings::FromUserSettings()
{
    const QSettings stored(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("TRAXOVADOS555"));
    TSlurmSettings settings;
    settings.Partition = stored.value(QStringLiteral("Slurm/Partition")).toString();
    // A negative value or text that is no number becomes 0, which leaves the limit to the
    // partition.
    settings.TimeLimitMinutes =
        std::max(0, stored.value(QStringLiteral("Slurm/TimeLimitMinutes"), 0).toInt());
    settings.MaxParallel = std::max(0, stored.value(QStringLiteral("Slurm/MaxParallel"), 0).toInt());
    settings.PollMilliseconds = std::max(
        100, stored.value(QStringLiteral("Slurm/PollMilliseconds"), settings.PollMilliseconds).toInt());
    return settings;
}

bool SlurmAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("sbatch")).isEmpty();
}
