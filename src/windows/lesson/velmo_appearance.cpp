// SPDX-License-Identifier: GPL-3.0-or-later
// "Цвят/шрифт": the lesson window's appearance into the settings window.
#include "model/appearance_list.h"
#include "windows/lesson/velmo.h"
#include "widgets/colour.h"
#include "widgets/controls.h"
#include "widgets/form_area.h"
#include "ui/numbers.h"
#include "model/session.h"

// Copies the topic field's font and colours, the form's background and one label's background into
// the session's appearance list as text, then asks for the settings window by signal. applyLook
// runs the other way and paints a finished look onto the widgets. The list holds one value for a
// whole group of widgets, so a single widget is read for each group that applyLook paints.
void Velmo::mnu_Cwqt_Click() {
  Wzemi_cwetowe();
  Q_EMIT appearanceSettingsRequested();
}

void Velmo::Wzemi_cwetowe() {
  ItemList &look = session_.look;
  const QFont topic = Text_U[0]->font();
  look.setItem(appearance::FontName, topic.family());
  look.setItem(appearance::FontSize, learnerNumber(topic.pointSizeF()));
  look.setItem(appearance::FormColour, QString::number(colour::background(form)));
  look.setItem(appearance::TextColour, QString::number(colour::foreground(Text_U[0])));
  look.setItem(appearance::TextBackground, QString::number(colour::background(Text_U[0])));
  // Label_U[3] answers for Label_U[0] too, since applyLook gives both the same button colour.
  look.setItem(appearance::ButtonColour, QString::number(colour::background(Label_U[3])));
  Q_EMIT appearanceSettingsRequested();
}

void Velmo::applyLook(const appearance::Look &look) {
  for (QWidget *w : std::initializer_list<QWidget *>{form, Label_U[1], Label_U[2], Picture_Ur0}) colour::setBackground(w, look.form);
  colour::setBackground(Label_U[0], look.button);
  colour::setBackground(Label_U[3], look.button);
  for (QWidget *w : std::initializer_list<QWidget *>{Text_U[0], Text_U[1], List_Ur0}) {
    colour::setBackground(w, look.textBackground);
    colour::setForeground(w, look.textColour);
    controls::setFont(w, look.fontName, look.fontSize);
  }
}
