// SPDX-License-Identifier: GPL-3.0-or-later
// The visible plan and the choice of a plan point.
#include "windows/lesson/velmo.h"

#include "content/leading_number.h"
#include "model/config_flags.h"
#include "model/plan.h"

#include <QListWidget>
#include <algorithm>
#include <limits>

// Fills the plan list and turns a click on it into the point's text, picture and running time.
// List_Ur_Click finds the text and picture by the row's title, but the times by row number. The
// seconds it sets are what Stypka_Sekunda counts down, and Nastroi_Lenti must have run before the
// first click.
void Velmo::Postroi_Plan() {
  ContentStore &content = content_;
  for (const QString &line : plan::buildVisiblePlan(content.Plan_Velmo(0), List_Ur2)) List_Ur0->addItem(line);
  Text_U[0]->setText(content.Plan_Velmo(0).value(0));

  bool numeric = false;
  const double opening = content.Spi_GR(3).value(0).trimmed().toDouble(&numeric);
  Nomer_Kartina = numeric ? int(opening) : 0;  // the loader has checked it is a number
  showPointPicture();
}

void Velmo::showPointPicture() {
  if (Nomer_Kartina > 0) {
    showPicture(Nomer_Kartina);
    Iztochnik_Kartina = 1;
  } else {
    Picture_Ur0->setPicture(content_.Grafika_W(1));
  }
}

void Velmo::List_Ur_Click() {
  if (Procheti_Nastrojka(flag::Material) < 1) return;

  const int k = controls::selectedRow(List_Ur0) + 1;
  if (k < 1 || k > kMaxPoints) return;
  // A non-zero slot 0 tells Stypka_Sekunda that a point was chosen.
  Wreme_Tochki[0] = qint16(k);
  const QString title = List_Ur0->item(k - 1)->text();

  ContentStore &content = content_;
  const std::optional<int> entry = plan::findEntry(content.Plan_Velmo(0), title);
  if (entry && content.Podtochki.contains(*entry)) Text_U[1]->setText(content.Podtochki(*entry));

  const double picture = leadingNumber(content.Spi_GR(3).value(entry.value_or(0)));
  Nomer_Kartina = int(std::clamp<double>(picture, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  showPointPicture();

  if (Minati_Tochki[k] == 0) {
    // With the flag at 0, a point left with 60 of its 90 seconds starts again at 90; otherwise it
    // goes on from 60.
    const qint16 seconds =
        Procheti_Nastrojka(flag::ResumePoint) == 0 ? toInt16(roundHalfEven(content.Wremena(2).number(k))) : Wreme_Tochki[k];
    Wreme_Tochki[k] = seconds;
    Srok_Tochka = seconds;
    Q_ASSERT_X(Nachalo_Lenta >= 2, "List_Ur_Click", "the strips' slots are not recorded");
    // Nastroi_Lenti moved Nachalo_Lenta from slot 8 to 10, the plan strip, so 10 - 2 = 8 is the
    // point strip.
    Nastroi_Lenta_Tochka(Nachalo_Lenta - 2);
  }

  // Skrij_Lenta_Tochka enables the list again, one step after the seconds reach 0.
  if (Procheti_Nastrojka(flag::PlanOpenDuringPoint) < 1) List_Ur0->setEnabled(false);
}

void Velmo::showPicture(int number) {
  ContentStore &content = content_;
  Picture_Ur0->setPicture(content.Grafika_G.contains(number) ? content.Grafika_G(number) : Picture{});
}
