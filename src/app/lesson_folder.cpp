// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesson_folder.h"

#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lessonfolder {

namespace {

// Anything at all under that name, a dangling link included.
bool taken(const QFileInfo &info) { return info.exists() || info.isSymLink(); }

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

QString enter(const QString &home, const QString &defaultConfiguration) {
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
    if (!QDir().mkdir(folder, kPrivate)) return cannot + QStringLiteral(".");
  } else if (!folderInfo.isDir()) {
    return QStringLiteral("„%1“ не е папка, а урокът пази файловете си в папка с това име.\r\n"
                          "Преименувайте го и пуснете урока отново.")
        .arg(folder);
  } else if (folderInfo.permissions() & kEveryone) {
    // A folder from before the answers were private: other accounts on the computer may
    // no longer read a classmate's answers. A folder the user does not own stays as it is.
    // Only the owner's own bits are kept: the "User" flags say what this user may do
    // (root may do all) and would be set as the owner's.
    QFile::setPermissions(folder, folderInfo.permissions() & kPrivate);
  }

  const QFileInfo source(defaultConfiguration);
  if (!defaultConfiguration.isEmpty() && source.isFile()) {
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

}  // namespace lessonfolder
