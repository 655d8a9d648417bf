// Whether a path lies on a fixed local drive.
#include "DriveUtils.h"
#include "ExpectError.h"
#include "TempDir.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

TEST(DriveUtils, KindsOfFileSystems)
{
    // The type alone does not decide: ext4 is fixed on "/" but removable below /media, where
    // sticks are mounted. A type that is not recognised gives dkUnknown rather than a guess.
    const struct {
        const char *FsType;
        const char *MountPoint;
        TDriveKind Kind;
    } cases[] = {
        {"ext4", "/", TDriveKind::dkFixed},
        {"xfs", "/home", TDriveKind::dkFixed},
        {"btrfs", "/", TDriveKind::dkFixed},
        {"overlay", "/", TDriveKind::dkFixed},
        {"zfs", "/tank", TDriveKind::dkFixed},
        {"nfs4", "/net/projects", TDriveKind::dkNetwork},
        {"cifs", "/mnt/share", TDriveKind::dkNetwork},
        {"fuse.sshfs", "/home/u/remote", TDriveKind::dkNetwork},
        {"tmpfs", "/dev/shm", TDriveKind::dkRam},
        {"ramfs", "/mnt/ram", TDriveKind::dkRam},
        {"vfat", "/boot/efi", TDriveKind::dkRemovable},
        {"iso9660", "/cdrom", TDriveKind::dkRemovable},
        {"ext4", "/media/u/STICK", TDriveKind::dkRemovable},
        {"exfat", "/run/media/u/CARD", TDriveKind::dkRemovable},
        {"proc", "/proc", TDriveKind::dkUnknown},
        {"someotherfs", "/x", TDriveKind::dkUnknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DriveKindOfMount(QString::fromLatin1(c.FsType), QString::fromLatin1(c.MountPoint)), c.Kind)
            << c.FsType << " on " << c.MountPoint;
}

namespace
{

// The file-system name as the system's own tool reports it, an oracle apart
// from the mount table that IsFixedDrive reads.
QString FileSystemName(const QString &aPath)
{
    QProcess process;
    // With -f, stat describes the file system instead of the file, and %T prints its type as a
    // readable name.
    process.start(QStringLiteral("stat"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("%T"), aPath});
    // If stat cannot run, the name stays empty, matches no disk name and makes RealPaths skip its
    // last part.
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(DriveUtils, RealPaths)
{
    // Memory is local but not a fixed drive. The test does not create the file first.
    EXPECT_FALSE(IsFixedDrive(QStringLiteral("/dev/shm/project.fdb")));
    EXPECT_FALSE(IsFixedDrive(QStringLiteral("/dev/shm/")));
    EXPECT_TRUE(ThrowsWithMessage([] { IsFixedDrive(QStringLiteral(" ")); },
                                  QStringLiteral("DriveUtils_2.IsFixedDrive : Path cannot be empty")));
    // The proc file system is of unknown kind, and that raises an error instead of answering
    // false.
    EXPECT_TRUE(
        ThrowsWithMessage([] { IsFixedDrive(QStringLiteral("/proc/self/status")); },
                          QStringLiteral("DriveUtils_2.IsFixedDrive : Internal error finding drive type of "
                                         "path \"/proc/self/status\"")));

    // The build folder normally lies on the machine's own disk.
    const QString stage = qEnvironmentVariable("TRAXO_STAGE_DIR", QDir::currentPath());
    const QString fsName = FileSystemName(stage);
    // These are stat's own names, not those of the mount table: ext4 is reported as "ext2/ext3"
    // and overlay as "overlayfs".
    const QStringList diskNames{"ext2/ext3", "xfs", "btrfs", "overlayfs", "zfs"};
    if (!diskNames.contains(fsName))
        GTEST_SKIP() << "build folder on \"" << fsName.toStdString()
                     << "\": the fixed-disk case cannot be shown";
    EXPECT_TRUE(IsFixedDrive(stage + QStringLiteral("/project.fdb")));
    // Not even the parent folders are created, so the drive has to be found from the part of the
    // path that exists.
    EXPECT_TRUE(IsFixedDrive(stage + QStringLiteral("/not/yet/created/project.fdb")));
}
