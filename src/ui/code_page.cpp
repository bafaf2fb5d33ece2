// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace codepage {

namespace {
constexpr const char *kName = "windows-1251";
}

bool available() {
  return QStringEncoder(kName).isValid() && QStringDecoder(kName).isValid();
}

std::optional<QByteArray> encode(const QString &text) {
  QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) return std::nullopt;
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  return bytes;
}

QString decode(const QByteArray &bytes) {
  QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
  return decoder.decode(bytes);
}

}  // namespace codepage
