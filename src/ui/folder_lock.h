// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// A lock file that the system holds for the process: the lock is taken on the open file
// (an advisory lock), so it is released the moment the process ends, however it ends. A
// file left behind by a killed process is no lock, whatever it says, and a lock is held
// exactly while its process runs.
// Where the lock lies in the lock file on Windows: one byte far past anything the file
// holds, so that the file stays readable while it is held.
inline constexpr quint64 kWindowsLockedByte = quint64(0x100) << 32;

class FolderLock {
 public:
  enum Outcome {
    Held,       // this process holds the lock
    HeldElse,   // a running process holds it
    NotPossible // no lock file can be made here (a read-only medium or folder) and none is held
  };

  // Tries at once, never waiting. In a folder marked read-only, or where no file can be
  // made, an existing lock file is only checked, never written.
  explicit FolderLock(const QString &path);
  ~FolderLock();
  FolderLock(const FolderLock &) = delete;
  FolderLock &operator=(const FolderLock &) = delete;

  Outcome outcome() const { return outcome_; }

 private:
  QString path_;
  qintptr handle_ = -1;  // the open lock file: a descriptor, or a Windows handle
  Outcome outcome_ = NotPossible;
};
