// SPDX-License-Identifier: GPL-3.0-or-later
// The task clock: the hint after its time, the author's solution when the time is up.
#include "windows/workbench/velmo_n.h"

#include "content/content_store.h"
#include "model/config_flags.h"
#include "model/task_clock.h"

#include <QAction>

#include <cmath>

// The clock belongs to the task whose condition is shown, Tekusha_Zadacha: while the
// difficulty question is up, the list already shows the task chosen next, and the time
// of the task still shown runs on.
void Velmo_n::Timer_n_Timer() {
  const int k = Tekusha_Zadacha;
  if (selectedTask() < 1 || k < 1 || !Text_Un[3]->text().isEmpty()) return;
  if (Text_Un[0]->isReadOnly()) {  // a finished task
    showFinished();
    return;
  }
  if (Ostawasho_Wreme > 0) {
    // Tenths do not add up exactly in binary: what is left of the last tick is nothing,
    // not a sliver that the clock would show as "-1" a moment later.
    Ostawasho_Wreme = task_clock::afterTick(Ostawasho_Wreme);
    Chasownik_Label0->setText(QString::number(qint64(std::floor(Ostawasho_Wreme))));
    Wreme_Zadacha(2);
    const double elapsed = content_.Wremena(1).number(k) - Ostawasho_Wreme;
    if (task_clock::hintDue(elapsed, Wreme_Upytwane) && Procheti_Nastrojka(flag::Hint) > 0) {
      Pokavi_Upytwane();
      content_.Wremena(0).setItemGrowing(k, QStringLiteral("0"));
    }
    return;
  }
  Izteklo_Wreme();
}

void Velmo_n::showFinished() {
  if (mnu_Proweri->isEnabled()) offerCheck();
  Ostawasho_Wreme = 0;
  Chasownik_Label0->clear();
  Pokavi_Upytwane();
  Pokavi_Reshenie();
}

void Velmo_n::Wreme_Zadacha(quint8 m) {
  const ContentStore &content = content_;
  const int k = Tekusha_Zadacha;
  const int factor = task_clock::complexityFactor(content.Wremena(4).number(k));
  if (m == 1) Ostawasho_Wreme = factor * content.Wremena(1).number(k);
  if (m == 2) Wreme_Upytwane = factor * content.Wremena(0).number(k);
}

void Velmo_n::Pokavi_Upytwane() {
  if (!Text_Un[4]->text().isEmpty()) return;
  const ItemList &lines = taskLines(Tekusha_Zadacha);
  const QString hint = lines.value(Procheti_Nastrojka(flag::Scrambled) > 0 ? 1 : 0);
  Text_Un[4]->setText(QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") + Fn_Decrypt(hint));
}

void Velmo_n::Pokavi_Reshenie() {
  if (!Text_Un[0]->isReadOnly()) return;
  const int k = Tekusha_Zadacha;
  const ItemList &lines = taskLines(k);
  const int first = int(content_.Redowe_L(2).number(k));
  QString solution;
  for (int i = qMax(0, first); i < lines.count(); ++i) solution += QStringLiteral("\r\n") + Fn_Decrypt(lines.item(i));
  Text_Un[3]->setText(solution);
  Wid_Kartina = 2;
  Pokavi_Kartina(qint16(k));
}

void Velmo_n::Izteklo_Wreme() {
  Text_Un[0]->setReadOnly(true);
  releaseAnswerViewer();
  // The program is no longer the learner's to change: its check is given up.
  if (checking()) {
    cancelCheck();
    Proverka->setText(QStringLiteral("Проверката е прекъсната: времето за задачата изтече."));
  }
  const int k = Tekusha_Zadacha;
  ContentStore &content = content_;
  content.Wremena(1).setItemGrowing(k, QStringLiteral("0"));
  content.Wremena(0).setItemGrowing(k, QStringLiteral("0"));
  Pokavi_Reshenie();
  offerCheck();
  Q_EMIT answersSettled();
}
