/*
 * Puts a tmpfs of a chosen size on a folder, so that a test can run out of real disk space. The
 * constructor either mounts it or stores a reason to skip, and FMounted tells the destructor
 * whether there is a mount to undo. In between, FillLeaving uses FreeBytes to work out how much to
 * write, and Resize changes the limit of the live mount.
 */
#include "SizedTmpfs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{

QByteArray SizeOption(qint64 aBytes)
{
    return "size=" + QByteArray::number(aBytes);
}

} // namespace

TSizedTmpfs::TSizedTmpfs(const QString &aFolder, qint64 aBytes) : FPath(QDir(aFolder).absolutePath() + '/')
{
    if (::geteuid() != 0) {
        FSkipReason =
            QStringLiteral("mounting a size-limited tmpfs needs root; run the test as root (CI does)");
        return;
    }
    QDir().mkpath(FPath);
    const QByteArray target = QFile::encodeName(FPath);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, SizeOption(aBytes).constData()) != 0) {
        FSkipReason = QStringLiteral("mount -t tmpfs was refused (%1); the test needs a machine or container "
                                     "that allows mounts")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    FMounted = true;
}

TSizedTmpfs::~TSizedTmpfs()
{
    if (!FMounted)
        return;
    const QByteArray target = QFile::encodeName(FPath);
    // A child process still holding a file there must not keep the mount alive.
    if (::umount(target.constData()) != 0)
        ::umount2(target.constData(), MNT_DETACH);
}

qint64 TSizedTmpfs::FreeBytes() const
{
    struct statvfs status {
    };
    if (::statvfs(QFile::encodeName(FPath).constData(), &status) != 0)
        return -1;
    // Both factors are widened before the product, which counts in fragments: 256 available of
    // 4096 bytes give 1048576.
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
}

bool TSizedTmpfs::Resize(qint64 aBytes)
{
    return ::mount("tmpfs", QFile::encodeName(FPath).constData(), "tmpfs", MS_REMOUNT,
                   SizeOption(aBytes).constData()) == 0;
}

bool TSizedTmpfs::FillLeaving(qint64 aLeftBytes)
{
    QFile filler(FPath + QStringLiteral("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // With 1048576 bytes free and 100000 to leave, 948576 are written: 14 full blocks and a last
    // chunk of 31072. When no more than aLeftBytes is free, the loop writes nothing.
    const qint64 bytes = FreeBytes() - aLeftBytes;
    const QByteArray block(64 * 1024, 'f');
    for (qint64 written = 0; written < bytes;) {
        const qint64 chunk = qMin<qint64>(block.size(), bytes - written);
        if (filler.write(block.constData(), chunk) != chunk)
            return false;
        written += chunk;
    }
    return filler.flush();
}
