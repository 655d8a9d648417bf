/*
 * Answers whether a path is on a fixed local drive in three steps: IsFixedDrive reduces the path
 * to an existing folder, finds the mount holding that folder, and lets DriveKindOfMount judge the
 * mount by file system and mount point. The folder must be canonical before the lookup, because
 * mount points are compared as plain text and a symbolic link would lead to the wrong mount. The
 * mount table is read anew on each call, so newly mounted drives count at once.
 */
#include "DriveUtils.h"

#include "Exceptions.h"
#include "SpecialStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace
{

const QString KUnit = QStringLiteral("DriveUtils_2");

struct TMount {
    QString MountPoint;
    QString FsType;
};

// /proc/mounts writes blanks and a few other characters as octal escapes.
QString Unescape(const QByteArray &aField)
{
    QByteArray result;
    for (qsizetype i = 0; i < aField.size(); ++i) {
        // An escape is a backslash and three octal digits, so all three must still lie inside the
        // field; \040 gives 32, a blank. Adding 3 and the loop's own step together pass the four
        // characters. Anything else is copied as it stands.
        if (aField[i] == '\\' && i + 3 < aField.size()) {
            bool ok = false;
            const int code = aField.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                result += static_cast<char>(code);
                i += 3;
                continue;
            }
        }
        result += aField[i];
    }
    // Decoding waits for the whole field, since one character may span several escaped bytes.
    return QFile::decodeName(result);
}

// The mount holding aFolder (an existing, canonical folder): the longest
// mount point that is a prefix of it, the later of equal ones.
bool FindMount(const QString &aFolder, TMount &aMount)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    qsizetype bestLength = -1;
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        // Blanks inside a field are escaped, so splitting is exact; the empty piece after the last
        // line end has too few fields and is skipped.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        const QString mountPoint = Unescape(fields[1]);
        // The added slash keeps /data from claiming /database; the root needs its own test because
        // "//" would match nothing.
        const bool contains = mountPoint == QStringLiteral("/") || aFolder == mountPoint ||
                              aFolder.startsWith(mountPoint + QLatin1Char('/'));
        // With / and /home mounted, /home/x matches both and length 5 beats 1. On equal length the
        // later line wins because it covers the earlier mount.
        if (contains && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            aMount = {mountPoint, QString::fromLatin1(fields[2])};
        }
    }
    return bestLength >= 0;
}

// The folder part of the expanded path, walked up to the nearest folder that
// exists, so a file still to be created is judged by where it would lie.
QString ExistingFolderOf(const QString &aPath)
{
    QString folder = QFileInfo(aPath).absoluteFilePath();
    // Without a final slash the last part counts as a file name and is dropped: /data/new/a.db
    // starts the walk at /data/new.
    if (!aPath.endsWith(QLatin1Char('/')))
        folder = QFileInfo(folder).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent, so this ends the walk; the caller treats the empty result as
        // undeterminable.
        if (parent == folder)
            return QString();
        folder = parent;
    }
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

TDriveKind DriveKindOfMount(const QString &aFsType, const QString &aMountPoint)
{
    static const QSet<QString> network{QStringLiteral("nfs"),
                                       QStringLiteral("nfs4"),
                                       QStringLiteral("cifs"),
                                       QStringLiteral("smb3"),
                                       QStringLiteral("smbfs"),
                                       QStringLiteral("ncpfs"),
                                       QStringLiteral("afs"),
                                       QStringLiteral("coda"),
                                       QStringLiteral("9p"),
                                       QStringLiteral("ceph"),
                                       QStringLiteral("glusterfs"),
                                       QStringLiteral("lustre"),
                                       QStringLiteral("davfs"),
                                       QStringLiteral("fuse.sshfs"),
                                       QStringLiteral("fuse.rclone"),
                                       QStringLiteral("fuse.s3fs"),
                                       QStringLiteral("fuse.davfs2"),
                                       QStringLiteral("fuse.gvfsd-fuse"),
                                       QStringLiteral("fuse.glusterfs"),
                                       QStringLiteral("fuse.cephfs")};
    static const QSet<QString> ram{QStringLiteral("tmpfs"), QStringLiteral("ramfs"),
                                   QStringLiteral("devtmpfs")};
    static const QSet<QString> removable{QStringLiteral("vfat"),  QStringLiteral("exfat"),
                                         QStringLiteral("msdos"), QStringLiteral("iso9660"),
                                         QStringLiteral("udf"),   QStringLiteral("squashfs")};
    static const QSet<QString> fixed{
        QStringLiteral("ext2"),     QStringLiteral("ext3"),   QStringLiteral("ext4"),
        QStringLiteral("xfs"),      QStringLiteral("btrfs"),  QStringLiteral("overlay"),
        QStringLiteral("zfs"),      QStringLiteral("f2fs"),   QStringLiteral("jfs"),
        QStringLiteral("reiserfs"), QStringLiteral("nilfs2"), QStringLiteral("bcachefs"),
        QStringLiteral("ntfs"),     QStringLiteral("ntfs3"),  QStringLiteral("fuseblk"),
        QStringLiteral("aufs")};

    // The order decides: a share or memory file system keeps its kind even when mounted under
    // /media/, while an ext4 stick there is caught as removable before the fixed list is asked.
    if (network.contains(aFsType))
        return TDriveKind::dkNetwork;
    if (ram.contains(aFsType))
        return TDriveKind::dkRam;
    // Desktops mount sticks and discs under these folders, whatever their file system.
    if (removable.contains(aFsType) || aMountPoint.startsWith(QStringLiteral("/media/")) ||
        aMountPoint.startsWith(QStringLiteral("/run/media/")))
        return TDriveKind::dkRemovable;
    if (fixed.contains(aFsType))
        return TDriveKind::dkFixed;
    // An unlisted type ends here, and IsFixedDrive raises an error rather than guess.
    return TDriveKind::dkUnknown;
}

bool IsFixedDrive(const QString &aPath)
{
    const QString routine = QStringLiteral("IsFixedDrive");
    if (IsBlankStr(aPath))
        throw ETraxoError(QStringLiteral("%1.%2 : Path cannot be empty").arg(KUnit, routine));
    const QString folder = ExistingFolderOf(aPath);
    TMount mount;
    if (folder.isEmpty() || !FindMount(folder, mount))
        throw ETraxoError(QStringLiteral("%1.%2 : The drive type of path \"%3\" cannot be determined.")
                              .arg(KUnit, routine, aPath));
    switch (DriveKindOfMount(mount.FsType, mount.MountPoint)) {
    case TDriveKind::dkFixed:
        return true;
    case TDriveKind::dkRemovable:
    case TDriveKind::dkNetwork:
    case TDriveKind::dkRam:
        return false;
    case TDriveKind::dkUnknown:
        break;
    }
    throw ETraxoError(QStringLiteral("%1.%2 : Internal error finding drive type of path \"%3\"")
                          .arg(KUnit, routine, aPath));
}
