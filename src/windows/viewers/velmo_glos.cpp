// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/viewers/velmo_glos.h"

#include "content/content_store.h"
#include "model/config_flags.h"
#include "model/session.h"
#include "model/task_types.h"
#include "widgets/controls.h"
#include "widgets/form_area.h"

#include <QListWidget>

Velmo_Glos::Velmo_Glos(const ContentStore &content, const Flags &flags) : content_(content) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Тип и сложност на задачи"));
  auto *form = new FormArea(7410, 2040, this);
  setCentralWidget(form);

  Wremena3 = controls::listBox(form, QStringLiteral("Сложност на задачите"),
                               QStringLiteral(" Описва във възходящ ред сложността на задачите "));
  controls::place(Wremena3, 100, 120, 7260, 915);
  Wremena5 = controls::listBox(form, QStringLiteral("Тип решение на задачите"),
                               QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
  controls::place(Wremena5, 100, 1080, 7260, 915);
  resize(form->sizeHint());
  refresh();

  // The configuration decides whether the lists can be used, whenever the window is built.
  Wremena3->setEnabled(flags.on(flag::TasksByLevel));
  Wremena5->setEnabled(flags.on(flag::TasksBySolution));

  connect(Wremena3, &ListBox::chosen, this, [this] { Wremena_Click(3); });
  connect(Wremena5, &ListBox::chosen, this, [this] { Wremena_Click(5); });
}

Velmo_Glos::~Velmo_Glos() = default;

void Velmo_Glos::refresh() {
  Wremena3->clear();
  Wremena3->addItems(content_.Wremena(3).items());
  Wremena5->clear();
  Wremena5->addItems(content_.Wremena(5).items());
}

void Velmo_Glos::Wremena_Click(int index) {
  ListBox *chosen = index == 3 ? Wremena3 : Wremena5;
  ListBox *other = index == 3 ? Wremena5 : Wremena3;
  const int i = controls::selectedRow(chosen);
  if (i < 0) return;  // nothing chosen: nothing to pick
  const QString line = chosen->item(i)->text();
  other->clearSelection();  // clearing runs no choice
  const int task = task_types::taskOf(line);
  // The task choice records the task it loads; its clock starts afresh when it is another
  // task than the one worked on.
  close();  // discards the window; the lists stay with the lesson
  Q_EMIT taskChosen(task);
}
