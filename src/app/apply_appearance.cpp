// SPDX-License-Identifier: GPL-3.0-or-later
// "Запис" in the settings window: the appearance list reaches the lesson's windows.
#include "app/lesson_app.h"
#include "model/appearance_list.h"
#include "windows/lesson/velmo.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/workbench/velmo_n.h"

void LessonApp::applyAppearance() {
  const appearance::Look look = appearance::look(session_.look);
  velmo().applyLook(look);
  velmo_n().applyLook(look);
  velmo_zad().applyLook(look);
}
