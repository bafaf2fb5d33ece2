#include "content/velmo_glos.h"

#include "ui/controls.h"
#include "ui/form_area.h"

#include <QListWidget>
#include <QVBoxLayout>

Velmo_Glos::Velmo_Glos(LessonApp &app) : app_(app) {
  setWindowTitle(QStringLiteral("Тип и сложност на задачи"));
  auto *form = new FormArea(7410, 2040, this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form);

  Wremena3 = controls::listBox(form, QStringLiteral("Сложност на задачите"),
                               QStringLiteral(" Описва във възходящ ред сложността на задачите "));
  controls::place(Wremena3, 100, 120, 7260, 915);
  Wremena5 = controls::listBox(form, QStringLiteral("Тип решение на задачите"),
                               QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
  controls::place(Wremena5, 100, 1080, 7260, 915);
  resize(form->sizeHint());
}

Velmo_Glos::~Velmo_Glos() = default;
