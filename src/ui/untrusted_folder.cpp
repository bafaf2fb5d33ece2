// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/untrusted_folder.h"

#include "ui/code_page.h"

#include <QStringDecoder>

namespace untrusted {

QString readableName(const QByteArray &raw) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(raw);
  if (!utf8.hasError()) return text;
  return codepage::decode(raw);
}

}  // namespace untrusted
