// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesson_lock.h"

#include <QDir>

LessonLock::LessonLock(const QString &folder) : lock_(QDir(folder).filePath(fileName())) {
  switch (lock_.outcome()) {
    case FolderLock::Held: outcome_ = Held; break;
    case FolderLock::HeldElse: outcome_ = AlreadyOpen; break;
    case FolderLock::NotPossible: outcome_ = NotPossible; break;
  }
}

QString LessonLock::alreadyOpenMessage(const QString &folder) {
  return QStringLiteral("Урокът вече е отворен в тази папка: %1\r\n"
                        "Два урока в една папка записват отговорите си един върху друг. "
                        "Продължете в прозореца на отворения урок.")
      .arg(QDir::toNativeSeparators(folder));
}
