#pragma once
// Whether a path lies on a fixed local drive. The database session works on a
// local copy when it does not, so network shares, removable media and memory
// file systems count as "not fixed". Decided by the file system of the mount
// that holds the path. Messages start with the unit name "DriveUtils_2".

#include <QString>

enum class TDriveKind { dkFixed, dkRemovable, dkNetwork, dkRam, dkUnknown };

// The kind of drive for a mount of file-system type aFsType (as in
// /proc/mounts, e.g. "ext4", "nfs4", "fuse.sshfs") at mount point aMountPoint.
TDriveKind DriveKindOfMount(const QString &aFsType, const QString &aMountPoint);

// Raises "... cannot be determined." when the folder of the path is not on
// any mount, and "... Internal error finding drive type ..." for a file
// system of unknown kind.
bool IsFixedDrive(const QString &aPath);
