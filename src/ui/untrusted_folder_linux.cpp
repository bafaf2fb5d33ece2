// SPDX-License-Identifier: GPL-3.0-or-later
// Folders of other people on Debian: every folder below the first opened from its parent's
// descriptor, nothing opened through a link, no open that waits.
#include "ui/untrusted_folder.h"
#include "ui/untrusted_folder_parts.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace untrusted {

namespace {

std::shared_ptr<int> own(int fd) {
  return std::shared_ptr<int>(new int(fd), [](int *p) {
    ::close(*p);
    delete p;
  });
}

Kind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return Kind::File;
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISLNK(mode)) return Kind::Link;
  return Kind::Other;
}

QDateTime timeOf(const struct stat &st) { return QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec); }

QString keyOf(const struct stat &st) {
  return QString::number(quint64(st.st_dev)) + QLatin1Char(':') + QString::number(quint64(st.st_ino));
}

QString identityOf(const struct stat &st) {
  return keyOf(st) + QLatin1Char(':') + QString::number(qint64(st.st_size)) + QLatin1Char(':') +
         QString::number(qint64(st.st_mtim.tv_sec)) + QLatin1Char('.') + QString::number(qint64(st.st_mtim.tv_nsec));
}

// The user list's entry for `uid`: its name and home folder.
std::pair<QString, QString> userOf(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd *found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return {QString::fromLocal8Bit(found->pw_name), QFile::decodeName(found->pw_dir)};
}

constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

}  // namespace

QString readReason(int error) {
  switch (error) {
    case ELOOP: return QStringLiteral("това е символна връзка, а връзки не се следват");
    case EACCES:
    case EPERM: return QStringLiteral("няма права за четене");
    case ENOENT: return QStringLiteral("няма такъв файл или папка");
    case ENOTDIR: return QStringLiteral("не е папка");
    case EISDIR: return QStringLiteral("това е папка, а не файл");
    case EIO: return QStringLiteral("грешка при четене от носителя");
    case EMFILE:
    case ENFILE: return QStringLiteral("отворени са твърде много файлове");
    default: return QString::fromLocal8Bit(std::strerror(error));
  }
}

Folder Folder::opened(int fd, const QString &path, const QString &name) {
  Folder folder;
  folder.path_ = path;
  folder.name_ = name;
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    folder.error_ = errno;
    if (fd >= 0) ::close(fd);
    return folder;
  }
  folder.fd_ = own(fd);
  folder.key_ = keyOf(st);
  folder.uid_ = st.st_uid;
  return folder;
}

Folder Folder::open(const QString &path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), path.endsWith(QLatin1Char('/')) ? -2 : -1);
  const QString name = path.mid(slash + 1);
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), kOpenFlags | O_DIRECTORY);
  return opened(fd, path, name);
}

Folder Folder::child(const Entry &entry) const {
  const QString path = path_ + (path_.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + entry.name;
  if (!fd_) {
    errno = error_ != 0 ? error_ : EBADF;
    return opened(-1, path, entry.name);
  }
  const int fd = ::openat(*fd_, entry.rawName.constData(), kOpenFlags | O_DIRECTORY);
  return opened(fd, path, entry.name);
}

QString Folder::error() const { return error_ == 0 ? QString() : readReason(error_); }

QString Folder::ownerName() const { return fd_ ? userOf(uid_).first : QString(); }
QString Folder::ownerHome() const { return fd_ ? userOf(uid_).second : QString(); }

QList<Entry> Folder::entries() const {
  QList<Entry> out;
  if (!fd_) return out;
  // The listing reads through a handle of its own, so this folder's stays where it is.
  const int listFd = ::openat(*fd_, ".", kOpenFlags | O_DIRECTORY);
  if (listFd < 0) return out;
  DIR *dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return out;
  }
  while (const struct dirent *d = ::readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    Entry entry;
    entry.rawName = QByteArray(d->d_name);
    entry.name = readableName(entry.rawName);
    struct stat st {};
    if (::fstatat(*fd_, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      entry.kind = Kind::Other;
    } else {
      entry.kind = kindOf(st.st_mode);
      entry.size = qint64(st.st_size);
      entry.time = timeOf(st);
    }
    out.append(entry);
  }
  ::closedir(dir);
  std::sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.rawName < b.rawName; });
  return out;
}

FileRead Folder::read(const Entry &entry, qint64 maxBytes) const {
  FileRead result;
  if (!fd_) {
    result.error = readReason(EBADF);
    return result;
  }
  const int fd = ::openat(*fd_, entry.rawName.constData(), kOpenFlags);
  if (fd < 0) {
    result.error = readReason(errno);
    return result;
  }
  const std::shared_ptr<int> guard = own(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.error = readReason(errno);
    return result;
  }
  result.size = qint64(st.st_size);
  result.time = timeOf(st);
  result.identity = identityOf(st);
  if (!S_ISREG(st.st_mode)) {
    result.error = S_ISDIR(st.st_mode) ? readReason(EISDIR) : QStringLiteral("не е обикновен файл (FIFO, устройство или гнездо)");
    return result;
  }
  if (result.size > maxBytes) {
    result.tooLarge = true;
    return result;
  }
  const bool read = readAtMost(&result, maxBytes, [fd](char *into, qint64 room) -> qint64 {
    for (;;) {
      const ssize_t n = ::read(fd, into, size_t(room));
      if (n >= 0 || errno != EINTR) return qint64(n);
    }
  });
  if (!read) result.error = readReason(errno);
  return result;
}

QString Folder::remove(const Entry &entry, const FileRead &read) const {
  if (!fd_) return readReason(EBADF);
  struct stat st {};
  if (::fstatat(*fd_, entry.rawName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return readReason(errno);
  if (!S_ISREG(st.st_mode) || read.identity.isEmpty() || identityOf(st) != read.identity)
    return QStringLiteral("файлът се е променил, след като е архивиран: оставен е");
  if (::unlinkat(*fd_, entry.rawName.constData(), 0) != 0) return readReason(errno);
  return {};
}

Folder::SharedLock Folder::shareLock(const QByteArray &name) const {
  SharedLock lock;
  if (!fd_) return lock;
  const int fd = ::openat(*fd_, name.constData(), kOpenFlags);
  if (fd < 0) {
    lock.held = errno == ENOENT;
    return lock;
  }
  lock.fd = own(fd);
  struct stat st {};
  lock.held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  if (!lock.held) lock.fd.reset();
  return lock;
}

OpenedFile openFile(const QString &path) {
  OpenedFile file;
  const int fd = ::open(QFile::encodeName(path).constData(), kOpenFlags);
  if (fd < 0) {
    file.error = readReason(errno);
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.error = readReason(errno);
    ::close(fd);
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.error = S_ISDIR(st.st_mode) ? readReason(EISDIR) : QStringLiteral("не е обикновен файл (FIFO, устройство или гнездо)");
    ::close(fd);
    return file;
  }
  // Reads from here on may wait for the medium as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.fd = fd;
  file.size = qint64(st.st_size);
  file.key = keyOf(st);
  return file;
}

std::optional<Kind> kindOf(const QString &path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return kindOf(st.st_mode);
}

bool isOwnLink(const QString &path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  return st.st_uid == 0 || st.st_uid == ::getuid();
}

}  // namespace untrusted
