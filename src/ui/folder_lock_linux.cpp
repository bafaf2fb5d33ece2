// SPDX-License-Identifier: GPL-3.0-or-later
// The lock on Debian: an advisory lock (flock) on the open file.
#include "ui/folder_lock.h"

#include "ui/text_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether `fd` is still the file at `path`: a lock taken on a file that its holder removed
// on its way out is taken again on the new one.
bool stillThere(int fd, const QByteArray &path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(const QString &path) : path_(path) {
  const QByteArray native = QFile::encodeName(path);
  // A folder marked read-only gets no lock file, also for the administrator.
  const bool mayWrite = !textfile::markedReadOnly(QFileInfo(QFileInfo(path).absolutePath()));
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = mayWrite ? ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644) : -1;
    const bool writable = fd >= 0;
    // Where no file can be made, an existing one can still say that a lesson runs.
    if (fd < 0) fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      outcome_ = NotPossible;
      return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      outcome_ = errno == EWOULDBLOCK ? HeldElse : NotPossible;
      return;
    }
    if (!stillThere(fd, native)) {
      ::close(fd);
      continue;
    }
    if (!writable) {
      // Held by nobody, and nothing can be written here: no lesson saves anything here.
      ::close(fd);
      outcome_ = NotPossible;
      return;
    }
    // Who holds it, for a person who opens the file: the process, the program, the computer.
    const QByteArray who = QByteArray::number(qint64(::getpid())) + "\nvelmo\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0) {
      const ssize_t written = ::pwrite(fd, who.constData(), size_t(who.size()), 0);
      Q_UNUSED(written);
    }
    handle_ = fd;
    outcome_ = Held;
    return;
  }
  outcome_ = HeldElse;
}

FolderLock::~FolderLock() {
  if (handle_ < 0) return;
  // Removed while still held, so that no one takes a lock on a file about to go.
  ::unlink(QFile::encodeName(path_).constData());
  ::close(int(handle_));
}
