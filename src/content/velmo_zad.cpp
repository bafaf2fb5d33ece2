#include "content/velmo_zad.h"

#include "ui/colour.h"
#include "ui/controls.h"
#include "ui/form_area.h"
#include "ui/twips.h"

#include <QListWidget>
#include <QVBoxLayout>

Velmo_Zad::Velmo_Zad(LessonApp &app) : app_(app) {
  setWindowTitle(QStringLiteral("Изберете желана стойност за размер на шрифта"));
  auto *form = new FormArea(11715, 6915, this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form);

  List_font = controls::listBox(form, QStringLiteral("Размер на шрифта"), QStringLiteral(" Изберете желан размер на шрифта"));
  controls::place(List_font, 120, 120, 1815, 330);
  colour::setBackground(List_font, colour::rgb(0, 192, 0));
  QFont listFont(QStringLiteral("Arial"), 12);
  List_font->setFont(listFont);
  for (int size = 10; size <= 40; size += 2) List_font->addItem(QString::number(size));

  Obsho_Pole = controls::textBox(form, QStringLiteral("Текст"), QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
  controls::place(Obsho_Pole, 120, 600, 11500, 6315);
  colour::setBackground(Obsho_Pole, colour::rgb(0, 128, 0));
  resize(form->sizeHint());
}

Velmo_Zad::~Velmo_Zad() = default;
