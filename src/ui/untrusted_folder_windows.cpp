// SPDX-License-Identifier: GPL-3.0-or-later
// Folders of other people on Windows. A folder is held open while it is used, without
// letting anyone rename or remove it meanwhile; every name inside is opened as itself,
// never through a symbolic link or a junction (a reparse point is refused, not followed),
// and only files on a disk are read.
#include "ui/untrusted_folder.h"
#include "ui/untrusted_folder_parts.h"

#include "ui/folder_lock.h"

#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace untrusted {

namespace {

// Others may read and write while the lesson reads, but not rename or remove what it holds.
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A reparse point met where a folder or a file should be (what ELOOP is on Debian).
constexpr int kIsLink = ERROR_CANT_RESOLVE_FILENAME;

std::wstring nativeOf(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

QString joined(const QString &folder, const QString &name) {
  return folder + (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? QString() : QStringLiteral("/")) +
         name;
}

QDateTime timeOf(const FILETIME &t) {
  const quint64 ticks = (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime;  // 100 ns since 1601
  constexpr quint64 kEpoch = 116444736000000000ULL;
  return QDateTime::fromSecsSinceEpoch(qint64((ticks - qMin(ticks, kEpoch)) / 10000000ULL));
}

Kind kindOf(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Kind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return Kind::Other;
  return Kind::File;
}

QString keyOf(const BY_HANDLE_FILE_INFORMATION &info) {
  return QString::number(info.dwVolumeSerialNumber) + QLatin1Char(':') +
         QString::number((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

QString identityOf(const BY_HANDLE_FILE_INFORMATION &info) {
  const quint64 size = (quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const quint64 written = (quint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  return keyOf(info) + QLatin1Char(':') + QString::number(size) + QLatin1Char(':') + QString::number(written);
}

std::shared_ptr<int> own(HANDLE handle) {
  return std::shared_ptr<int>(new int(0), [handle](int *p) {
    CloseHandle(handle);
    delete p;
  });
}

// Opens `path` as itself: a reparse point is opened, not followed, and then refused.
HANDLE openAsItself(const QString &path, DWORD access, bool folder, DWORD share = kShare) {
  return CreateFileW(nativeOf(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0), nullptr);
}

// A handle's file as it is; false with the error set when it cannot be told.
bool describe(HANDLE handle, BY_HANDLE_FILE_INFORMATION *info) { return GetFileInformationByHandle(handle, info) != 0; }

}  // namespace

QString readReason(int error) {
  switch (error) {
    case kIsLink: return QStringLiteral("това е символна връзка, а връзки не се следват");
    case ERROR_ACCESS_DENIED: return QStringLiteral("няма права за четене");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return QStringLiteral("няма такъв файл или папка");
    case ERROR_DIRECTORY: return QStringLiteral("не е папка");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return QStringLiteral("файлът е отворен от друга програма");
    case ERROR_NOT_READY: return QStringLiteral("носителят не е готов (извадена флашка?)");
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return QStringLiteral("грешка при четене от носителя");
    case ERROR_TOO_MANY_OPEN_FILES: return QStringLiteral("отворени са твърде много файлове");
    default: return QStringLiteral("грешка %1 на системата").arg(error);
  }
}

Folder Folder::opened(int, const QString &, const QString &) { return {}; }

Folder Folder::open(const QString &path) {
  Folder folder;
  const QString clean = QDir::cleanPath(path);
  folder.path_ = path;
  folder.name_ = clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
  const HANDLE handle = openAsItself(clean, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, true);
  if (handle == INVALID_HANDLE_VALUE) {
    folder.error_ = int(GetLastError());
    return folder;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!describe(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    folder.error_ = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? kIsLink : int(ERROR_DIRECTORY);
    CloseHandle(handle);
    return folder;
  }
  folder.fd_ = own(handle);
  folder.key_ = keyOf(info);
  return folder;
}

Folder Folder::child(const Entry &entry) const {
  if (!fd_) {
    Folder none;
    none.path_ = joined(path_, entry.name);
    none.name_ = entry.name;
    none.error_ = error_ != 0 ? error_ : int(ERROR_INVALID_HANDLE);
    return none;
  }
  Folder folder = open(joined(path_, entry.name));
  folder.path_ = joined(path_, entry.name);
  folder.name_ = entry.name;
  return folder;
}

QString Folder::error() const { return error_ == 0 ? QString() : readReason(error_); }

// Windows keeps no home folder and login name in a file's owner the way the lesson reads
// them: the learner is named after the folder.
QString Folder::ownerName() const { return {}; }
QString Folder::ownerHome() const { return {}; }

QList<Entry> Folder::entries() const {
  QList<Entry> out;
  if (!fd_) return out;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(nativeOf(joined(QDir::cleanPath(path_), QStringLiteral("*"))).c_str(), FindExInfoBasic,
                                         &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return out;
  do {
    const QString name = QString::fromWCharArray(found.cFileName);
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) continue;
    Entry entry;
    entry.name = name;
    entry.rawName = name.toUtf8();
    entry.kind = kindOf(found.dwFileAttributes);
    entry.size = qint64((quint64(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    entry.time = timeOf(found.ftLastWriteTime);
    out.append(entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.rawName < b.rawName; });
  return out;
}

FileRead Folder::read(const Entry &entry, qint64 maxBytes) const {
  FileRead result;
  if (!fd_) {
    result.error = readReason(ERROR_INVALID_HANDLE);
    return result;
  }
  const HANDLE file = openAsItself(joined(QDir::cleanPath(path_), entry.name), GENERIC_READ, false);
  if (file == INVALID_HANDLE_VALUE) {
    result.error = readReason(int(GetLastError()));
    return result;
  }
  const std::shared_ptr<int> guard = own(file);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!describe(file, &info)) {
    result.error = readReason(int(GetLastError()));
    return result;
  }
  result.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  result.time = timeOf(info.ftLastWriteTime);
  result.identity = identityOf(info);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    result.error = readReason(kIsLink);
    return result;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(file) != FILE_TYPE_DISK) {
    result.error = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? QStringLiteral("това е папка, а не файл")
                                                                      : QStringLiteral("не е обикновен файл (устройство или канал)");
    return result;
  }
  if (result.size > maxBytes) {
    result.tooLarge = true;
    return result;
  }
  const bool read = readAtMost(&result, maxBytes, [file](char *into, qint64 room) -> qint64 {
    DWORD n = 0;
    return ReadFile(file, into, DWORD(qMin<qint64>(room, 1 << 20)), &n, nullptr) ? qint64(n) : -1;
  });
  if (!read) result.error = readReason(int(GetLastError()));
  return result;
}

QString Folder::remove(const Entry &entry, const FileRead &read) const {
  if (!fd_) return readReason(ERROR_INVALID_HANDLE);
  const HANDLE file = openAsItself(joined(QDir::cleanPath(path_), entry.name), DELETE | FILE_READ_ATTRIBUTES, false,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (file == INVALID_HANDLE_VALUE) return readReason(int(GetLastError()));
  const std::shared_ptr<int> guard = own(file);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!describe(file, &info) || (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ||
      read.identity.isEmpty() || identityOf(info) != read.identity)
    return QStringLiteral("файлът се е променил, след като е архивиран: оставен е");
  // The very file checked goes, when this handle closes.
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  if (!SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))
    return readReason(int(GetLastError()));
  return {};
}

Folder::SharedLock Folder::shareLock(const QByteArray &name) const {
  SharedLock lock;
  if (!fd_) return lock;
  // The lesson holding it opened it to be removed when it closes: it must be shared so.
  const HANDLE file = openAsItself(joined(QDir::cleanPath(path_), QString::fromUtf8(name)), GENERIC_READ, false,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (file == INVALID_HANDLE_VALUE) {
    lock.held = GetLastError() == ERROR_FILE_NOT_FOUND;
    return lock;
  }
  lock.fd = own(file);
  BY_HANDLE_FILE_INFORMATION info{};
  OVERLAPPED at{};
  at.Offset = DWORD(kWindowsLockedByte & 0xffffffffU);
  at.OffsetHigh = DWORD(kWindowsLockedByte >> 32);
  lock.held = describe(file, &info) && !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
              LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
  if (!lock.held) lock.fd.reset();
  return lock;
}

OpenedFile openFile(const QString &path) {
  OpenedFile file;
  const HANDLE handle = openAsItself(QDir::cleanPath(path), GENERIC_READ, false);
  if (handle == INVALID_HANDLE_VALUE) {
    file.error = readReason(int(GetLastError()));
    return file;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!describe(handle, &info) || (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ||
      GetFileType(handle) != FILE_TYPE_DISK) {
    file.error = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? readReason(kIsLink)
                                                                        : QStringLiteral("не е обикновен файл");
    CloseHandle(handle);
    return file;
  }
  // The caller closes a descriptor of the C library, as on Debian.
  file.fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (file.fd < 0) {
    CloseHandle(handle);
    file.error = readReason(ERROR_TOO_MANY_OPEN_FILES);
    return file;
  }
  file.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  file.key = keyOf(info);
  return file;
}

std::optional<Kind> kindOf(const QString &path) {
  const DWORD attributes = GetFileAttributesW(nativeOf(QDir::cleanPath(path)).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return kindOf(attributes);
}

// No link is followed on Windows, whoever made it.
bool isOwnLink(const QString &) { return false; }

}  // namespace untrusted
