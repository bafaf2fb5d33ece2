// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/appearance_list.h"

#include "content/leading_number.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace appearance {

ItemList initialList() {
  return ItemList({
      QStringLiteral("всичко това е за управление на цветове"),
      QStringLiteral("Times New Roman"), QStringLiteral("12"),
      QStringLiteral("128"), QStringLiteral("128"), QStringLiteral("0"), QStringLiteral("0"),
      QStringLiteral("32768"), QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("0"),
      QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0"),
      QStringLiteral("192"), QStringLiteral("192"), QStringLiteral("0"), QStringLiteral("0"),
  });
}

qint32 colourValue(const QString &text) {
  const double value = leadingNumber(text);
  constexpr double lowest = std::numeric_limits<qint32>::min();
  constexpr double highest = std::numeric_limits<qint32>::max();
  if (!(value >= lowest)) return std::numeric_limits<qint32>::min();  // NaN reads as the lowest too
  if (value >= highest) return std::numeric_limits<qint32>::max();
  return qint32(roundHalfEven(value));
}

Rgb split(qint32 value) {
  const auto bits = quint32(value);
  return {int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF)};
}

int componentValue(const QString &text) {
  const double value = leadingNumber(text);
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return int(roundHalfEven(value));
}

QString colourCode(qint32 value) {
  return QStringLiteral("Цвят в 10/16-тичен код = ") + QString::number(value) + QStringLiteral(" /H") +
         QString::number(quint32(value), 16).toUpper();
}

std::optional<double> fontSize(const QString &text) {
  QString number = text.trimmed();
  const QString separator = QLocale().decimalPoint();
  if (separator != QStringLiteral(".")) number.replace(separator, QStringLiteral("."));
  bool ok = false;
  const double size = QLocale::c().toDouble(number, &ok);
  if (!ok || std::isnan(size)) return std::nullopt;
  return qBound(kMinFontSize, size, kMaxFontSize);
}

Look look(const ItemList &list) {
  Look l;
  l.fontName = list.value(FontName).trimmed().isEmpty() ? QString() : list.value(FontName);
  l.fontSize = fontSize(list.value(FontSize));
  l.form = colourEntry(list, FormColour);
  l.textBackground = colourEntry(list, TextBackground);
  l.textColour = colourEntry(list, TextColour);
  l.button = colourEntry(list, ButtonColour);
  return l;
}

}  // namespace appearance
