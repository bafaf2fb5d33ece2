// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lesson configuration file and applying its flags to the windows.
#include "windows/lesson/velmo.h"

#include "app/lesson_app.h"
#include "content/leading_number.h"
#include "windows/viewers/velmo_glos.h"
#include "model/config_apply.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "widgets/controls.h"
#include "widgets/menus.h"
#include "windows/workbench/velmo_n.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

int Velmo::ReportFileStatus(const QString &filespec) const { return QFileInfo(filespec).isFile() ? 1 : 0; }

void Velmo::Zaredi_Nastrojki() {
  const QString name = app_.content().lessonIdentity() + QStringLiteral(".UFG");
  if (ReportFileStatus(name) < 1) {
    Greska_Otgowor1(1);
    return;
  }
  // The file is only read: opening it for reading needs no change to its attributes.
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    Greska_Otgowor1(3);
    return;
  }
  loadConfiguration(file.read(config::kFileSize + 1));
}

config::Targets Velmo::configTargets() {
  return config::Targets{Otgowori2, app_.velmo_n().List_Un4, List_Ur3, app_.content()};
}

void Velmo::loadConfiguration(const QByteArray &file) {
  switch (config::prepare(file, configTargets())) {
    case config::Outcome::WrongSize:
      Greska_Otgowor1(3);
      return;
    case config::Outcome::OtherLesson:
      Zapis_Nastrojki = config::recordOf(file, 4);
      Greska_Otgowor1(1);
      return;
    case config::Outcome::Usable:
      break;
  }
  for (int k = 1; k <= config::kRecordCount; ++k) {
    Zapis_Nastrojki = config::recordOf(file, k);
    Obraboti_Zapis(k);
  }
}

void Velmo::Obraboti_Zapis(int k) {
  config::applyRecord(k, Zapis_Nastrojki, configTargets());
  if (k != 2) return;
  // The task list shows the tasks listed from the start; "Допълнително" names the rest.
  const ItemList &catalogue = app_.content().Uslowie_L(0);
  const int listed = catalogue.item(0).toInt();
  Velmo_n &w = app_.velmo_n();
  w.List_Un[1]->clear();
  for (int i = 1; i <= listed; ++i) w.List_Un[1]->addItem(catalogue.item(i));
  if (w.List_Un[1]->count() < catalogue.count()) {
    w.mnu_All_zadachi->setText(QStringLiteral("+ ") + QString::number(catalogue.count() - w.List_Un[1]->count() - 1) +
                               QStringLiteral(" задачи"));
  }
}

QString Velmo::Razkodiraj_Nadpis() const { return config::decodedText(Zapis_Nastrojki); }

void Velmo::Prilozhi_Nastrojki() {
  ContentStore &content = app_.content();
  Velmo_n &w = app_.velmo_n();
  auto off = [this](flag::Flag n) { return Procheti_Nastrojka(n) == 0; };

  if (off(flag::TaskList)) w.List_Un[1]->setEnabled(false);

  // The dictionary: every term, in the list's sorted order.
  for (int i = 1; i < content.glos_All(0).count(); ++i) controls::insertSorted(w.List_Un[0], content.glos_All(0).item(i));
  if (off(flag::Dictionary)) {
    w.List_Un[0]->setEnabled(false);
    w.Text_Un[1]->setText(QStringLiteral("Достъпът до речника е забранен!"));
  } else {
    controls::selectRow(w.List_Un[0], int(roundHalfEven(List_Ur1.number(memory::Term))));
  }

  if (off(flag::Appearance)) mnu_Cwqt->setEnabled(false);
  // The task-type viewer locks its lists by flags 8 and 26 whenever it is built.
  app_.velmo_glos();
  if (off(flag::ExtraMaterial)) menus::setItemEnabled(Sydyrv_pla[1], false);
  if (off(flag::Material)) {
    List_Ur0->setEnabled(false);
    Text_U[1]->setText(QStringLiteral("Достъпът до учебния материал е забранен!"));
  }
  if (off(flag::SaveAnswerOnly)) menus::setItemEnabled(w.mnu_ZapReshen[2], false);
  if (off(flag::PointStrip)) {
    Shape_Lenta[0]->hide();
    Shape_Lenta[1]->hide();
  }
  w.mnu_ZapReshen[1]->setVisible(Procheti_Nastrojka(flag::SaveConditionAndAnswer) == 1);
  // Flags 19 … 23 each open two of the information items 3 … 9.
  for (int i = 3; i <= 7; ++i) {
    if (off(flag::Flag(flag::InformationFirst + i - 3))) {
      menus::setItemEnabled(Sydyrv_pla[i], false);
      menus::setItemEnabled(Sydyrv_pla[i + 2], false);
    }
  }
  for (int i = 1; i <= 9; ++i) {
    if (!content.Dopyln_M.contains(i) || content.Dopyln_M(i).isEmpty()) menus::setItemEnabled(Sydyrv_pla[i], false);
  }
  if (off(flag::Focus)) {
    mnu_Fokus->setEnabled(false);
    w.mnu_Pylen_Ekran->setEnabled(false);
  }
}
