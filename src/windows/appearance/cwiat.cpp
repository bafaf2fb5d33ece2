// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/appearance/cwiat.h"

#include "model/session.h"
#include "model/session.h"
#include "model/appearance_list.h"
#include "content/item_list.h"
#include "widgets/colour.h"
#include "widgets/controls.h"
#include "widgets/form_area.h"
#include "widgets/window_place.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>

namespace {

QLabel *captionLabel(QWidget *parent, const QString &text, const QString &tooltip) {
  QLabel *l = controls::label(parent, text, tooltip);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(9.75);  // the integer constructor would make it 9
  l->setFont(font);
  return l;
}

}  // namespace

Cwiat::Cwiat(Session &session) : session_(session) {
  setAttribute(Qt::WA_DeleteOnClose);  // built anew at every opening
  setWindowTitle(QStringLiteral("Формиране на цвят/избор на шрифт"));
  form = new FormArea(5535, 4710, this);
  form->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  colour::setBackground(form, colour::rgb(128, 128, 128));
  setCentralWidget(form);

  picColor = new QLabel(form);
  controls::describe(picColor, QStringLiteral("Получен цвят"), QStringLiteral("Получен изходен цвят"));
  controls::place(picColor, 240, 120, 5055, 915);
  colour::setBackground(picColor, colour::rgb(192, 192, 192));

  Label_Cv[3] = captionLabel(form, QStringLiteral("Цвят"),
                             QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система "));
  controls::place(Label_Cv[3], 795, 1150, 4020, 255);

  const qint32 componentColour[3] = {colour::rgb(192, 0, 0), colour::rgb(0, 192, 0), colour::rgb(0, 0, 192)};
  const QString letters[3] = {QStringLiteral("Ч"), QStringLiteral("З"), QStringLiteral("С")};
  const QString values[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
  const QString sliderTips[3] = {
      QStringLiteral("Промяна на стойн остта на червената съставка "),
      QStringLiteral("Промяна на стойн остта на зелената съставка "),
      QStringLiteral("Промяна на стойн остта на синята съставка "),
  };
  const QString valueTips[3] = {
      QStringLiteral("Цифрова стойност на червения цвят в обхвата [0 - 255] "),
      QStringLiteral("Цифрова стойност на зеления цвят в обхвата [0 - 255] "),
      QStringLiteral("Цифрова стойност на синия цвят в обхвата [0 - 255] "),
  };
  const QString sliderNames[3] = {QStringLiteral("Червено"), QStringLiteral("Зелено"), QStringLiteral("Синьо")};
  for (int k = 0; k < 3; ++k) {
    const double top = 1560 + 480 * k;
    Label_Cv[k] = captionLabel(form, letters[k], {});
    controls::place(Label_Cv[k], 120, top, 320, 315);
    colour::setForeground(Label_Cv[k], componentColour[k]);

    Slider1[k] = new QSlider(Qt::Horizontal, form);
    Slider1[k]->setRange(0, 255);
    controls::describe(Slider1[k], sliderNames[k], sliderTips[k]);
    controls::place(Slider1[k], 440, top, 3000, 315);
    Label_Cv[k]->setBuddy(Slider1[k]);
    // Every move by the learner, with the mouse or the keyboard; the program moves the
    // sliders with their signals blocked.
    connect(Slider1[k], &QSlider::valueChanged, this, [this, k] { Slider1_Scroll(k); });

    Label_ST[k] = captionLabel(form, values[k], valueTips[k]);
    controls::place(Label_ST[k], 3440, top, 315, 315);
    colour::setForeground(Label_ST[k], componentColour[k]);
  }

  const QString roleCaptions[4] = {QStringLiteral("Цвят форма"), QStringLiteral("Фон текст"),
                                   QStringLiteral("Цвят текст"), QStringLiteral("Цвят бутон")};
  const QString optionTips[4] = {
      QStringLiteral(" За настройване цвета на фона на формата "),
      QStringLiteral(" За настройване цвета на фона в текстовите полета "),
      QStringLiteral(" За настройване цвета на текста в текстовите полета "),
      QStringLiteral(" За настройване цвета на фона на бутоните "),
  };
  const QString captionTips[4] = {
      QStringLiteral("За настройване цвета на фона на формата "),
      QStringLiteral("За настройване цвета на фона в текстовите полета "),
      QStringLiteral(" За настройване цвета на текста в текстовите полета "),
      QStringLiteral(" За настройване цвета на фона на бутоните "),
  };
  for (int r = 0; r < 4; ++r) {
    const double top = 1560 + 480 * r;
    Option1[r] = new QRadioButton(form);
    controls::describe(Option1[r], roleCaptions[r], optionTips[r]);
    controls::place(Option1[r], 3860, top, 345, 285);
    Label_Cv[5 + r] = captionLabel(form, roleCaptions[r], captionTips[r]);
    controls::place(Label_Cv[5 + r], 4200, top, 1155, 285);
    Label_Cv[5 + r]->setBuddy(Option1[r]);
    // A click, the arrow keys within the group and a screen reader's press all click.
    connect(Option1[r], &QRadioButton::clicked, this, [this, r] { Option1_Click(r); });
  }
  Option1[0]->setChecked(true);

  List_font[0] = controls::listBox(form, QStringLiteral("Шрифт"), QStringLiteral(" Определя избрания шрифт "));
  controls::place(List_font[0], 600, 2900, 2655, 1200);

  Label_Cv[4] = captionLabel(form, QStringLiteral("Размер  шрифт"),
                             QStringLiteral("Показва размера на буквите във формирания текст "));
  controls::place(Label_Cv[4], 3860, 3450, 1490, 285);

  List_font[1] = controls::listBox(form, QStringLiteral("Размер на шрифта"), QStringLiteral(" Определя размера на буквите "));
  controls::place(List_font[1], 3840, 3840, 855, 735);
  for (int size = 8; size <= 14; ++size) List_font[1]->addItem(QString::number(size));
  Label_Cv[4]->setBuddy(List_font[1]);

  Text_Cv0 = new QLineEdit(QStringLiteral("Шрифт"), form);
  controls::describe(Text_Cv0, QStringLiteral("Образец"),
                     QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));
  controls::place(Text_Cv0, 600, 4200, 2655, 405);
  Text_Cv0->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  for (int i = 0; i < 2; ++i) connect(List_font[i], &ListBox::chosen, this, [this, i] { List_font_Click(i); });

  QMenuBar *bar = menuBar();
  mnu_zapis = bar->addAction(QStringLiteral("Запис"));
  mnu_Otkaz = bar->addAction(QStringLiteral("Отказ"));
  connect(mnu_zapis, &QAction::triggered, this, &Cwiat::mnu_zapis_Click);
  connect(mnu_Otkaz, &QAction::triggered, this, &Cwiat::mnu_Otkaz_Click);
  // A fixed border: the controls keep their design places, so a larger window would
  // only add empty grey.
  setFixedBorder(this, QSize(form->sizeHint().width(), form->sizeHint().height() + menuBar()->sizeHint().height()));
}

Cwiat::~Cwiat() = default;

ItemList &Cwiat::list() { return session_.look; }

void Cwiat::Form_Load() {
  // The font chooser first: its choices set the sample's font and size.
  Zaredi_shriftowe();
  setSampleSize(list().value(appearance::FontSize));
  const QString storedSize = list().value(appearance::FontSize);
  for (int j = 0; j < List_font[1]->count(); ++j) {
    if (List_font[1]->item(j)->text() == storedSize) controls::selectRow(List_font[1], j);
  }

  Opredeli_cwqt();
  setSliders(appearance::componentValue(list().value(appearance::componentEntry(0, 0))),
             appearance::componentValue(list().value(appearance::componentEntry(0, 1))),
             appearance::componentValue(list().value(appearance::componentEntry(0, 2))));
  Nomer_cwqt = 0;
  Option1[0]->setChecked(true);
}

void Cwiat::mnu_zapis_Click() {
  list().setItem(appearance::FontName, Text_Cv0->font().family());
  Q_EMIT saved();
  close();
}

void Cwiat::mnu_Otkaz_Click() { close(); }
