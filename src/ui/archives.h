// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Reading the archives a teacher collects the lesson folders in (tar, compressed or not),
// through libarchive.
namespace archives {

struct File {
  QString path;       // inside the archive, without a leading "./" or "/"
  qint64 size = 0;
  QDateTime time;     // when the file was last changed
  QString owner;      // the owner's user name as the archive records it
  QByteArray bytes;   // the contents, only for files of at most the limit given
};

struct Contents {
  QList<File> files;
  QString error;  // empty when the whole archive was read
};

// Every regular file in the archive at `path`; the contents of those no larger than
// `maxBytes`. A damaged archive gives what was read before the damage, and the error.
Contents read(const QString &path, qint64 maxBytes);

// Whether `path` names an archive by its ending (.tar.gz, .tgz, .tar).
bool looksLikeArchive(const QString &path);

}  // namespace archives
