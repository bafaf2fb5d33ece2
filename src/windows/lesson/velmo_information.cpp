// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson information and authors menus, the popup on the window's free area, and
// the full size of the point's picture.
#include "windows/lesson/velmo.h"


#include <QMenu>
#include <QMouseEvent>

void Velmo::Sydyrv_pla_Click(int Index) {
  ContentStore &content = content_;
  Text_U[1]->setText({});
  Text_U[1]->setText(content.Dopyln_M.contains(Index) ? content.Dopyln_M(Index) : QString());
  if (!(content.Grafika_W(3) == content.Grafika_W(1))) {
    Picture_Ur0->setPicture(content.Grafika_W(3));
    Nomer_Kartina = 3;
    Iztochnik_Kartina = 2;
  }
}

void Velmo::awtori_Click(int Index) {
  ContentStore &content = content_;
  Text_U[1]->setText(content.Reklama_Par.contains(Index) ? content.Reklama_Par(Index) : QString());
  if (Index == 1) {
    Nomer_Kartina = 2;
    Iztochnik_Kartina = 2;
    Picture_Ur0->setPicture(content.Grafika_W(2));
  }
}

void Velmo::Picture_Ur_Click() {
  if (Nomer_Kartina < 1) return;
  const ContentStore &content = content_;
  const auto &source = Iztochnik_Kartina == 2 ? content.Grafika_W : content.Grafika_G;
  if (!source.contains(Nomer_Kartina)) return;
  const Picture &picture = source(Nomer_Kartina);
  if (picture.isEmpty()) return;
  // A picture that the box shows whole needs no larger window.
  if (Picture_Ur0->height() > picture.height() && Picture_Ur0->width() > picture.width()) return;
  Q_EMIT pictureRequested(picture, 100, 100);
}

bool Velmo::Form_MouseDown(QMouseEvent *event) {
  if (event->button() != Qt::RightButton) return false;
  mnu_Sydyrv_plan->popup(event->globalPosition().toPoint());
  return true;
}
