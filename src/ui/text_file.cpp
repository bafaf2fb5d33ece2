// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_file.h"

#include "ui/code_page.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

Result write(const QString &path, const QString &text) {
  QByteArray bytes;
  if (std::optional<QByteArray> single = codepage::encode(text)) {
    bytes = *single;
  } else {
    bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
  }
  return writeBytes(path, bytes);
}

bool markedReadOnly(const QFileInfo &info) {
  // The mode bits only: "WriteUser" says what this user may do, and root may do all.
  constexpr QFileDevice::Permissions kWritable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return (info.permissions() & kWritable) == 0;
}

QString reason(int error, const QString &systemText) {
  switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("няма права за запис");
    case EROFS: return QStringLiteral("носителят е само за четене");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("носителят е пълен");
    case EFBIG: return QStringLiteral("файлът е твърде голям");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("папката вече не съществува");
    case EIO: return QStringLiteral("грешка при четене или запис на носителя");
    default: return systemText;
  }
}

QString unreadableReason(const QString &path, const QString &systemText) {
  const QFileInfo file(path);
  if (file.isDir()) return QStringLiteral("това е папка, а не файл");
  if (!file.exists()) return QStringLiteral("няма такъв файл");
  if (!file.isReadable()) return QStringLiteral("няма права за четене");
  return systemText;
}

namespace {

Result failure(const QString &path, const QString &why) {
  return Result{false, QStringLiteral("Файлът „%1“ не е записан: %2").arg(QFileInfo(path).fileName(), why)};
}

// The checks before any write: a file larger than the process may write fails like a
// full medium instead of ending the program, and a file or folder marked read-only is
// left alone, as the teacher meant it to be, also for a user whom the system would let
// write there anyway. Empty when the write may go ahead.
QString refusal(const QString &path) {
  static const bool largeFilesFail = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  Q_UNUSED(largeFilesFail);
  const QFileInfo target(path);
  if (target.exists() && target.isFile() && markedReadOnly(target)) return QStringLiteral("файлът е само за четене");
  const QFileInfo folder(target.absolutePath());
  if (!folder.exists()) return QStringLiteral("папката „%1“ вече не съществува").arg(folder.fileName());
  if (markedReadOnly(folder)) return QStringLiteral("папката „%1“ е само за четене").arg(folder.fileName());
  return {};
}

}  // namespace

QString cannotWrite(const QString &path) {
  if (const QString why = refusal(path); !why.isEmpty()) return failure(path, why).error;
  const QFileInfo target(path);
  const QByteArray place = QFile::encodeName(target.exists() ? target.absoluteFilePath() : target.absolutePath());
  if (::access(place.constData(), W_OK) != 0) return failure(path, reason(errno, QString())).error;
  return {};
}

Result writeBytes(const QString &path, const QByteArray &bytes) {
  if (const QString why = refusal(path); !why.isEmpty()) return failure(path, why);
  auto failure = [&](const QString &why) { return textfile::failure(path, why); };

  // Unbuffered, so that a short write (a full or size-limited medium) shows in the
  // write's own result: a buffered QSaveFile can report a truncated file as committed.
  // The system's error number is read right after each step, for a reason in Bulgarian.
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failure(reason(errno, file.errorString()));
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const int error = errno;
    file.cancelWriting();
    return failure(error != 0 ? reason(error, file.errorString())
                              : QStringLiteral("записът остана непълен (носителят може да е пълен)"));
  }
  errno = 0;
  if (!file.commit()) return failure(reason(errno, file.errorString()));
  return Result{true, {}};
}

Result writeOutput(const QString &path, const QByteArray &bytes) {
  auto failure = [&](const QString &why) { return textfile::failure(path, why); };
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if (::lstat(native.constData(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return failure(QStringLiteral("на негово място има символна връзка, а връзки не се следват"));
    if (S_ISDIR(st.st_mode)) return failure(QStringLiteral("на негово място има папка"));
    if (!S_ISREG(st.st_mode)) return failure(QStringLiteral("на негово място има нещо, което не е обикновен файл"));
  }
  if (const QString why = refusal(path); !why.isEmpty()) return failure(why);

  // A temporary file of a new, unpredictable name (made only if no such name exists,
  // so never through a link), then renamed over the target: a rename replaces whatever
  // name stands there and never writes through it.
  const QFileInfo target(path);
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
  temporary.setAutoRemove(true);
  errno = 0;
  if (!temporary.open()) return failure(reason(errno, temporary.errorString()));
  errno = 0;
  if (temporary.write(bytes) != bytes.size() || !temporary.flush()) {
    const int error = errno;
    return failure(error != 0 ? reason(error, temporary.errorString())
                              : QStringLiteral("записът остана непълен (носителят може да е пълен)"));
  }
  if (::fsync(temporary.handle()) != 0) return failure(reason(errno, temporary.errorString()));
  // Readable as a file saved by the user would be: an earlier file's permissions, or
  // the usual ones under the process's mask.
  mode_t mode = 0;
  if (S_ISREG(st.st_mode)) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temporary.handle(), mode) != 0) return failure(reason(errno, temporary.errorString()));
  if (std::rename(QFile::encodeName(temporary.fileName()).constData(), native.constData()) != 0)
    return failure(reason(errno, QString::fromLocal8Bit(std::strerror(errno))));
  temporary.setAutoRemove(false);
  return Result{true, {}};
}

}  // namespace textfile
