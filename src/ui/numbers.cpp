// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/numbers.h"

#include <QLocale>

QString learnerNumber(double value) {
  QString text = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
  const QString separator = QLocale().decimalPoint();
  if (separator != QStringLiteral(".")) text.replace(QLatin1Char('.'), separator);
  return text;
}
