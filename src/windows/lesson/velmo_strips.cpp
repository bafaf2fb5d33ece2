// SPDX-License-Identifier: GPL-3.0-or-later
// The viewing timer: the chosen point's seconds run down on the point strip, and the
// plan strip advances with every point whose time is over.
#include "windows/lesson/velmo.h"

#include "content/leading_number.h"
#include "model/config_flags.h"

#include <QListWidget>

namespace {

// The integer nearest to x, halves to the even neighbour.
qint64 N(float x) { return roundHalfEven(double(x)); }

}  // namespace

void Velmo::Timer1_Timer() {
  ++Broj_Impulsi;
  if (Broj_Impulsi % 10 == 0) Stypka_Sekunda();
}

void Velmo::Stypka_Sekunda() {
  if (Wreme_Tochki[0] == 0) return;
  const int p = controls::selectedRow(List_Ur0) + 1;
  if (p < 1 || p > kMaxPoints) return;
  const qint16 b = Wreme_Tochki[std::size_t(p)];
  if (b <= 0) {
    Skrij_Lenta_Tochka();
    return;
  }
  if (Procheti_Nastrojka(flag::PointStrip) > 0) {
    Shape_Lenta[0]->show();
    Shape_Lenta[1]->show();
    mnu_Wyprosi->setEnabled(false);
  }
  Wreme_Tochki[std::size_t(p)] = qint16(b - 1);
  advancePointStrip(1);

  if (Wreme_Tochki[std::size_t(p)] == 0) {
    Minati_Tochki[std::size_t(p)] = 1;
    if (Minati_Tochki[0] > 0) --Minati_Tochki[0];
    if (Minati_Tochki[0] == 0) mnu_Wyprosi->setEnabled(true);
    if (Procheti_Nastrojka(flag::WorkbenchAfterEachPoint) == 1) mnu_Wyprosi->setEnabled(true);
    Napredni_Plan();
  }
}

void Velmo::Nastroi_Lenta_Tochka(int slot) {
  Q_ASSERT_X(slot >= 0 && std::size_t(slot) + 1 < Proporcii.size(), "Nastroi_Lenta_Tochka", "not a strip slot");
  const auto h = float(scaleHeight());
  auto &r = Razmeri_Lenta;
  const auto &p = Proporcii;
  r.Gorna_Izminato = h / p[std::size_t(slot + 1)][1];
  r.Wisochina_Ostawa = h / p[std::size_t(slot)][3];
  r.Wisochina_Izminato = h / p[std::size_t(slot + 1)][3];
  // A point always has a second at least; should one not, its strip goes in one step.
  r.Stypka_Wisochina = float(Srok_Tochka > 0 ? N(r.Wisochina_Ostawa) / Srok_Tochka : N(r.Wisochina_Ostawa));
}

void Velmo::advancePointStrip(float seconds) {
  auto &r = Razmeri_Lenta;
  r.Gorna_Izminato -= seconds * r.Stypka_Wisochina;
  r.Wisochina_Ostawa -= seconds * r.Stypka_Wisochina;
  if (r.Wisochina_Ostawa < 1) r.Wisochina_Ostawa = 0;
  r.Wisochina_Izminato += seconds * r.Stypka_Wisochina;
  controls::setTwipsHeight(Shape_Lenta[0], r.Wisochina_Ostawa);
  const QRectF used = controls::twipsGeometry(Shape_Lenta[1]);
  controls::place(Shape_Lenta[1], used.x(), r.Gorna_Izminato, used.width(), r.Wisochina_Izminato);
}

void Velmo::keepPointStripProgress() {
  if (Wreme_Tochki[0] == 0 || Srok_Tochka <= 0) return;
  const int p = controls::selectedRow(List_Ur0) + 1;
  if (p < 1 || p > kMaxPoints || Minati_Tochki[std::size_t(p)] != 0) return;
  const int spent = Srok_Tochka - Wreme_Tochki[std::size_t(p)];
  if (spent < 0) return;
  Nastroi_Lenta_Tochka(Nachalo_Lenta - 2);
  advancePointStrip(float(spent));
}

void Velmo::Skrij_Lenta_Tochka() {
  Shape_Lenta[0]->hide();
  Shape_Lenta[1]->hide();
  List_Ur0->setEnabled(true);
}

void Velmo::Napredni_Plan() {
  if (Procheti_Nastrojka(flag::PlanStrip) < 1) {
    Shape_Lenta[2]->hide();
    Shape_Lenta[3]->hide();
    return;
  }
  Shape_Lenta[2]->show();
  Shape_Lenta[3]->show();
  const QString tip = QStringLiteral(" Лявата (зелената) част представя какъв материал от плана е преминат, "
                                     "а дясната (червената) оставащият ");
  Label_U[1]->setToolTip(tip);
  Label_U[1]->setAccessibleDescription(tip.trimmed());

  auto &r = Razmeri_Lenta;
  if (r.Minati_Stypki > Broj_Tochki - 1) return;
  r.Minati_Stypki += 1;
  advancePlanStrip(1);
}

void Velmo::advancePlanStrip(float steps) {
  auto &r = Razmeri_Lenta;
  r.Lqwo_Ostawa += steps * r.Stypka_Shirina;
  r.Shirina_Ostawa -= steps * r.Stypka_Shirina;
  if (r.Shirina_Ostawa < 10) {
    r.Shirina_Ostawa = 0;
    Shape_Lenta[2]->hide();
  }
  r.Shirina_Minato += steps * r.Stypka_Shirina;
  const QRectF left = controls::twipsGeometry(Shape_Lenta[2]);
  controls::place(Shape_Lenta[2], r.Lqwo_Ostawa, left.y(), r.Shirina_Ostawa, left.height());
  controls::setTwipsWidth(Shape_Lenta[3], r.Shirina_Minato);
}

void Velmo::Nastroi_Lenti() {
  Nachalo_Lenta = quint8(Nachalo_Lenta + 2);
  measurePlanStrip();
}

void Velmo::measurePlanStrip() {
  const std::size_t s = Nachalo_Lenta;
  Q_ASSERT_X(s + 1 < Proporcii.size(), "measurePlanStrip", "not a strip slot");
  const auto w = float(scaleWidth());
  auto &r = Razmeri_Lenta;
  r.Lqwo_Ostawa = w / Proporcii[s][0];
  r.Shirina_Ostawa = w / Proporcii[s][2];
  r.Shirina_Minato = w / Proporcii[s + 1][2];
  r.Minati_Stypki = 0;
  // A lesson has at least one point; without one the strip has nowhere to go.
  r.Stypka_Shirina = float(Broj_Tochki > 0 ? N(r.Shirina_Ostawa) / Broj_Tochki : 0);
  planMeasured_ = true;
}

void Velmo::keepPlanStripProgress() {
  // Measured anew also before the first point is done: the first step must start from
  // the strip at the window's present width, not at the width it had at start-up.
  if (!planMeasured_) return;
  const float done = Razmeri_Lenta.Minati_Stypki;
  measurePlanStrip();
  Razmeri_Lenta.Minati_Stypki = done;
  if (done > 0) advancePlanStrip(done);
}
