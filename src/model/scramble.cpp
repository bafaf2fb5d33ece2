// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/scramble.h"

#include "ui/code_page.h"

#include <algorithm>

namespace scramble {

namespace {

constexpr QChar kFiller = QLatin1Char('#');

// The code of one character in the code page, if it has one.
std::optional<quint8> codeOf(QChar c) {
  // The code page leaves 0x98 without a character; it stands for itself here, so
  // that every byte has a character and back.
  if (c.unicode() == 0x98) return quint8(0x98);
  const std::optional<QByteArray> bytes = codepage::encode(QString(c));
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return quint8(bytes->at(0));
}

QChar characterOf(quint8 code) {
  if (code == 0x98) return QChar(0x98);
  return codepage::decode(QByteArray(1, char(code))).at(0);
}

quint8 keyOf(int j) { return quint8((j % kModulus) + kOffset); }

}  // namespace

QString descramble(const QString &stored) {
  QString text = stored;
  std::reverse(text.begin(), text.end());
  text.chop(1);  // the filler
  for (int j = 1; j <= text.size(); ++j) {
    const std::optional<quint8> code = codeOf(text.at(j - 1));
    if (code) text[j - 1] = characterOf(quint8(*code ^ keyOf(j)));
  }
  return text;
}

std::optional<QString> scramble(const QString &text) {
  QString coded;
  for (int j = 1; j <= text.size(); ++j) {
    const std::optional<quint8> code = codeOf(text.at(j - 1));
    if (!code) return std::nullopt;
    const quint8 scrambled = quint8(*code ^ keyOf(j));
    if (scrambled == '\r' || scrambled == '\n') return std::nullopt;
    coded.append(characterOf(scrambled));
  }
  std::reverse(coded.begin(), coded.end());
  return kFiller + coded;
}

}  // namespace scramble
