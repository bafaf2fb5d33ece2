// SPDX-License-Identifier: GPL-3.0-or-later
// The drive type on Debian: the mounted file system and, for a disk, whether its device
// is removable.
#include "ui/drive_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace drive {

namespace {

QByteArray readSysFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().trimmed();
}

}  // namespace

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
