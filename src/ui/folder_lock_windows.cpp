// SPDX-License-Identifier: GPL-3.0-or-later
// The lock on Windows: a lock on a byte of the open file far past its end, which the
// system releases when the handle closes, also when the process ends however it ends.
// The file itself stays readable by any program: it says who holds it. The lesson that
// ends removes it while it still holds the lock; one that was killed leaves it behind,
// and the next lesson takes it over.
#include "ui/folder_lock.h"

#include "ui/text_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <windows.h>

namespace {

bool lock(HANDLE file) {
  OVERLAPPED at{};
  at.Offset = DWORD(kWindowsLockedByte & 0xffffffffU);
  at.OffsetHigh = DWORD(kWindowsLockedByte >> 32);
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

}  // namespace

FolderLock::FolderLock(const QString &path) : path_(path) {
  const std::wstring native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
  // A folder marked read-only gets no lock file, also for the administrator.
  const bool mayWrite = !textfile::markedReadOnly(QFileInfo(QFileInfo(path).absolutePath()));
  constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // No right to delete on this handle: a reader that does not share deleting (most
  // programs, Qt's own files) could not open the file beside it.
  HANDLE file = mayWrite ? CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE, kShared, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)
                         : INVALID_HANDLE_VALUE;
  const bool writable = file != INVALID_HANDLE_VALUE;
  // Where no file can be made, an existing one can still say that a lesson runs.
  if (!writable)
    file = CreateFileW(native.c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A file that is there and being removed is a lock on its way out: held still.
    outcome_ = GetLastError() == ERROR_ACCESS_DENIED && QFileInfo::exists(path) && mayWrite ? HeldElse : NotPossible;
    return;
  }
  if (!lock(file)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    outcome_ = error == ERROR_LOCK_VIOLATION ? HeldElse : NotPossible;
    return;
  }
  if (!writable) {
    // Held by nobody, and nothing can be written here: no lesson saves anything here.
    CloseHandle(file);
    outcome_ = NotPossible;
    return;
  }
  // Who holds it, for a person who opens the file: the process, the program, the computer.
  const QByteArray who = QByteArray::number(qint64(GetCurrentProcessId())) + "\r\nvelmo\r\n" +
                         QSysInfo::machineHostName().toUtf8() + "\r\n";
  DWORD written = 0;
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  WriteFile(file, who.constData(), DWORD(who.size()), &written, nullptr);
  handle_ = reinterpret_cast<qintptr>(file);
  outcome_ = Held;
}

FolderLock::~FolderLock() {
  if (handle_ < 0) return;
  // Marked for removal while the lock still holds, so that no lesson starting meanwhile
  // takes a file that is about to go: that one finds this lesson still open, as it was a
  // moment before.
  const std::wstring native = QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath()).toStdWString();
  HANDLE remover = CreateFileW(native.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  bool marked = false;
  if (remover != INVALID_HANDLE_VALUE) {
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    marked = SetFileInformationByHandle(remover, FileDispositionInfo, &remove, sizeof remove) != 0;
    CloseHandle(remover);
  }
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  // A reader had the file open just then: removed once the lock is let go.
  if (!marked) DeleteFileW(native.c_str());
}
