// SPDX-License-Identifier: GPL-3.0-or-later
// "Запис" in the settings window: the appearance list reaches the lesson's windows.
#include "app/lesson_app.h"
#include "model/appearance_list.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"
#include "windows/workbench/velmo_n.h"

#include <QListWidget>

namespace {

void applyFont(QWidget *w, const appearance::Look &look) {
  QFont font = w->font();
  if (!look.fontName.isEmpty()) font.setFamily(look.fontName);
  if (look.fontSize) font.setPointSizeF(*look.fontSize);
  w->setFont(font);
}

}  // namespace

void LessonApp::applyAppearance() {
  Velmo &lesson = velmo();
  Velmo_n &bench = velmo_n();
  Velmo_Zad &viewer = velmo_zad();
  const appearance::Look look = appearance::look(bench.List_Un2);

  for (QWidget *w : {static_cast<QWidget *>(lesson.form), static_cast<QWidget *>(bench.form),
                     static_cast<QWidget *>(viewer.form), static_cast<QWidget *>(lesson.Label_U[1]),
                     static_cast<QWidget *>(lesson.Label_U[2]), static_cast<QWidget *>(lesson.Picture_Ur0),
                     static_cast<QWidget *>(bench.Picture_Un0)}) {
    colour::setBackground(w, look.form);
  }
  colour::setBackground(lesson.Label_U[0], look.button);
  colour::setBackground(lesson.Label_U[3], look.button);

  QList<QWidget *> fields{lesson.Text_U[0], lesson.Text_U[1], lesson.List_Ur0, viewer.Obsho_Pole};
  for (QWidget *w : bench.Text_Un) fields.append(w);
  for (QWidget *w : fields) colour::setBackground(w, look.textBackground);
  for (QWidget *w : fields) colour::setForeground(w, look.textColour);
  // The viewer's common field keeps its own font: its size is the viewer's choice.
  fields.removeOne(viewer.Obsho_Pole);
  for (QWidget *w : fields) applyFont(w, look);
}
