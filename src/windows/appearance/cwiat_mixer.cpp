// SPDX-License-Identifier: GPL-3.0-or-later
// The colour mixer of the settings window: four roles, three sliders, the live preview.
#include "model/appearance_list.h"
#include "windows/appearance/cwiat.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

void Cwiat::cwetowe_RGB(const qint32 &colour) {
  const appearance::Rgb rgb = appearance::split(colour);
  Cherwen = quint8(rgb.red);
  Zelen = quint8(rgb.green);
  Sin = quint8(rgb.blue);
}

void Cwiat::Opredeli_cwqt() {
  ItemList &look = list();
  const qint32 formColour = appearance::colourEntry(look, appearance::FormColour);
  const qint32 textBackground = appearance::colourEntry(look, appearance::TextBackground);
  const qint32 textColour = appearance::colourEntry(look, appearance::TextColour);
  colour::setBackground(picColor, formColour);
  colour::setBackground(Option1[0], formColour);
  colour::setBackground(Text_Cv0, textBackground);
  colour::setBackground(Option1[1], textBackground);
  colour::setForeground(Text_Cv0, textColour);
  colour::setBackground(Option1[2], textColour);
  colour::setBackground(Option1[3], appearance::colourEntry(look, appearance::ButtonColour));

  for (int r = 0; r < appearance::kRoles; ++r) {
    cwetowe_RGB(appearance::colourEntry(look, appearance::packedEntry(r)));
    look.setItem(appearance::componentEntry(r, 0), QString::number(Cherwen));
    look.setItem(appearance::componentEntry(r, 1), QString::number(Zelen));
    look.setItem(appearance::componentEntry(r, 2), QString::number(Sin));
  }
}

void Cwiat::Otdelni_Update() {
  for (int k = 0; k < 3; ++k) Label_ST[k]->setText(QString::number(Slider1[k]->value()));
  switch (Nomer_cwqt) {
    case 0: colour::setBackground(form, Tekusht_cwqt); break;
    case 1: colour::setBackground(Text_Cv0, Tekusht_cwqt); break;
    case 2: colour::setForeground(Text_Cv0, Tekusht_cwqt); break;
    default: break;  // the button colour shows on its swatch only
  }
  colour::setBackground(Option1[Nomer_cwqt], Tekusht_cwqt);
  colour::setBackground(picColor, Tekusht_cwqt);
  Label_Cv[3]->setText(appearance::colourCode(Tekusht_cwqt));
}

void Cwiat::Option1_Click(int r) {
  Nomer_cwqt = quint8(r);
  const ItemList &look = list();
  setSliders(appearance::componentValue(look.value(appearance::componentEntry(r, 0))),
             appearance::componentValue(look.value(appearance::componentEntry(r, 1))),
             appearance::componentValue(look.value(appearance::componentEntry(r, 2))));
  Tekusht_cwqt = sliderColour();
  Otdelni_Update();
}

void Cwiat::Slider1_Scroll(int k) {
  const int base = appearance::packedEntry(Nomer_cwqt);
  ItemList &look = list();
  look.setItem(base + 1 + k, QString::number(Slider1[k]->value()));
  Tekusht_cwqt = sliderColour();
  look.setItem(base, QString::number(Tekusht_cwqt));
  Otdelni_Update();
}

void Cwiat::setSliders(int red, int green, int blue) {
  const int values[3] = {red, green, blue};
  for (int k = 0; k < 3; ++k) {
    const QSignalBlocker quiet(Slider1[k]);
    Slider1[k]->setValue(values[k]);
  }
}

qint32 Cwiat::sliderColour() const {
  return colour::rgb(Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value());
}
