// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesson_lock.h"

#include <QDir>
#include <QSysInfo>

LessonLock::LessonLock(const QString &folder) : file_(QDir(folder).filePath(fileName())) {
  // A lock is stale only when its lesson is no longer running, however long it has run.
  file_.setStaleLockTime(0);
  if (file_.tryLock(0)) {
    outcome_ = Held;
    return;
  }
  if (file_.error() != QLockFile::LockFailedError) {
    outcome_ = NotPossible;
    return;
  }
  // A lock from another computer (a shared network folder) cannot be checked from here;
  // nothing is saved in a network folder, so this lesson takes it over.
  qint64 pid = 0;
  QString host;
  QString program;
  if (file_.getLockInfo(&pid, &host, &program) && !host.isEmpty() && host != QSysInfo::machineHostName() &&
      file_.removeStaleLockFile() && file_.tryLock(0)) {
    outcome_ = Held;
    return;
  }
  outcome_ = AlreadyOpen;
}

QString LessonLock::alreadyOpenMessage(const QString &folder) {
  return QStringLiteral("Урокът вече е отворен в тази папка: %1\r\n"
                        "Два урока в една папка записват отговорите си един върху друг. "
                        "Продължете в прозореца на отворения урок.")
      .arg(QDir::toNativeSeparators(folder));
}
