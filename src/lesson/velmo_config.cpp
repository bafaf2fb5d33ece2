// Reading the lesson configuration file and applying its flags to the windows.
#include "lesson/velmo.h"

#include "app/lesson_app.h"
#include "content/leading_number.h"
#include "content/velmo_glos.h"
#include "lesson/config_flags.h"
#include "ui/controls.h"
#include "ui/menus.h"
#include "ui/numbers.h"
#include "workbench/velmo_n.h"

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

void Velmo::loadConfiguration(const QByteArray &file) {
  ContentStore &content = app_.content();
  if (file.size() != config::kFileSize) {
    Greska_Otgowor1(3);
    return;
  }

  Zapis_Nastrojki = config::recordOf(file, 4);
  const QString identity = Razkodiraj_Nadpis();
  List_Ur3.setItem(1, identity);
  if (identity != content.lessonIdentity()) {
    Greska_Otgowor1(1);
    return;
  }

  // The lesson keeps as many tasks as the file offers, when the content holds them.
  ItemList &catalogue = content.Uslowie_L(0);
  const qint32 offered = qMax(0, config::recordOf(file, 1).number);
  while (catalogue.count() > 1 && catalogue.count() > qint64(offered) + 1) catalogue.removeLast();

  for (int k = 1; k <= config::kRecordCount; ++k) {
    Zapis_Nastrojki = config::recordOf(file, k);
    Obraboti_Zapis(k);
  }
}

void Velmo::Obraboti_Zapis(int k) {
  ContentStore &content = app_.content();
  const config::Record &r = Zapis_Nastrojki;
  const int tasks = qMin(content.Uslowie_L(0).count() - 1, config::kValueCount);
  const int points = qMin(content.Plan_Velmo(0).count() - 1, config::kValueCount);

  switch (k) {
    case 1: {
      ItemList &copy = app_.velmo_n().List_Un4;
      copy.clear();
      copy.append(QStringLiteral(" "));
      for (int i = 0; i < config::kValueCount; ++i) {
        const QString flag = QString::number(r.values[i] & 1);
        Otgowori2.setItemGrowing(i + 1, flag);
        copy.append(flag);
      }
      break;
    }
    case 2: {
      for (int i = 0; i < tasks; ++i) content.Wremena(4).setItemGrowing(i + 1, QString::number(r.values[i] % 10));
      ItemList &catalogue = content.Uslowie_L(0);
      const int listed = qBound(0, r.number, catalogue.count() - 1);
      catalogue.setItem(0, QString::number(listed));
      Velmo_n &w = app_.velmo_n();
      w.List_Un[1]->clear();
      for (int i = 1; i <= listed; ++i) w.List_Un[1]->addItem(catalogue.item(i));
      if (w.List_Un[1]->count() < catalogue.count()) {
        w.mnu_All_zadachi->setText(QStringLiteral("+ ") + QString::number(catalogue.count() - w.List_Un[1]->count() - 1) +
                                   QStringLiteral(" задачи"));
      }
      break;
    }
    case 3:
      for (int i = 0; i < tasks; ++i) content.Wremena(0).setItemGrowing(i + 1, QString::number(r.values[i]));
      List_Ur3.setItem(3, QString::number(r.number));
      break;
    case 4:
      for (int i = 0; i < tasks; ++i) content.Wremena(1).setItemGrowing(i + 1, QString::number(r.values[i]));
      List_Ur3.setItem(1, Razkodiraj_Nadpis());
      List_Ur3.setItem(10, QString::number(r.number));
      break;
    case 5:
      for (int i = 0; i < points; ++i) {
        const qint64 length = content.Podtochki.contains(i + 1) ? content.Podtochki(i + 1).size() : 0;
        // A point must keep a time of at least one second: the strips divide by it.
        const double seconds = qBound(1.0, double(length * r.values[i]) / 100.0 + 2.0, 32767.0);
        content.Wremena(2).setItemGrowing(i + 1, learnerNumber(seconds));
      }
      break;
    default:
      break;
  }
}

QString Velmo::Razkodiraj_Nadpis() const { return config::decodedText(Zapis_Nastrojki); }

void Velmo::Prilozhi_Nastrojki() {
  ContentStore &content = app_.content();
  Velmo_n &w = app_.velmo_n();
  auto off = [this](int n) { return Procheti_Nastrojka(n) == 0; };

  if (off(1)) w.List_Un[1]->setEnabled(false);

  // The dictionary: every term, in the list's sorted order.
  for (int i = 1; i < content.glos_All(0).count(); ++i) controls::insertSorted(w.List_Un[0], content.glos_All(0).item(i));
  if (off(4)) {
    w.List_Un[0]->setEnabled(false);
    w.Text_Un[1]->setText(QStringLiteral("Достъпът до речника е забранен!"));
  } else {
    controls::selectRow(w.List_Un[0], int(roundHalfEven(List_Ur1.number(1))));
  }

  if (off(7)) mnu_Cwqt->setEnabled(false);
  // The task-type viewer locks its lists by flags 8 and 26 whenever it is built.
  app_.velmo_glos();
  if (off(9)) menus::setItemEnabled(Sydyrv_pla[1], false);
  if (off(10)) {
    List_Ur0->setEnabled(false);
    Text_U[1]->setText(QStringLiteral("Достъпът до учебния материал е забранен!"));
  }
  if (off(11)) menus::setItemEnabled(w.mnu_ZapReshen[2], false);
  if (off(13)) {
    Shape_Lenta[0]->hide();
    Shape_Lenta[1]->hide();
  }
  w.mnu_ZapReshen[1]->setVisible(Procheti_Nastrojka(15) == 1);
  for (int i = 3; i <= 7; ++i) {
    if (off(16 + i)) {
      menus::setItemEnabled(Sydyrv_pla[i], false);
      menus::setItemEnabled(Sydyrv_pla[i + 2], false);
    }
  }
  for (int i = 1; i <= 9; ++i) {
    if (content.Dopyln_M(i).isEmpty()) menus::setItemEnabled(Sydyrv_pla[i], false);
  }
  if (off(24)) {
    mnu_Fokus->setEnabled(false);
    w.mnu_Pylen_Ekran->setEnabled(false);
  }
}
