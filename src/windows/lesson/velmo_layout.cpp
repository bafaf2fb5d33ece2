// SPDX-License-Identifier: GPL-3.0-or-later
// Proportional layout, the focus view and the way into the workbench.
#include "windows/lesson/velmo.h"

#include "content/leading_number.h"
#include "model/lists.h"
#include "widgets/form_area.h"
#include "widgets/twips.h"
#include "model/session.h"

#include <QMouseEvent>
#include <QLayout>
#include <QListWidget>

double Velmo::scaleWidth() const { return twips::fromPixels(form->width()); }
double Velmo::scaleHeight() const { return twips::fromPixels(form->height()); }

QList<QWidget *> Velmo::recordedControls() const {
  QList<QWidget *> out;
  auto take = [&](const auto &array, int entry) {
    for (int i = 0; i <= Broj_Kontroli[entry]; ++i) out << array[std::size_t(i)];
  };
  take(Text_U, 1);
  take(Label_U, 2);
  take(std::array<QWidget *, 1>{Picture_Ur0}, 3);
  take(std::array<QWidget *, 1>{List_Ur0}, 4);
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

  const QList<QWidget *> controls = recordedControls();
  for (int slot = 0; slot < controls.size(); ++slot) {
    if (controls[slot] == Shape_Lenta[0]) Nachalo_Lenta = quint8(slot);
    Proporcii[std::size_t(slot)] = controls::shareOf(controls[slot], scaleWidth(), scaleHeight());
  }
  recorded_ = true;
}

void Velmo::Form_Resize() {
  if (!recorded_) return;
  const QList<QWidget *> controls = recordedControls();
  for (int slot = 0; slot < controls.size(); ++slot)
    controls::placeByShare(controls[slot], Proporcii[std::size_t(slot)], scaleWidth(), scaleHeight());
  Q_EMIT areaResized(scaleWidth(), scaleHeight());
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
  font.setPointSizeF(qMax(1.0, session_.fontSize()));
  Text_U[2]->setFont(font);
  Q_EMIT fullSizeRequested(Text_U[2]->text(), false);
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

void Velmo::mnu_Wyprosi_Click() { Q_EMIT workbenchRequested(); }
