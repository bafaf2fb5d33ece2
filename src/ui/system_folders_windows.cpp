// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/system_folders.h"

#include <QCoreApplication>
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

// The installer lays the programs out as the Debian package does: bin\ and share\velmo\.
QString installedDefault(const QString &name) {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velmo/") + name);
}

// Each in a command prompt started "as administrator".
QString commandToMakeReadable(const QString &file) {
  // S-1-5-32-545 is the local Users group, whatever the system's language calls it.
  return QStringLiteral("icacls \"%1\" /grant *S-1-5-32-545:R").arg(QDir::toNativeSeparators(file));
}

QString commandToRestoreDefault(const QString &installed, const QString &file) {
  return QStringLiteral("copy /y \"%1\" \"%2\"").arg(QDir::toNativeSeparators(installed), QDir::toNativeSeparators(file));
}

QString commandToEdit(const QString &file) {
  return QStringLiteral("nastrojka.exe edit \"%1\", пусната като администратор").arg(QDir::toNativeSeparators(file));
}

QString usersLessonFolderInWords() { return QStringLiteral("Документи\\Velmo"); }

QString machineConfigurationInWords() { return QStringLiteral("%ProgramData%\\Velmo"); }

QString dataFoldersInWords() { return QStringLiteral("%LOCALAPPDATA%, %ProgramData%"); }

}  // namespace systemfolders
