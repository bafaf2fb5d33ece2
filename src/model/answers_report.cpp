// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/answers_report.h"

#include "content/item_list.h"

namespace answers_report {

QString name(bool scrambledTexts) {
  return scrambledTexts ? QStringLiteral("kodirani.otgovori@urok.invalid") : QStringLiteral("otgovori@urok.invalid");
}

QString compose(const ItemList &answers, int tasks) {
  const QString lineEnd = QStringLiteral("\r\n");
  QString text = heading() + lineEnd;
  for (int i = 1; i <= tasks; ++i) {
    const QString answer = answers.value(i);
    if (answer.size() > kLongestLeftOut) text += QStringLiteral("Задача ") + QString::number(i) + lineEnd + answer + lineEnd;
  }
  return text;
}

}  // namespace answers_report
