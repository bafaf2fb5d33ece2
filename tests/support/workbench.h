// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/content_store.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "windows/workbench/velmo_n.h"

// Eight tasks listed: levels 1, 2, 1, 1, …; hint time 5 s and working time 20 s each.
inline ConfigFile eightTasks(bool askBeforeHard = false) {
  ConfigFile f = ConfigFile::everyFlagOn();
  f.flag(25, askBeforeHard ? 1 : 0);
  f.record(1).number = 8;
  f.record(2).number = 8;
  for (int i = 0; i < 8; ++i) {
    f.record(2).values[std::size_t(i)] = i == 1 ? 2 : 1;
    f.record(3).values[std::size_t(i)] = 5;
    f.record(4).values[std::size_t(i)] = 20;
  }
  return f;
}

// The workbench of a started lesson, opened from the lesson.
struct Workbench : ConfiguredLesson {
  explicit Workbench(bool askBeforeHard = false) : Workbench(eightTasks(askBeforeHard)) {}
  explicit Workbench(const ConfigFile &file, ContentStore content = TestLesson::storedContent())
      : ConfiguredLesson(file.bytes(), std::move(content)) {
    box().forget();
    app().velmo().mnu_Wyprosi_Click();
  }
  Velmo_n &w() { return app().velmo_n(); }
  ContentStore &content() { return app().content(); }
  // The condition of task k as the workbench composes it.
  QString condition(int k) {
    QString text;
    for (int i = int(content().Redowe_L(1).number(k)); i < int(content().Redowe_L(2).number(k)); ++i)
      text += "\r\n" + content().Uslowie_L(k).value(i);
    return text;
  }
  // Chooses task k, answering the questions from `answers`.
  void choose(int k, QList<msgbox::Button> answers = {}) {
    for (msgbox::Button b : answers) box().answer(b);
    controls::selectRow(w().parts().List_Un[1], k - 1);
  }
  QStringList questions() {
    QStringList out;
    for (const ScriptedMessageBox::Shown &s : box().shown()) out << s.text;
    return out;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) w().Timer_n_Timer();
  }
};

