// SPDX-License-Identifier: GPL-3.0-or-later
// Proportional layout, the focus view and the way into the workbench.
#include "windows/lesson/velmo.h"

#include "app/lesson_app.h"
#include "content/leading_number.h"
#include "windows/viewers/velmo_zad.h"
#include "model/lists.h"
#include "widgets/form_area.h"
#include "widgets/twips.h"
#include "widgets/window_place.h"
#include "windows/workbench/velmo_n.h"

#include <QMouseEvent>
#include <QLayout>
#include <QListWidget>

double Velmo::scaleWidth() const { return twips::fromPixels(form->width()); }
double Velmo::scaleHeight() const { return twips::fromPixels(form->height()); }

QList<QWidget *> Velmo::recordedControls() {
  Velmo_n &w = app_.velmo_n();
  QList<QWidget *> out;
  auto take = [&](const auto &array, int entry) {
    for (int i = 0; i <= Broj_Kontroli[entry]; ++i) out << array[std::size_t(i)];
  };
  take(Text_U, 1);
  take(w.Text_Un, 11);
  take(Label_U, 2);
  take(std::array<QWidget *, 1>{w.Chasownik_Label0}, 12);
  take(std::array<QWidget *, 1>{Picture_Ur0}, 3);
  take(std::array<QWidget *, 1>{w.Picture_Un0}, 13);
  take(std::array<QWidget *, 1>{List_Ur0}, 4);
  take(w.List_Un, 14);
  take(Shape_Lenta, 5);
  return out;
}

void Velmo::Zapomni_Proporcii() {
  Broj_Kontroli = {};
  Broj_Kontroli[1] = 1;   // Text_U
  Broj_Kontroli[2] = 3;   // Label_U
  Broj_Kontroli[3] = 0;   // Picture_Ur
  Broj_Kontroli[4] = 0;   // List_Ur: the visible plan only
  Broj_Kontroli[5] = 3;   // Shape_Lenta
  Broj_Kontroli[11] = 4;  // Text_Un
  Broj_Kontroli[12] = 0;  // Chasownik_Label
  Broj_Kontroli[13] = 0;  // Picture_Un
  Broj_Kontroli[14] = 1;  // List_Un

  const QList<QWidget *> controls = recordedControls();
  const auto sw = float(scaleWidth());
  const auto sh = float(scaleHeight());
  for (int slot = 0; slot < controls.size(); ++slot) {
    if (controls[slot] == Shape_Lenta[0]) Nachalo_Lenta = quint8(slot);
    const QRectF g = controls::twipsGeometry(controls[slot]);
    Proporcii[std::size_t(slot)] = {sw / float(g.x()), sh / float(g.y()), sw / float(g.width()), sh / float(g.height())};
  }
  recorded_ = true;
}

void Velmo::Form_Resize() {
  if (!recorded_) return;
  const auto sw = float(scaleWidth());
  const auto sh = float(scaleHeight());
  const QList<QWidget *> controls = recordedControls();
  for (int slot = 0; slot < controls.size(); ++slot) {
    const std::array<float, 4> &p = Proporcii[std::size_t(slot)];
    controls::place(controls[slot], sw / p[0], sh / p[1], sw / p[2], sh / p[3]);
  }
  // The strips keep the share of the point's time spent and of the plan covered.
  keepPointStripProgress();
  keepPlanStripProgress();
}

bool Velmo::eventFilter(QObject *watched, QEvent *event) {
  if (watched == form && event->type() == QEvent::Resize) Form_Resize();
  if (watched == form && event->type() == QEvent::MouseButtonPress && Form_MouseDown(static_cast<QMouseEvent *>(event)))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

void Velmo::mnu_Fokus_Click() {
  Text_U[2]->setText(Text_U[1]->text());
  QFont font = Text_U[2]->font();
  font.setPointSizeF(qMax(1.0, leadingNumber(List_Ur1.value(memory::FontSize))));
  Text_U[2]->setFont(font);

  Velmo_Zad &viewer = app_.velmo_zad();
  viewer.Obsho_Pole->setReadOnly(true);
  viewer.Obsho_Pole->setText(Text_U[2]->text());
  controls::selectRow(viewer.List_font, int(roundHalfEven(List_Ur1.number(memory::FontSizeRow))));
  bringToFront(&viewer);
}

void Velmo::followRestoredWorkbench() {
  if (!isMaximized()) return;
  const QRect normal = normalGeometry();
  setWindowState(windowState() & ~Qt::WindowMaximized);
  setGeometry(normal);
  // Hidden, the window hears of its new size only when shown: lay it out now.
  layout()->invalidate();
  layout()->activate();
  Form_Resize();
}

void Velmo::mnu_Wyprosi_Click() { app_.showWorkbench(); }
