// SPDX-License-Identifier: GPL-3.0-or-later
// "Цвят/шрифт": the lesson window's appearance into the settings window.
#include "app/lesson_app.h"
#include "model/appearance_list.h"
#include "windows/appearance/cwiat.h"
#include "windows/lesson/velmo.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"
#include "ui/numbers.h"
#include "widgets/window_place.h"
#include "windows/workbench/velmo_n.h"

void Velmo::mnu_Cwqt_Click() {
  Wzemi_cwetowe();
  bringToFront(&app_.cwiat());
}

void Velmo::Wzemi_cwetowe() {
  ItemList &look = app_.velmo_n().List_Un2;
  const QFont topic = Text_U[0]->font();
  look.setItem(appearance::FontName, topic.family());
  look.setItem(appearance::FontSize, learnerNumber(topic.pointSizeF()));
  look.setItem(appearance::FormColour, QString::number(colour::background(form)));
  look.setItem(appearance::TextColour, QString::number(colour::foreground(Text_U[0])));
  look.setItem(appearance::TextBackground, QString::number(colour::background(Text_U[0])));
  look.setItem(appearance::ButtonColour, QString::number(colour::background(Label_U[3])));
  bringToFront(&app_.cwiat());
}
