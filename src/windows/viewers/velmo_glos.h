// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class ContentStore;
class ListBox;
class Flags;

// The task-type viewer: every offered task by complexity and by kind of solution, from
// the lesson's sorted lists Wremena(3) and Wremena(5). Picking a task closes it and
// selects the task in the workbench. Closing it discards the window, not the lists.
class Velmo_Glos : public QMainWindow {
  Q_OBJECT
 public:
  // The lists are the lesson's; the flags lock them as they lock the lesson.
  Velmo_Glos(const ContentStore &content, const Flags &flags);
  ~Velmo_Glos() override;

  // Shows the lesson's lists as they are now, with nothing selected.
  void refresh();
  // A task was picked in Wremena(index), index 3 or 5.
  void Wremena_Click(int index);
  // The list Wremena(index), index 3 (by complexity) or 5 (by kind of solution), for a
  // test to look at and click in.
  ListBox *Wremena(int index) const { return index == 3 ? Wremena3 : Wremena5; }

 Q_SIGNALS:
  // Task `task` (from 1) was picked: the workbench chooses it.
  void taskChosen(int task);

 private:
  ListBox *Wremena3 = nullptr;  // tasks by complexity
  ListBox *Wremena5 = nullptr;  // tasks by kind of solution

  const ContentStore &content_;
};
