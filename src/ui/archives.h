// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Reading the archives a teacher collects the lesson folders in (tar, compressed or not,
// and zip), through libarchive. Nothing is ever extracted: only the members the caller
// asks for are kept, in memory, up to the size it allows.
namespace archives {

enum class Kind { File, Link, Other };

struct Member {
  QString path;  // inside the archive, without a leading "./" or "/"
  Kind kind = Kind::File;
  qint64 size = 0;
  QDateTime time;  // when the file was last changed
  QString owner;   // the owner's user name as the archive records it
  std::optional<QByteArray> bytes;  // the contents, when the caller kept them
  bool tooLarge = false;            // kept no bytes: larger than the caller allowed
  QString hardLinkTo;               // a hard link: the member whose contents it shares
};

struct Contents {
  QList<Member> members;  // files and symbolic links; folders are left out
  QString error;          // empty when the whole archive was read; else why, in Bulgarian
  QString key;            // the archive file's identity (device and inode)
};

// How many bytes of the member at `path` (`size` as the archive says) to keep: negative
// skips it unread; a member larger than the answer keeps nothing and is marked tooLarge.
using Keep = std::function<qint64(const QString &path, qint64 size)>;

// The members of the archive at `path`. The archive itself is not reached through a
// symbolic link and must be a regular file. A damaged archive gives what was read
// before the damage, and the error.
Contents read(const QString &path, const Keep &keep);

// Writes the files `members` (their path, bytes, time and owner's name) as a new gzip-
// compressed tar archive at `path`, flushed to the disk before it returns. An archive that
// is there already is never replaced, nor is the name reached through a link. Empty on
// success; otherwise why, in Bulgarian, and nothing is left at `path`.
QString write(const QString &path, const QList<Member> &members);

// Whether `path` names an archive by its ending (.tar.gz, .tgz, .tar, .zip).
bool looksLikeArchive(const QString &path);

}  // namespace archives
