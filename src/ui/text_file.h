// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFileInfo;

// Writes the files the lesson leaves: the text files the learner takes home (saved
// answers, the answers report) and the setup tool's configuration files and profiles.
namespace textfile {

struct Result {
  bool ok = false;
  QString error;  // for the learner: names the file and says why it was not written
};

// Writes `text` exactly (CR LF line breaks as given) to `path`, replacing the file.
// The file is in the lesson's code page when every character fits; otherwise the whole
// file is UTF-8 with a byte-order mark, so nothing typed is lost. The new file replaces
// the old one only once it is completely written: a failed write leaves the old file.
// A file or folder without write permission is never written, whoever runs the lesson.
// A file larger than the process may write fails like a full medium does.
Result write(const QString &path, const QString &text);

// Writes `bytes` to `path` the same safe way: whole or not at all, never into a file or
// folder marked read-only.
Result writeBytes(const QString &path, const QByteArray &bytes);

// Writes a file the teacher's tools leave where other people may have put things first
// (a shared or learner-writable folder, a run as the administrator): whole or not at
// all, never over a file or into a folder marked read-only, like writeBytes; besides,
// never through a symbolic link, neither at `path` nor at the temporary file beside it,
// and never over anything that is not a regular file.
Result writeOutput(const QString &path, const QByteArray &bytes);

// Why `path` cannot be written now, as writeBytes would fail before writing (a file or
// folder marked read-only, a folder that is gone, no permission to write there); empty
// when nothing can be seen against it. A full medium shows only when written.
QString cannotWrite(const QString &path);

// Why a write failed, for the learner: the common reasons of the system's error number
// `error` in Bulgarian, the system's own text for the rest.
QString reason(int error, const QString &systemText);

// The same for a Windows error number (GetLastError's): access denied, a file another
// program holds open, a write-protected or full medium, a folder that is gone.
QString windowsReason(unsigned error, const QString &systemText);

// Why the file at `path` could not be opened for reading, in Bulgarian: no such file,
// a folder, no permission to read; the system's own text for anything else.
QString unreadableReason(const QString &path, const QString &systemText);

// Makes the folder `path`, which only the account the program runs as may read or write
// (mode 0700 on Debian; on Windows it takes the rights of the folder it lies in, a user's
// own Documents). Empty on success; otherwise why, in Bulgarian.
QString makePrivateFolder(const QString &path);

// Whether a file or folder is marked read-only: on Debian no write bit in its mode at all,
// on Windows its read-only attribute. Such a place is left alone whoever runs the lesson
// (for root or an administrator, "may this user write" says yes).
bool markedReadOnly(const QFileInfo &info);

}  // namespace textfile
