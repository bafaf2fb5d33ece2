// SPDX-License-Identifier: GPL-3.0-or-later
// The drive type on Windows: the system's own answer for the volume that holds the folder.
#include "ui/drive_type.h"

#include <QDir>

#include <windows.h>

#include <vector>

namespace drive {

bool isRemovableDevice(const QByteArray &) { return false; }

Type typeOfDirectory(const QString &path) {
  const std::wstring folder = QDir::toNativeSeparators(QDir(path).absolutePath()).toStdWString();
  // The root of the volume the folder lies on ("E:\\", or a folder a volume is mounted on).
  std::vector<wchar_t> root(folder.size() + 2);
  if (!GetVolumePathNameW(folder.c_str(), root.data(), DWORD(root.size()))) return Unknown;
  return typeOfWindowsDrive(GetDriveTypeW(root.data()));
}

}  // namespace drive
