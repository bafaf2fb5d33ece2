// SPDX-License-Identifier: GPL-3.0-or-later
// What the two systems share of writing the lesson's files; the writes themselves are in
// text_file_linux.cpp and text_file_windows.cpp.
#include "ui/text_file.h"
#include "ui/text_file_parts.h"

#include "ui/code_page.h"

#include <QFileInfo>

#include <cerrno>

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

QString reason(int error, const QString &systemText) {
  switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("няма права за запис");
    case EROFS: return QStringLiteral("носителят е само за четене");
    case ENOSPC:
#ifdef EDQUOT  // Windows' C library has no quotas
    case EDQUOT:
#endif
      return QStringLiteral("носителят е пълен");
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

QString windowsReason(unsigned error, const QString &systemText) {
  switch (error) {
    case 5:    // ERROR_ACCESS_DENIED
    case 1314: return QStringLiteral("няма права за запис");  // ERROR_PRIVILEGE_NOT_HELD
    case 32:   // ERROR_SHARING_VIOLATION
    case 33: return QStringLiteral("файлът е отворен от друга програма");  // ERROR_LOCK_VIOLATION
    case 19: return QStringLiteral("носителят е защитен от запис");  // ERROR_WRITE_PROTECT
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112: return QStringLiteral("носителят е пълен");  // ERROR_DISK_FULL
    case 2:    // ERROR_FILE_NOT_FOUND
    case 3: return QStringLiteral("папката вече не съществува");  // ERROR_PATH_NOT_FOUND
    case 21: return QStringLiteral("носителят не е готов (извадена флашка?)");  // ERROR_NOT_READY
    case 23:   // ERROR_CRC
    case 1117: return QStringLiteral("грешка при четене или запис на носителя");  // ERROR_IO_DEVICE
    case 223: return QStringLiteral("файлът е твърде голям");  // ERROR_FILE_TOO_LARGE
    default: return systemText;
  }
}

Result failure(const QString &path, const QString &why) {
  return Result{false, QStringLiteral("Файлът „%1“ не е записан: %2").arg(QFileInfo(path).fileName(), why)};
}

QString refusal(const QString &path) {
  beforeWrites();
  const QFileInfo target(path);
  if (target.exists() && target.isFile() && markedReadOnly(target)) return QStringLiteral("файлът е само за четене");
  const QFileInfo folder(target.absolutePath());
  if (!folder.exists()) return QStringLiteral("папката „%1“ вече не съществува").arg(folder.fileName());
  if (markedReadOnly(folder)) return QStringLiteral("папката „%1“ е само за четене").arg(folder.fileName());
  return {};
}

}  // namespace textfile
