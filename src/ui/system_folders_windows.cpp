// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/system_folders.h"

#include <QDir>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace systemfolders {

namespace {

QString known(const KNOWNFOLDERID &id) {
  wchar_t *path = nullptr;
  QString folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

QString machineConfiguration() {
  const QString data = known(FOLDERID_ProgramData);
  return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Velmo"));
}

QString usersOwn() { return known(FOLDERID_Documents); }

}  // namespace systemfolders
