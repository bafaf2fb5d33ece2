// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Reading folders that other people control, such as the learners' lesson folders that a
// teacher collects, often as the administrator. Nothing is reached through a symbolic
// link, for folders or files; only regular files are read; no open or read ever waits
// (a FIFO, a socket or a device where a file should be); every folder below the first
// is opened from its parent's open handle, so a name swapped for a link between the
// listing and the read is refused, not followed.
namespace untrusted {

enum class Kind { File, Folder, Link, Other };

// A name in a folder as it stood when the folder was listed.
struct Entry {
  QByteArray rawName;  // as the file system holds it, to open it by
  QString name;        // readable: UTF-8, or the lesson's code page when not valid UTF-8
  Kind kind = Kind::Other;
  qint64 size = 0;
  QDateTime time;  // last changed
};

struct FileRead {
  std::optional<QByteArray> bytes;  // nothing when not read
  qint64 size = 0;                  // the file's size, also when it was too large to read
  QDateTime time;
  bool tooLarge = false;  // larger than the limit: not read
  QString error;          // why it was not read, in Bulgarian; empty when read or too large
  QString identity;       // the file as read (device, inode, size, time of change)
};

// A file name's readable form: the bytes as UTF-8 when they are valid UTF-8, otherwise
// in the lesson's code page (a folder copied from a stick under another system).
QString readableName(const QByteArray &raw);

// Why opening or reading failed, in Bulgarian, for the system's error number.
QString readReason(int error);

class Folder {
 public:
  Folder() = default;

  // The folder at `path`, which the caller trusts up to its last component; that one is
  // never a symbolic link.
  static Folder open(const QString &path);
  // A folder inside this one, by the name its listing gave.
  Folder child(const Entry &entry) const;

  bool isOpen() const { return fd_ != nullptr; }
  int errorNumber() const { return error_; }
  // Why it could not be opened, in Bulgarian.
  QString error() const;
  // The path as shown: readable names joined by "/".
  const QString &path() const { return path_; }
  const QString &name() const { return name_; }
  // The owner's user name and home folder, from the system's user list; empty for an
  // owner the system does not know.
  QString ownerName() const;
  QString ownerHome() const;
  // What the file system calls this folder (device and inode): the same folder reached
  // by two paths has one key.
  QString key() const { return key_; }

  // Its names, "." and ".." left out, in the order of their raw bytes; links and other
  // non-files are listed as what they are, never looked through.
  QList<Entry> entries() const;
  // Reads the regular file `entry` names, at most `maxBytes` of it.
  FileRead read(const Entry &entry, qint64 maxBytes) const;
  // Removes the regular file `entry` names, only while it is still the file `read` read
  // (the same file, size and time of change): one changed or replaced since is kept.
  // Empty on success; otherwise why, in Bulgarian.
  QString remove(const Entry &entry, const FileRead &read) const;

  // A shared lock on the file `name` in this folder, held while the returned handle lives,
  // when no running program holds it alone (as a running lesson holds its lock file); an
  // empty handle when one does. The file is never made, nor reached through a link: with
  // no such file, an empty lock that is held.
  struct SharedLock {
    std::shared_ptr<int> fd;
    bool held = false;
  };
  SharedLock shareLock(const QByteArray &name) const;

 private:
  // The folder of the handle `fd` just opened (-1 with errno set when it could not be).
  static Folder opened(int fd, const QString &path, const QString &name);

  std::shared_ptr<int> fd_;
  int error_ = 0;
  QString path_;
  QString name_;
  QString key_;
  unsigned uid_ = 0;
};

// A file the teacher named (an archive), opened for reading without looking through a
// symbolic link at its last component and without waiting; only a regular file. The
// caller owns `fd` and closes it.
struct OpenedFile {
  int fd = -1;
  qint64 size = 0;
  QString key;    // device and inode, as Folder::key()
  QString error;  // in Bulgarian, when fd is -1
};
OpenedFile openFile(const QString &path);

// What `path` is, without looking through a link at its last component.
std::optional<Kind> kindOf(const QString &path);

// Whether `path` is a symbolic link that the administrator or the user running the
// program made.
bool isOwnLink(const QString &path);

}  // namespace untrusted
