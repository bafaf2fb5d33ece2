// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/lesson_text.h"

#include <cstring>

LessonText LessonText::fromUtf8(const QByteArray &bytes) {
  LessonText t;
  t.utf8_ = bytes;
  return t;
}

QString LessonText::text() const {
  QString s = QString::fromUtf8(utf8_);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return s;
}

qsizetype LessonText::size() const {
  qsizetype n = 0;
  char before = 0;
  for (const char c : utf8_) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;  // a lead byte; past U+FFFF, two UTF-16 units
    if (c == '\n' && before != '\r') ++n;            // a bare LF is shown as CR LF
    before = c;
  }
  return n;
}

bool LessonText::isUtf8(const QByteArray &bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
  const auto *end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII, eight bytes at a time.
    while (end - p >= 8) {
      quint64 eight;
      std::memcpy(&eight, p, 8);
      if ((eight & 0x8080808080808080ULL) != 0) break;
      p += 8;
    }
    if (p == end) break;
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int follow = 0;
    unsigned int low = 0x80, high = 0xBF;  // the allowed range of the first follow byte
    if (b >= 0xC2 && b <= 0xDF) {
      follow = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      follow = 2;
      if (b == 0xE0) low = 0xA0;   // no overlong form
      if (b == 0xED) high = 0x9F;  // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
      follow = 3;
      if (b == 0xF0) low = 0x90;   // no overlong form
      if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      return false;
    }
    if (end - p <= follow) return false;
    if (p[1] < low || p[1] > high) return false;
    for (int i = 2; i <= follow; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
    }
    p += follow + 1;
  }
  return true;
}
