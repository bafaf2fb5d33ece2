// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the lesson's files on Windows: the read-only mark is the file's or the folder's
// read-only attribute; a whole-or-nothing write goes to a new file beside the target,
// flushed to the medium, then moved over the target with write-through, so that a failed
// write leaves the earlier file as it was.
#include "ui/text_file.h"
#include "ui/text_file_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <windows.h>

namespace textfile {

namespace {

std::wstring native(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString(); }

// The system's own words for an error, for the reasons that have no Bulgarian ones.
QString systemText(DWORD error) {
  wchar_t *text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  const QString said = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed() : QString::number(error);
  if (text != nullptr) LocalFree(text);
  return said;
}

QString lastReason() {
  const DWORD error = GetLastError();
  return windowsReason(error, systemText(error));
}

// Writes `bytes` whole to `path` or not at all; never over a link, a junction or a folder.
Result replaceWhole(const QString &path, const QByteArray &bytes) {
  const std::wstring target = native(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
      return failure(path, QStringLiteral("на негово място има символна връзка, а връзки не се следват"));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return failure(path, QStringLiteral("на негово място има папка"));
  }
  if (const QString why = refusal(path); !why.isEmpty()) return failure(path, why);
  // A new name nobody can guess, made only if nothing has it.
  const QFileInfo info(path);
  const std::wstring temporary =
      native(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
             QUuid::createUuid().toString(QUuid::Id128).left(12));
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failure(path, lastReason());
  qsizetype done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - done, 1 << 20));
    if (!WriteFile(file, bytes.constData() + done, chunk, &written, nullptr) || written == 0) {
      const QString why = lastReason();
      CloseHandle(file);
      DeleteFileW(temporary.c_str());
      return failure(path, why);
    }
    done += qsizetype(written);
  }
  if (!FlushFileBuffers(file)) {
    const QString why = lastReason();
    CloseHandle(file);
    DeleteFileW(temporary.c_str());
    return failure(path, why);
  }
  CloseHandle(file);
  // Moved over the earlier file, whose marks (hidden, say) the new one takes over.
  // (ReplaceFileW would keep its rights too, but under Wine it leaves a file of its own
  // behind when it fails, and a stick's FAT has no rights to keep.)
  const bool earlier = attributes != INVALID_FILE_ATTRIBUTES;
  const bool moved = MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  DWORD error = moved ? ERROR_SUCCESS : GetLastError();
  if (moved && earlier) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD now = GetFileAttributesW(target.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKept) != (attributes & kKept))
      SetFileAttributesW(target.c_str(), (now & ~kKept) | (attributes & kKept));
  }
  if (!moved) {
    // Replacing a file that another program holds open is "access denied" too; that
    // program, not a right, is what the learner can do something about.
    if (error == ERROR_ACCESS_DENIED) {
      HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
      else if (GetLastError() == ERROR_SHARING_VIOLATION) error = ERROR_SHARING_VIOLATION;
    }
    const QString why = windowsReason(error, systemText(error));
    DeleteFileW(temporary.c_str());
    return failure(path, why);
  }
  return Result{true, {}};
}

}  // namespace

bool markedReadOnly(const QFileInfo &info) {
  const DWORD attributes = GetFileAttributesW(native(info.absoluteFilePath()).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

QString makePrivateFolder(const QString &path) {
  if (CreateDirectoryW(native(path).c_str(), nullptr)) return {};
  return lastReason();
}

void beforeWrites() {}

QString cannotWrite(const QString &path) {
  if (const QString why = refusal(path); !why.isEmpty()) return failure(path, why).error;
  return {};
}

Result writeBytes(const QString &path, const QByteArray &bytes) { return replaceWhole(path, bytes); }

Result writeOutput(const QString &path, const QByteArray &bytes) { return replaceWhole(path, bytes); }

}  // namespace textfile
