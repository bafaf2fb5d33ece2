// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/untrusted_folder.h"
#include "ui/untrusted_folder_parts.h"

#include "ui/code_page.h"

#include <QStringDecoder>

namespace untrusted {

QString readableName(const QByteArray &raw) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(raw);
  if (!utf8.hasError()) return text;
  return codepage::decode(raw);
}

bool readAtMost(FileRead *result, qint64 maxBytes, const std::function<qint64(char *into, qint64 room)> &readSome) {
  QByteArray bytes(qsizetype(qMin(result->size, maxBytes) + 1), Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (qint64(got) > maxBytes) break;
      bytes.resize(qMin(qsizetype(maxBytes + 1), bytes.size() * 2));
    }
    const qint64 n = readSome(bytes.data() + got, qint64(bytes.size() - got));
    if (n < 0) return false;
    if (n == 0) break;
    got += qsizetype(n);
  }
  if (qint64(got) > maxBytes) {
    result->tooLarge = true;
    result->size = qMax(result->size, qint64(got));
    return true;
  }
  bytes.truncate(got);
  result->bytes = std::move(bytes);
  return true;
}

}  // namespace untrusted
