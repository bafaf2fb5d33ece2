// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drive_type.h"

#include <initializer_list>

namespace drive {

namespace {

bool oneOf(const QByteArray &fs, std::initializer_list<const char *> names) {
  for (const char *n : names) {
    if (fs == n) return true;
  }
  return false;
}

}  // namespace

Type typeOf(const QByteArray &fileSystemType, bool removableDevice) {
  const QByteArray fs = fileSystemType.toLower();
  if (oneOf(fs, {"iso9660", "udf", "cd9660"})) return CdRom;
  if (oneOf(fs, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph",
                 "glusterfs", "fuse.glusterfs", "fuse.sshfs", "sshfs", "davfs",
                 "fuse.davfs2", "fuse.rclone", "coda"}))
    return Network;
  if (oneOf(fs, {"tmpfs", "ramfs"})) return RamDisk;
  // A container's layered root lives on the machine's own disk.
  if (fs == "overlay") return Fixed;
  if (oneOf(fs, {"ext2", "ext3", "ext4", "xfs", "btrfs", "vfat", "msdos", "fat", "exfat",
                 "ntfs", "ntfs3", "fuseblk", "f2fs", "jfs", "reiserfs", "hfs", "hfsplus",
                 "nilfs2", "bcachefs", "zfs", "apfs", "ufs"}))
    return removableDevice ? Removable : Fixed;
  return Unknown;
}

Type typeOfWindowsDrive(unsigned kind) {
  switch (kind) {
    case 2: return Removable;
    case 3: return Fixed;
    case 4: return Network;
    case 5: return CdRom;
    case 6: return RamDisk;
    default: return Unknown;
  }
}

}  // namespace drive
