// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/system_folders.h"

namespace systemfolders {

QString machineConfiguration() { return QStringLiteral(VELMO_MACHINE_CONFIGURATION_DIR); }

QString usersOwn() { return qEnvironmentVariable("HOME"); }

QString installedDefault(const QString &name) { return QStringLiteral("/usr/share/velmo/") + name; }

QString commandToMakeReadable(const QString &file) { return QStringLiteral("sudo chmod 644 %1").arg(file); }

QString commandToRestoreDefault(const QString &installed, const QString &file) {
  return QStringLiteral("sudo install -m 644 %1 %2").arg(installed, file);
}

QString commandToEdit(const QString &file) { return QStringLiteral("sudo nastrojka edit %1").arg(file); }

QString usersLessonFolderInWords() { return QStringLiteral("~/Velmo"); }

QString machineConfigurationInWords() { return machineConfiguration(); }

QString dataFoldersInWords() { return QStringLiteral("~/.local/share, /usr/share"); }

}  // namespace systemfolders
