// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_file.h"

#include "ui/code_page.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>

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

Result writeBytes(const QString &path, const QByteArray &bytes) {
  // A file larger than the process may write must fail like a full medium, not end the
  // lesson with everything the learner has not saved yet.
  static const bool largeFilesFail = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  Q_UNUSED(largeFilesFail);

  const QString shownName = QFileInfo(path).fileName();
  auto failure = [&](const QString &why) {
    return Result{false, QStringLiteral("Файлът „%1“ не е записан: %2").arg(shownName, why)};
  };

  // A file or folder marked read-only is left alone, as the teacher meant it to be,
  // also for a user whom the system would let write there anyway.
  const QFileInfo target(path);
  if (target.exists() && target.isFile() && markedReadOnly(target))
    return failure(QStringLiteral("файлът е само за четене"));
  const QFileInfo folder(target.absolutePath());
  if (!folder.exists()) return failure(QStringLiteral("папката „%1“ вече не съществува").arg(folder.fileName()));
  if (markedReadOnly(folder)) return failure(QStringLiteral("папката „%1“ е само за четене").arg(folder.fileName()));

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

}  // namespace textfile
