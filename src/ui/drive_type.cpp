// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drive_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace drive {

namespace {

bool oneOf(const QByteArray &fs, std::initializer_list<const char *> names) {
  for (const char *n : names) {
    if (fs == n) return true;
  }
  return false;
}

QByteArray readSysFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().trimmed();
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

bool isRemovableDevice(const QByteArray &device) {
  if (!device.startsWith("/dev/")) return false;
  const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath()
                           .section(QLatin1Char('/'), -1);
  if (name.isEmpty()) return false;
  // /sys/class/block/<name> links into the device tree; a partition's parent is the disk.
  const QString link = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
  if (link.isEmpty()) return false;
  if (link.contains(QStringLiteral("/usb"))) return true;
  QString dir = link;
  for (int up = 0; up < 2 && !dir.isEmpty(); ++up) {
    if (readSysFile(dir + QStringLiteral("/removable")) == "1") return true;
    dir = QFileInfo(dir).path();
  }
  return false;
}

Type typeOfDirectory(const QString &path) {
  const QStorageInfo storage(QDir(path).absolutePath());
  if (!storage.isValid()) return Unknown;
  const QByteArray fs = storage.fileSystemType();
  return typeOf(fs, isRemovableDevice(storage.device()));
}

}  // namespace drive
