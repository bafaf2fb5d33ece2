// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class LessonHost;
class ListBox;

// The task-type viewer: every offered task by complexity and by kind of solution, from
// the lesson's sorted lists Wremena(3) and Wremena(5). Picking a task closes it and
// selects the task in the workbench. Closing it discards the window, not the lists.
class Velmo_Glos : public QMainWindow {
  Q_OBJECT
 public:
  explicit Velmo_Glos(LessonHost &host);
  ~Velmo_Glos() override;

  // Shows the lesson's lists as they are now, with nothing selected.
  void refresh();
  // A task was picked in Wremena(index), index 3 or 5.
  void Wremena_Click(int index);
  // The list Wremena(index), index 3 (by complexity) or 5 (by kind of solution), for a
  // test to look at and click in.
  ListBox *Wremena(int index) const { return index == 3 ? Wremena3 : Wremena5; }

 private:
  ListBox *Wremena3 = nullptr;  // tasks by complexity
  ListBox *Wremena5 = nullptr;  // tasks by kind of solution

  LessonHost &host_;
};
