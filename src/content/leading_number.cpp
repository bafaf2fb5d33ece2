// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/leading_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

double leadingNumber(const QString &text) {
  QString compact;
  compact.reserve(text.size());
  for (QChar c : text) {
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) compact.append(c);
  }

  auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  qsizetype i = 0;
  const qsizetype n = compact.size();
  QString number;
  if (i < n && (compact[i] == QLatin1Char('-') || compact[i] == QLatin1Char('+'))) {
    number.append(compact[i]);
    ++i;
  }
  qsizetype digits = 0;
  while (i < n && isDigit(compact[i])) {
    number.append(compact[i++]);
    ++digits;
  }
  if (i + 1 < n && compact[i] == QLatin1Char('.') && isDigit(compact[i + 1])) {
    if (digits == 0) number.append(QLatin1Char('0'));
    number.append(compact[i++]);
    while (i < n && isDigit(compact[i])) {
      number.append(compact[i++]);
      ++digits;
    }
  }
  if (digits == 0) return 0.0;
  bool ok = false;
  const double value = number.toDouble(&ok);  // always "." as the decimal point
  return ok ? value : 0.0;
}

qint64 roundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::nearbyint(value);  // the default rounding mode: halves to even
  if (r >= double(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
  if (r <= double(std::numeric_limits<qint64>::min())) return std::numeric_limits<qint64>::min();
  return qint64(r);
}

qint16 toInt16(qint64 value) {
  return qint16(std::clamp<qint64>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}
