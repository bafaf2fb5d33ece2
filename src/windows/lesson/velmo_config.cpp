// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lesson configuration file and applying its flags to the windows.
#include "windows/lesson/velmo.h"
#include "windows/lesson_place.h"

#include "model/config_apply.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "model/session.h"
#include "widgets/controls.h"
#include "widgets/menus.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

int Velmo::ReportFileStatus(const QString &filespec) const { return QFileInfo(filespec).isFile() ? 1 : 0; }

void Velmo::Zaredi_Nastrojki() {
  const QString name = place_.configurationFile;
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

config::Targets Velmo::configTargets() { return config::Targets{session_.flags, List_Ur3, content_}; }

void Velmo::loadConfiguration(const QByteArray &file) {
  const config::Outcome outcome = config::apply(file, configTargets(), [&](int k) {
    Zapis_Nastrojki = config::recordOf(file, k);
    Obraboti_Zapis(k);
  });
  switch (outcome) {
    case config::Outcome::WrongSize:
      Greska_Otgowor1(3);
      return;
    case config::Outcome::OtherLesson:
      Zapis_Nastrojki = config::recordOf(file, 4);
      Greska_Otgowor1(1);
      return;
    case config::Outcome::Usable:
      return;
  }
}

void Velmo::Obraboti_Zapis(int k) {
  // The task list shows the tasks listed from the start; "Допълнително" names the rest.
  if (k == 2) listedTasks_ = content_.Uslowie_L(0).item(0).toInt();
}

QString Velmo::Razkodiraj_Nadpis() const { return config::decodedText(Zapis_Nastrojki); }

void Velmo::Prilozhi_Nastrojki() {
  const ContentStore &content = content_;
  auto off = [this](flag::Flag n) { return Procheti_Nastrojka(n) == 0; };

  if (off(flag::Appearance)) mnu_Cwqt->setEnabled(false);
  if (off(flag::ExtraMaterial)) menus::setItemEnabled(Sydyrv_pla[1], false);
  if (off(flag::Material)) {
    List_Ur0->setEnabled(false);
    Text_U[1]->setText(QStringLiteral("Достъпът до учебния материал е забранен!"));
  }
  if (off(flag::PointStrip)) {
    Shape_Lenta[0]->hide();
    Shape_Lenta[1]->hide();
  }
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
  if (off(flag::Focus)) mnu_Fokus->setEnabled(false);
}
