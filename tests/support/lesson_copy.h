// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Copies the files of the folder `from` into `to`, with their folders; false when one fails.
inline bool copyFolder(const QString &from, const QString &to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + QLatin1Char('/') + file.mid(from.size() + 1);
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) return false;
  }
  return true;
}

// A writable copy of a lesson folder, to break one file of at a time.
struct LessonCopy {
  QTemporaryDir dir;
  explicit LessonCopy(const QString &from) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString to = path(file.mid(from.size() + 1));
      QDir().mkpath(QFileInfo(to).path());
      QFile::copy(file, to);
      QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
  QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }
  void write(const QString &relative, const QByteArray &bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
    QFile f(path(relative));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // Removes a file or a folder.
  void remove(const QString &relative) {
    if (QFileInfo(path(relative)).isDir()) QVERIFY(QDir(path(relative)).removeRecursively());
    else QVERIFY(QFile::remove(path(relative)));
  }
};
