// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lesson configuration file and applying its flags to the windows.
#include "windows/lesson/velmo.h"
#include "windows/lesson_place.h"

#include "model/catalogue.h"
#include "model/config_apply.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "model/session.h"
#include "widgets/controls.h"
#include "widgets/menus.h"
#include "ui/message_box.h"
#include "ui/system_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

#include <cerrno>

int Velmo::ReportFileStatus(const QString &filespec) const { return QFileInfo(filespec).isFile() ? 1 : 0; }

namespace {

// What the administrator runs to put the installed default back in place of `file`.
QString defaultBack(const QString &file) {
  return QStringLiteral("върнете подразбиращата се: ") +
         systemfolders::commandToRestoreDefault(systemfolders::installedDefault(QFileInfo(file).fileName()), file);
}

}  // namespace

void Velmo::Zaredi_Nastrojki() {
  const QString name = place_.configurationFile;
  if (ReportFileStatus(name) < 1) {
    if (place_.machineWide) {
      const QFileInfo info(name);
      const QString why = info.isDir()       ? QStringLiteral("това е папка, а не файл")
                          : info.exists()    ? QStringLiteral("не е обикновен файл (FIFO, устройство или гнездо)")
                          : info.isSymLink() ? QStringLiteral("символна връзка към файл, който го няма")
                                             : QStringLiteral("файлът го няма");
      machineConfigurationFault(why, defaultBack(name));
      return;
    }
    Greska_Otgowor1(1);
    return;
  }
  // The file is only read: opening it for reading needs no change to its attributes.
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    const int error = errno;  // the failed open's, which nothing after it changed
    if (place_.machineWide) {
      if (error == EACCES || !QFileInfo(name).isReadable())
        machineConfigurationFault(QStringLiteral("няма права за четене"),
                                  QStringLiteral("направете я четима за всички: ") + systemfolders::commandToMakeReadable(name));
      else
        machineConfigurationFault(file.errorString(), defaultBack(name));
      return;
    }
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
  const QString mend = QStringLiteral("запишете я отново с „Настройка на урока“ (%1) или %2")
                           .arg(systemfolders::commandToEdit(place_.configurationFile), defaultBack(place_.configurationFile));
  switch (outcome) {
    case config::Outcome::WrongSize:
      if (place_.machineWide) {
        // Only one byte more than the record is read.
        machineConfigurationFault(file.size() > config::kFileSize
                                      ? QStringLiteral("файлът е повреден: има повече от %1 байта").arg(config::kFileSize)
                                      : QStringLiteral("файлът е повреден: има %1 байта вместо %2").arg(file.size()).arg(config::kFileSize),
                                  mend);
        return;
      }
      Greska_Otgowor1(3);
      return;
    case config::Outcome::OtherLesson:
      Zapis_Nastrojki = config::recordOf(file, 4);
      if (place_.machineWide) {
        machineConfigurationFault(QStringLiteral("това е настройка на друг урок („%1“), а не на „%2“")
                                      .arg(Razkodiraj_Nadpis().trimmed(), content_.lessonIdentity()),
                                  mend);
        return;
      }
      Greska_Otgowor1(1);
      return;
    case config::Outcome::Usable:
      return;
  }
}

void Velmo::machineConfigurationFault(const QString &why, const QString &mend) {
  const QString file = place_.configurationFile;
  if (place_.log)
    place_.log(QStringLiteral("настройката на урока за всички потребители %1 не може да се използва: %2. Поправка: %3.")
                   .arg(file, why, mend));
  const QStringList lines{
      QStringLiteral("Настройката на урока за всички потребители на този компютър, „%1“, не може да се използва: %2.")
          .arg(file, why),
      QStringLiteral("Урокът продължава, но учебният материал и речникът са заключени."),
      QStringLiteral("Само администраторът на компютъра може да я поправи; кажете на учителя."),
      QStringLiteral("За администратора: %1.").arg(mend)};
  showCatalogueMessage(messageBox_, lines, msgbox::OkOnly | msgbox::Critical);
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
