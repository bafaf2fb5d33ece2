// SPDX-License-Identifier: GPL-3.0-or-later
// The archives on Debian, through libarchive.
#include "ui/archives.h"

#include "ui/untrusted_folder.h"

#include <QFile>
#include <QHash>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace archives {

namespace {

// Writes and reads archives through libarchive, which is handed open descriptors and no paths.
// write() creates a new file, adds the members one by one and removes the file again when a step
// fails. read() walks the headers once, asks the caller's keep about what is not a folder, and
// holds the accepted contents in memory. Names and hard link targets go through the same cleaning,
// so "./a/b" and "a/b" meet under one key when a link looks for its original. Both directions turn
// libarchive's failures into text with reasonOf().
QString cleanPath(QString path) {
  while (path.startsWith(QStringLiteral("./"))) path.remove(0, 2);
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  return path;
}

// The member's name: its bytes as the archive holds them, read as UTF-8 when they are,
// otherwise in the lesson's code page.
QString nameOf(const char *raw) { return raw == nullptr ? QString() : cleanPath(untrusted::readableName(QByteArray(raw))); }

// libarchive's reason, in Bulgarian where it is a common one.
QString reasonOf(struct archive *reader) {
  const int error = archive_errno(reader);
  const char *said = archive_error_string(reader);
  const QString text = said != nullptr ? QString::fromLocal8Bit(said) : QString();
  const QString lower = text.toLower();
  // The order decides when a message fits several tests: one holding both "truncated" and
  // "invalid" is reported as incomplete, not as damaged.
  if (lower.contains(QStringLiteral("truncated")) || lower.contains(QStringLiteral("premature end")) ||
      lower.contains(QStringLiteral("unexpected end")))
    return QStringLiteral("архивът е непълен (прекъснат при копирането?)");
  if (lower.contains(QStringLiteral("unrecognized archive format")))
    return QStringLiteral("файлът не е архив (.tar, .tar.gz, .tgz или .zip)");
  if (lower.contains(QStringLiteral("damaged")) || lower.contains(QStringLiteral("invalid")) ||
      lower.contains(QStringLiteral("corrupt")) || lower.contains(QStringLiteral("crc")))
    return QStringLiteral("архивът е повреден (%1)").arg(text);
  // libarchive reports its own format and usage faults as EILSEQ and EINVAL, and the
  // rest as -1; any other number is the system's.
  if (error > 0 && error != EILSEQ && error != EINVAL) return untrusted::readReason(error);
  return text.isEmpty() ? QStringLiteral("архивът е повреден") : QStringLiteral("архивът е повреден (%1)").arg(text);
}

}  // namespace

QString write(const QString &path, const QList<Member> &members) {
  const QByteArray native = QFile::encodeName(path);
  // O_EXCL makes the call fail when the name is taken, even by a dangling link, so the unlink()
  // calls below concern a file made here.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    return error == EEXIST ? QStringLiteral("„%1“ вече го има: изберете ново име на архива").arg(path)
                           : QStringLiteral("архивът „%1“ не може да се създаде: %2").arg(path, untrusted::readReason(error));
  }
  // The reason is built by the caller before this body runs, so close() and unlink() cannot
  // overwrite the errno it came from.
  auto fail = [&](const QString &why) {
    ::close(fd);
    ::unlink(native.constData());
    return QStringLiteral("архивът „%1“ не е записан: %2").arg(path, why);
  };
  std::unique_ptr<struct archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
  archive_write_add_filter_gzip(writer.get());
  // Restricted pax writes plain tar headers and adds extended ones where a value does not fit,
  // such as a long or non-Latin name.
  archive_write_set_format_pax_restricted(writer.get());
  if (archive_write_open_fd(writer.get(), fd) != ARCHIVE_OK) return fail(reasonOf(writer.get()));
  for (const Member &m : members) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    const QByteArray name = m.path.toUtf8();
    const QByteArray owner = m.owner.toUtf8();
    // A member without bytes is written as an empty file.
    const QByteArray bytes = m.bytes.value_or(QByteArray());
    archive_entry_set_pathname_utf8(entry.get(), name.constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0600);
    // Tar stores the size ahead of the data, so it must be set before the header is written; a
    // shorter write below counts as a failure.
    archive_entry_set_size(entry.get(), bytes.size());
    if (m.time.isValid()) archive_entry_set_mtime(entry.get(), m.time.toSecsSinceEpoch(), 0);
    if (!owner.isEmpty()) archive_entry_set_uname_utf8(entry.get(), owner.constData());
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK ||
        archive_write_data(writer.get(), bytes.constData(), size_t(bytes.size())) != bytes.size())
      return fail(reasonOf(writer.get()));
  }
  // Closing the writer puts out the last compressed bytes and the end of the archive, so it must
  // come before fsync(). It leaves the descriptor open, because the descriptor was opened here.
  if (archive_write_close(writer.get()) != ARCHIVE_OK) return fail(reasonOf(writer.get()));
  if (::fsync(fd) != 0) return fail(untrusted::readReason(errno));
  // fail() would close the descriptor a second time, so this branch removes the file itself.
  if (::close(fd) != 0) {
    ::unlink(native.constData());
    return QStringLiteral("архивът „%1“ не е записан: %2").arg(path, untrusted::readReason(errno));
  }
  return {};
}


Contents read(const QString &path, const Keep &keep) {
  Contents contents;
  const untrusted::OpenedFile file = untrusted::openFile(path);
  if (file.fd < 0) {
    contents.error = file.error;
    return contents;
  }
  contents.key = file.key;
  // A shared_ptr runs its deleter even for a null pointer. Declared before the reader, it is
  // destroyed after it, so the descriptor outlives libarchive's use of it on each return.
  const std::shared_ptr<void> closer(nullptr, [fd = file.fd](void *) { ::close(fd); });
  std::unique_ptr<struct archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_gnutar(reader.get());
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_fd(reader.get(), file.fd, 64 * 1024) != ARCHIVE_OK) {
    contents.error = reasonOf(reader.get());
    return contents;
  }
  // Where the kept members are, for hard links that share their contents.
  QHash<QString, qsizetype> kept;
  archive_entry *entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    // Failures lie below ARCHIVE_WARN, so a member that came with a mere warning is still taken.
    // After a failure the members gathered so far stay in the result.
    if (status < ARCHIVE_WARN) {
      contents.error = reasonOf(reader.get());
      break;
    }
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFDIR) continue;
    Member member;
    const char *utf8 = archive_entry_pathname_utf8(entry);
    member.path = utf8 != nullptr ? nameOf(utf8) : nameOf(archive_entry_pathname(entry));
    member.kind = type == AE_IFREG ? Kind::File : type == AE_IFLNK ? Kind::Link : Kind::Other;
    member.size = archive_entry_size(entry);
    member.time = QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry));
    if (const char *owner = archive_entry_uname(entry)) member.owner = QString::fromLocal8Bit(owner);
    const char *target = archive_entry_hardlink(entry);
    // A hard link's entry may carry no file type of its own and would otherwise count as Other.
    if (target != nullptr) member.kind = Kind::File;
    const qint64 allowed = keep(member.path, member.size);
    // Data left unread here is passed over by the next header call.
    if (allowed < 0) continue;
    if (target != nullptr) {
      member.hardLinkTo = nameOf(target);
      // Just members kept earlier in the archive are found. A link to a skipped or too large one
      // is still listed, with hardLinkTo set and no bytes.
      if (const auto at = kept.constFind(member.hardLinkTo); at != kept.cend()) {
        const Member &original = contents.members.at(*at);
        member.size = original.size;
        member.bytes = original.bytes;
      }
      contents.members.append(std::move(member));
      continue;
    }
    if (member.kind != Kind::File) {
      contents.members.append(std::move(member));
      continue;
    }
    // A zip entry may not state its size up front; it then reads as 0 and passes here, and the
    // count in the loop below decides.
    member.tooLarge = member.size > allowed;
    if (!member.tooLarge) {
      // The archive's own size is not trusted: never more than allowed is kept.
      QByteArray bytes;
      bytes.reserve(qsizetype(member.size));
      char chunk[64 * 1024];
      la_ssize_t got = 0;
      while ((got = archive_read_data(reader.get(), chunk, sizeof chunk)) > 0) {
        // Tested before appending, so the buffer stays within the limit: with 100000 allowed, a
        // first chunk of 65536 is kept and a second of 65536 stops the loop.
        if (qint64(bytes.size()) + got > allowed) {
          member.tooLarge = true;
          break;
        }
        bytes.append(chunk, qsizetype(got));
      }
      if (got < 0) {
        contents.error = reasonOf(reader.get());
        contents.members.append(std::move(member));
        // The while loop has already ended, so this leaves the walk over the members: the damaged
        // one is listed without bytes and nothing after it is read.
        break;
      }
      if (!member.tooLarge) {
        member.bytes = std::move(bytes);
        // The size before the append below is the index this member will get. An index stays valid
        // when the list grows, and a repeated path replaces the earlier one.
        kept.insert(member.path, contents.members.size());
      }
    }
    contents.members.append(std::move(member));
  }
  return contents;
}

}  // namespace archives
