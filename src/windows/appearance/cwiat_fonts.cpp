// SPDX-License-Identifier: GPL-3.0-or-later
// The font chooser of the settings window: the installed font families, the sizes and
// the sample "Шрифт".
#include "model/appearance_list.h"
#include "windows/appearance/cwiat.h"
#include "content/leading_number.h"
#include "widgets/controls.h"
#include "ui/list_order.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace {

// Fonts the lesson's texts were written in, and the metric-compatible families that
// stand in for them where they are not installed. A name is listed when its stand-in is
// what the font system really gives for it, so a teacher finds the lesson's design font
// under the name the lesson uses.
struct StandIn {
  const char *name;
  const char *family;
};
constexpr StandIn kStandIns[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

QStringList installedFamilies() {
  QStringList names;
  for (const QString &family : QFontDatabase::families()) {
    if (!QFontDatabase::isPrivateFamily(family)) names.append(family);
  }
  for (const StandIn &s : kStandIns) {
    const QString name = QString::fromLatin1(s.name);
    if (names.contains(name)) continue;
    if (QFontInfo(QFont(name)).family() == QLatin1String(s.family)) names.append(name);
  }
  names.removeDuplicates();
  std::sort(names.begin(), names.end(), sortsBefore);
  return names;
}

}  // namespace

void Cwiat::Zaredi_shriftowe() {
  List_font[0]->clear();
  List_font[0]->addItems(installedFamilies());
  const QString stored = list().value(appearance::FontName);
  for (int j = 0; j < List_font[0]->count(); ++j) {
    if (List_font[0]->item(j)->text() == stored) controls::selectRow(List_font[0], j);
  }
}

void Cwiat::List_font_Click(int i) {
  const int row = controls::selectedRow(List_font[i]);
  if (row < 0) return;
  const QString text = List_font[i]->item(row)->text();
  if (i == 0) {
    QFont font = Text_Cv0->font();
    font.setFamily(text);
    Text_Cv0->setFont(font);
    list().setItem(appearance::FontName, text);
    return;
  }
  setSampleSize(text);
  // The size the font system gives may carry a fraction; the entry keeps a whole number.
  list().setItem(appearance::FontSize, QString::number(roundHalfEven(Text_Cv0->font().pointSizeF())));
}

void Cwiat::setSampleSize(const QString &size) {
  const std::optional<double> points = appearance::fontSize(size);
  if (!points) return;
  QFont font = Text_Cv0->font();
  font.setPointSizeF(*points);
  Text_Cv0->setFont(font);
}
