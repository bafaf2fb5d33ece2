// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archives.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace archives {

bool looksLikeArchive(const QString &path) {
  const QString lower = path.toLower();
  return lower.endsWith(QStringLiteral(".tar.gz")) || lower.endsWith(QStringLiteral(".tgz")) ||
         lower.endsWith(QStringLiteral(".tar"));
}

Contents read(const QString &path, qint64 maxBytes) {
  Contents contents;
  std::unique_ptr<struct archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_gnutar(reader.get());
  if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK) {
    contents.error = QString::fromLocal8Bit(archive_error_string(reader.get()));
    return contents;
  }
  archive_entry *entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status < ARCHIVE_WARN) {
      contents.error = QString::fromLocal8Bit(archive_error_string(reader.get()));
      break;
    }
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    File file;
    const char *name = archive_entry_pathname_utf8(entry);
    file.path = name != nullptr ? QString::fromUtf8(name) : QString::fromLocal8Bit(archive_entry_pathname(entry));
    while (file.path.startsWith(QStringLiteral("./"))) file.path.remove(0, 2);
    while (file.path.startsWith(QLatin1Char('/'))) file.path.remove(0, 1);
    file.size = archive_entry_size(entry);
    file.time = QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry));
    if (const char *owner = archive_entry_uname(entry)) file.owner = QString::fromLocal8Bit(owner);
    if (file.size <= maxBytes) {
      file.bytes.resize(file.size);
      const la_ssize_t got = archive_read_data(reader.get(), file.bytes.data(), size_t(file.size));
      if (got < 0) {
        contents.error = QString::fromLocal8Bit(archive_error_string(reader.get()));
        break;
      }
      file.bytes.truncate(got);
    }
    contents.files.append(std::move(file));
  }
  return contents;
}

}  // namespace archives
