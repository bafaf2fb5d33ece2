// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing terms and tasks, loading a task, and the workbench's pictures.
#include "windows/workbench/velmo_n.h"

#include "content/content_store.h"
#include "content/leading_number.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "model/task_types.h"
#include "widgets/twips.h"

#include <cmath>

int Velmo_n::selectedTask() const { return controls::selectedRow(List_Un[1]) + 1; }

const ItemList &Velmo_n::taskLines(int k) const {
  static const ItemList none;
  const ContentStore &content = content_;
  return content.Uslowie_L.contains(k) && k >= 1 ? content.Uslowie_L(k) : none;
}

void Velmo_n::List_Un_Click(int index) {
  ContentStore &content = content_;
  if (index == 0) {
    const int row = controls::selectedRow(List_Un[0]);
    if (row < 0) return;
    session_.setTerm(row);
    const QString term = List_Un[0]->item(row)->text();
    const ItemList &terms = content.glos_All(0);
    for (int i = 0; i < terms.count(); ++i) {
      if (terms.item(i) == term) {
        Text_Un[1]->setText(content.Glos.contains(i) ? content.Glos(i) : QString());
        Nomer_Termin = quint8(qBound(0, i, 255));
      }
    }
    Wid_Kartina = 0;
    Pokavi_Kartina(Nomer_Termin);
    return;
  }

  if (selectedTask() < 1) return;
  qint16 r = 1;
  bool refused = false;
  if (selectedTask() != Tekusha_Zadacha) {
    r = Smqna_Zadacha();
    refused = switchRefused_;
  }
  if (r == 0) {
    controls::selectRow(List_Un[1], 0);
    Tekusha_Zadacha = 1;
    session_.setRecordedTask(1);
  }
  // After No, going back to the task worked on has reloaded it already: one choice asks
  // each question at most once.
  if (refused) return;
  Zaredi_Zadacha();
}

qint16 Velmo_n::Smqna_Zadacha() {
  Timer_n->setEnabled(false);
  qint16 result = 1;
  switchRefused_ = Greska_Otgowor2(2) == QStringLiteral("No");
  if (switchRefused_) {
    const qint16 back = Tekusha_Zadacha >= 1 ? qint16(Tekusha_Zadacha - 1) : qint16(0);
    controls::selectRow(List_Un[1], back);  // loads the task worked on again
    result = back;
  }
  Timer_n->setEnabled(true);
  return result;
}

void Velmo_n::Zaredi_Zadacha() {
  ContentStore &content = content_;
  const int k = selectedTask();
  if (k < 1) return;
  if (content.Wremena(4).number(k) > 1 && Procheti_Nastrojka(flag::AskBeforeHardTask) > 0) {
    if (Greska_Otgowor2(3) != QStringLiteral("Yes")) {
      controls::selectRow(List_Un[1], Tekusha_Zadacha - 1);
      return;
    }
  }
  // Only now is the choice certain: a task with time left takes answers. (A task whose
  // time is used up keeps the entry as it is; the clock's first tick finishes it.)
  if (content.Wremena(1).number(k) > 0) Text_Un[0]->setReadOnly(false);
  // The answer of the task being left stays with that task.
  if (Tekusha_Zadacha >= 1) List_Un3.setItemGrowing(Tekusha_Zadacha, Text_Un[0]->text());
  releaseAnswerViewer();

  // A check belongs to the task it was made for.
  if (k != Tekusha_Zadacha) {
    cancelCheck();
    Proverka->setText({});
  }

  // Arriving at another task than the one whose clock runs starts its clock afresh.
  const bool restart = session_.recordedTask() != k;
  Tekusha_Zadacha = qint16(k);
  session_.setRecordedTask(k);
  if (restart) {
    Chasownik_Label0->clear();
    Wreme_Zadacha(1);
  }

  Text_Un[2]->setText({});
  Text_Un[3]->setText({});
  Text_Un[4]->setText({});
  Wid_Kartina = 1;
  Pokavi_Kartina(qint16(k));

  const ItemList &lines = taskLines(k);
  const int first = int(content.Redowe_L(1).number(k));
  const int end = int(content.Redowe_L(2).number(k));
  QString condition;
  for (int i = first; i < end; ++i) condition += QStringLiteral("\r\n") + Fn_Decrypt(lines.value(i));
  Text_Un[2]->setText(condition);

  Text_Un[0]->setText(List_Un3.value(k));
  offerCheck();
  Q_EMIT answersSettled();
}

void Velmo_n::Pokavi_Kartina(qint16 p) {
  const ContentStore &content = content_;
  const double x = content.Spi_GR.contains(Wid_Kartina) ? leadingNumber(content.Spi_GR(Wid_Kartina).value(p)) : 0;
  if (std::floor(x) < 1) {
    Picture_Un0->setPicture(content.Grafika_W(1));
    return;
  }
  const qint64 n = roundHalfEven(x);
  Picture_Un0->setPicture(content.Grafika_G.contains(int(n)) ? content.Grafika_G(int(n)) : content.Grafika_W(1));
}

void Velmo_n::Picture_Un_Click() {
  const ContentStore &content = content_;
  if (Picture_Un0->picture().isEmpty()) return;  // the empty picture
  const int k = Tekusha_Zadacha;
  switch (Wid_Kartina) {
    case 0: Nomer_Mashab = content.Spi_GR(0).value(Nomer_Termin); break;
    case 1: Nomer_Mashab = content.Spi_GR(1).value(k); break;
    case 2: Nomer_Mashab = content.Spi_GR(2).value(k); break;
    default: return;
  }
  const int n = int(leadingNumber(Nomer_Mashab));
  if (!content.Grafika_G.contains(n)) return;
  const Picture &picture = content.Grafika_G(n);
  if (picture.isEmpty()) return;
  // A picture smaller than the box both ways already shows in full.
  if (Picture_Un0->width() > picture.width() && Picture_Un0->height() > picture.height()) return;
  Q_EMIT pictureRequested(picture, 100, 150);
}

void Velmo_n::mnu_All_zadachi_Click() {
  const int p = controls::selectedRow(List_Un[1]);
  const ItemList &catalogue = content_.Uslowie_L(0);
  List_Un[1]->clear();
  for (int i = 1; i < catalogue.count(); ++i) List_Un[1]->addItem(catalogue.item(i));
  // Choosing the same position again reloads the task without the switch question.
  controls::selectRow(List_Un[1], p);
  mnu_All_zadachi->setEnabled(false);
  mnu_All_zadachi->setText(QStringLiteral("+0 задачи"));
}

void Velmo_n::mnu_Tip_Wid_Click() {
  ContentStore &content = content_;
  ItemList &byLevel = content.Wremena(3);
  ItemList &bySolution = content.Wremena(5);
  byLevel.clear();
  bySolution.clear();
  for (int i = 1; i <= List_Un[1]->count(); ++i) {
    byLevel.append(task_types::line(QStringLiteral("Сложност ") + content.Wremena(4).value(i), i));
    bySolution.append(task_types::line(content.Wremena(6).value(i), i));
  }
  Q_EMIT taskTypesRequested();  // with nothing selected
}
