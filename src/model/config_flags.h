// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// The 40 flags of the lesson configuration file: flag n is 0 or 1 and fixed for the
// run. The numbers are the file's; the names say what the flag allows when it is 1, but
// for flag 2, which takes "Провери" away (for a test), so that a file written before the
// program check keeps it. Flags 3, 6, 27-30 and 32-40 are not used.
namespace flag {

enum Flag : int {
  TaskList = 1,                 // the task list is open from the start (else after the first save)
  NoProgramCheck = 2,           // "Провери" is not offered: programs are not compiled or run
  Dictionary = 4,               // the glossary
  Hint = 5,                     // a task's hint is released after its hint time
  Appearance = 7,               // "Цвят/шрифт"
  TasksByLevel = 8,             // the task-type viewer's list by complexity
  ExtraMaterial = 9,            // "Допълнителен материал"
  Material = 10,                // the plan and the point texts
  SaveAnswerOnly = 11,          // "Запис само решение"
  AnswersReport = 12,           // the answers report on exit
  PointStrip = 13,              // the point strip shows, and "Задачи/Речник" waits for the point
  MoreTasks = 14,               // "Допълнително"
  SaveConditionAndAnswer = 15,  // "Запис условие+решение" is shown
  WorkbenchAfterEachPoint = 16, // "Задачи/Речник" opens after every point, not only after all
  PlanOpenDuringPoint = 17,     // the plan stays usable while a point's time runs
  ResumePoint = 18,             // an unfinished point goes on from where it stopped
  PlanStrip = 19,               // the plan strip shows
  InformationFirst = 19,        // flags 19-23 open the lesson information items in pairs
  InformationSecond = 20,
  InformationThird = 21,
  InformationFourth = 22,
  InformationLast = 23,
  Focus = 24,                   // "Фокус"
  AskBeforeHardTask = 25,       // a task above level 1 asks first
  TasksBySolution = 26,         // the task-type viewer's list by kind of solution
  Scrambled = 31,               // the stored task texts are scrambled
};

constexpr int kCount = 40;

// What flag n does when it is 1, in the teacher's words; empty for the unused flags.
// The setup tool and its documentation show these.
QString meaning(int n);

// What a flag governs, for the setup window's groups.
enum class Group : int { Material, Tasks, Dictionary, Timing, Information, Report, Unused };
Group group(int n);
// The group's heading in the teacher's words.
QString groupName(Group g);

}  // namespace flag

// The configuration's flags, read once from the file; all off until then. Flag n is on
// or off; a number outside 1 … 40 names no flag and reads off.
class Flags {
 public:
  bool on(int n) const { return n >= 1 && n <= flag::kCount && on_[std::size_t(n)]; }
  // 1 for a flag that is on, else 0, as the lesson compares them.
  int value(int n) const { return on(n) ? 1 : 0; }
  void set(int n, bool on) {
    if (n >= 1 && n <= flag::kCount) on_[std::size_t(n)] = on;
  }
  bool operator==(const Flags &other) const { return on_ == other.on_; }

 private:
  std::array<bool, flag::kCount + 1> on_{};
};
