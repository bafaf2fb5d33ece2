// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/config_apply.h"

#include "content/content_store.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "ui/numbers.h"

namespace config {

const QString kUndescribedMethod = QStringLiteral("вид решение не е описан");

Outcome prepare(const QByteArray &file, Targets t) {
  if (file.size() != kFileSize) return Outcome::WrongSize;
  const QString identity = decodedText(recordOf(file, 4));
  t.settings.setItemGrowing(settings::Identity, identity);
  if (identity != t.content.lessonIdentity()) return Outcome::OtherLesson;

  // The lesson keeps as many tasks as the file offers, when the content holds them.
  ItemList &catalogue = t.content.Uslowie_L(0);
  const qint32 offered = qMax(0, recordOf(file, 1).number);
  while (catalogue.count() > 1 && catalogue.count() > qint64(offered) + 1) catalogue.removeLast();
  return Outcome::Usable;
}

void applyRecord(int k, const Record &r, Targets t) {
  ContentStore &content = t.content;
  const int tasks = qMin(content.Uslowie_L(0).count() - 1, kValueCount);
  const int points = qMin(content.Plan_Velmo(0).count() - 1, kValueCount);

  switch (k) {
    case 1:
      for (int i = 0; i < kValueCount; ++i) t.flags.set(i + 1, (r.values[std::size_t(i)] & 1) != 0);
      break;
    case 2: {
      for (int i = 0; i < tasks; ++i) content.Wremena(4).setItemGrowing(i + 1, QString::number(r.values[std::size_t(i)] % 10));
      // The lesson describes the kind of solution of its first tasks only; every further
      // task the file offers gets a line in the task-type overview all the same.
      for (int i = content.Wremena(6).count(); i <= tasks; ++i) content.Wremena(6).setItemGrowing(i, kUndescribedMethod);
      ItemList &catalogue = content.Uslowie_L(0);
      catalogue.setItem(0, QString::number(qBound(0, r.number, catalogue.count() - 1)));
      break;
    }
    case 3:
      for (int i = 0; i < tasks; ++i) content.Wremena(0).setItemGrowing(i + 1, QString::number(r.values[std::size_t(i)]));
      t.settings.setItemGrowing(settings::Version, QString::number(r.number));
      break;
    case 4:
      for (int i = 0; i < tasks; ++i) content.Wremena(1).setItemGrowing(i + 1, QString::number(r.values[std::size_t(i)]));
      t.settings.setItemGrowing(settings::Identity, decodedText(r));
      t.settings.setItemGrowing(settings::Date, QString::number(r.number));
      break;
    case 5:
      for (int i = 0; i < points; ++i) {
        const qint64 length = content.Podtochki.contains(i + 1) ? content.Podtochki(i + 1).size() : 0;
        content.Wremena(2).setItemGrowing(i + 1, learnerNumber(viewingSeconds(length, r.values[std::size_t(i)])));
      }
      break;
    default:
      break;
  }
}

double viewingSeconds(qint64 length, qint16 factor) {
  return qBound(1.0, double(length * factor) / 100.0 + 2.0, 32767.0);
}

Outcome apply(const QByteArray &file, Targets targets, const std::function<void(int k)> &applied) {
  const Outcome outcome = prepare(file, targets);
  if (outcome != Outcome::Usable) return outcome;
  for (int k = 1; k <= kRecordCount; ++k) {
    applyRecord(k, recordOf(file, k), targets);
    if (applied) applied(k);
  }
  return Outcome::Usable;
}

}  // namespace config
