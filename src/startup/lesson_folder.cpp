// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/lesson_folder.h"

#include "startup/machine_settings.h"

#include "ui/system_folders.h"
#include "ui/text_file.h"
#include "ui/user_account.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lessonfolder {

namespace {

// Anything at all under that name, a dangling link included.
bool taken(const QFileInfo &info) { return info.exists() || info.isSymLink(); }

// Why the user running the lesson may not use `info`, a folder of someone else's; empty
// when it is the user's own. Also root keeps out: a lesson folder root made in a user's
// home would be root's, and the user could not use it afterwards.
QString ownedByAnother(const QFileInfo &info, const QString &what) {
  const QString owner = useraccount::ownerIfNotCurrent(info);
  if (owner.isEmpty()) return {};
  return QStringLiteral("%1 „%2“ е на потребителя „%3“, а урокът е пуснат от „%4“.")
      .arg(what, info.absoluteFilePath(), owner, useraccount::current());
}

}  // namespace

QString pathIn(const QString &home) { return QDir(home).filePath(QStringLiteral("Velmo")); }

// The lesson folder is the learner's alone: other accounts on the computer cannot read
// the answers in it.
constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kEveryone = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::WriteOther | QFile::ExeOther;

QString installedConfiguration(const QString &programFolder, const QString &identity) {
  return QDir::cleanPath(programFolder + QStringLiteral("/../share/velmo/") + identity + QStringLiteral(".UFG"));
}

QString machineFolder() { return systemfolders::machineConfiguration(); }

QString machineConfiguration(const QString &folder, const QString &identity) {
  return QDir(folder).filePath(identity + QStringLiteral(".UFG"));
}

QString setAsideName(const QString &fileName) { return fileName + QStringLiteral(".unused"); }

QString configurationToRead(const QString &machineWide, const QString &identity) {
  if (!machineWide.isEmpty() && taken(QFileInfo(machineWide))) return machineWide;
  return identity + QStringLiteral(".UFG");
}

QString enter(const QString &home, const QString &defaultConfiguration, const QString &machineWide) {
  if (home.isEmpty()) {
    return QStringLiteral("Не е известна домашната папка на потребителя (променливата HOME е празна).");
  }
  const QFileInfo homeInfo(home);
  if (!homeInfo.isDir()) return QStringLiteral("Домашната папка „%1“ не съществува.").arg(home);

  const QString folder = pathIn(homeInfo.absoluteFilePath());
  const QFileInfo folderInfo(folder);
  if (!taken(folderInfo)) {
    const QString cannot = QStringLiteral("Папката на урока „%1“ не може да бъде създадена").arg(folder);
    if (textfile::markedReadOnly(homeInfo)) return cannot + QStringLiteral(": домашната папка е само за четене.");
    const QString another = ownedByAnother(homeInfo, QStringLiteral("Домашната папка"));
    if (!another.isEmpty()) return cannot + QStringLiteral(". ") + another;
    if (const QString why = textfile::makePrivateFolder(folder); !why.isEmpty()) return cannot + QStringLiteral(": ") + why + QLatin1Char('.');
  } else if (!folderInfo.isDir()) {
    return QStringLiteral("„%1“ не е папка, а урокът пази файловете си в папка с това име.\r\n"
                          "Преименувайте го и пуснете урока отново.")
        .arg(folder);
  } else if (const QString another = ownedByAnother(folderInfo, QStringLiteral("Папката на урока")); !another.isEmpty()) {
    return another;
  } else if (folderInfo.permissions() & kEveryone) {
    // A folder from before the answers were private: other accounts on the computer may
    // no longer read a classmate's answers.
    // Only the owner's own bits are kept: the "User" flags say what this user may do
    // (root may do all) and would be set as the owner's.
    QFile::setPermissions(folder, folderInfo.permissions() & kPrivate);
  }

  const QFileInfo machine(machineWide);
  const QFileInfo source(defaultConfiguration);
  if (!machineWide.isEmpty() && taken(machine)) {
    // The administrator's file decides. A learner's own copy is kept, under a name the
    // lesson never reads; when it cannot be renamed it is still never read.
    const QDir lessonFolder(folder);
    const QString own = lessonFolder.filePath(machine.fileName());
    if (taken(QFileInfo(own))) {
      const QString aside = lessonFolder.filePath(setAsideName(machine.fileName()));
      if (taken(QFileInfo(aside))) QFile::remove(aside);
      QFile::rename(own, aside);
    }
  } else if (!defaultConfiguration.isEmpty() && source.isFile()) {
    const QString target = QDir(folder).filePath(source.fileName());
    if (!taken(QFileInfo(target))) {
      QFile in(source.filePath());
      if (!in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Конфигурационният файл „%1“ не може да се прочете: %2")
            .arg(source.filePath(), in.errorString());
      }
      const textfile::Result written = textfile::writeBytes(target, in.readAll());
      if (!written.ok) return QStringLiteral("Папката на урока е „%1“.\r\n").arg(folder) + written.error;
    }
  }

  if (!QDir::setCurrent(folder)) return QStringLiteral("Урокът не може да влезе в папката си „%1“.").arg(folder);
  return {};
}

Start begin(bool userFolderAsked, const QString &machineFolder, const QString &home, const QString &programFolder,
            const QString &identity, QStringList *problems) {
  const machinesettings::Settings settings = machinesettings::read(machinesettings::fileIn(machineFolder));
  *problems << settings.problems;
  Start start;
  if (!userFolderAsked && !settings.userFolderAlways) return start;
  const QString machineWide = machineConfiguration(machineFolder, identity);
  start.error = enter(home, installedConfiguration(programFolder, identity), machineWide);
  if (!start.error.isEmpty()) return start;
  start.userFolder = true;
  start.configuration = configurationToRead(machineWide, identity);
  start.machineWide = start.configuration == machineWide;
  return start;
}

QString lessonContent(const QString &given, QString *error) {
  if (given.isEmpty()) return QStringLiteral(":/content");
  const QFileInfo folder(given);
  if (folder.isDir()) return folder.absoluteFilePath();
  const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  if (!given.contains(QLatin1Char('/'))) {
    for (const QString &data : dataFolders) {
      const QFileInfo named(QDir(data).filePath(QStringLiteral("velmo/lessons/") + given));
      if (named.isDir()) return named.absoluteFilePath();
    }
  }
  QStringList looked;
  for (const QString &data : dataFolders) looked << QDir(data).filePath(QStringLiteral("velmo/lessons/") + given);
  *error = given.contains(QLatin1Char('/'))
               ? QStringLiteral("Урокът „%1“ не е намерен: няма такава папка.").arg(given)
               : QStringLiteral("Урокът „%1“ не е намерен: няма такава папка, нито %2.").arg(given, looked.join(QStringLiteral(", ")));
  return {};
}

}  // namespace lessonfolder
