// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the lesson's files on Debian: the read-only mark is the mode's write bits, a
// whole-or-nothing write goes through a file beside the target, renamed over it.
#include "ui/text_file.h"
#include "ui/text_file_parts.h"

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

bool markedReadOnly(const QFileInfo &info) {
  // The mode bits only: "WriteUser" says what this user may do, and root may do all.
  constexpr QFileDevice::Permissions kWritable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return (info.permissions() & kWritable) == 0;
}

QString makePrivateFolder(const QString &path) {
  if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0) return {};
  const int error = errno;
  return reason(error, QString::fromLocal8Bit(std::strerror(error)));
}

void beforeWrites() {
  static const bool largeFilesFail = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  Q_UNUSED(largeFilesFail);
}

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
