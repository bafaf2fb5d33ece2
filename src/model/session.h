// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/item_list.h"
#include "content/leading_number.h"
#include "model/appearance_list.h"
#include "model/config_flags.h"
#include "model/lists.h"

#include <QStringList>

// What the lesson's windows share for the whole run, owned by the application and handed
// to every window by reference: no window keeps another window's state. The lesson window
// knows the memory list as List_Ur(1), the workbench the appearance list as List_Un(2)
// and the answers as List_Un(3).
struct Session {
  static constexpr int kAnswerSlots = 98;

  // What the lesson remembers for the workbench and the "Фокус" viewer (memory::Entry).
  ItemList memory{QStringList{QStringLiteral("01 кой термин е избрал,02 Коя задача е избрал, 03 време на задачата"),
                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"),
                   QStringLiteral("0")}};
  // The font and the four colours of the lesson's windows (appearance::Entry).
  ItemList look{appearance::initialList()};
  // The learner's answers, entry k for task k.
  ItemList answers{QStringList(kAnswerSlots, QStringLiteral(" "))};
  // The configuration's flags.
  Flags flags;

  // The memory's entries as numbers: the term list position chosen last, the recorded
  // task (a task number, 0 for none), and the viewer's font size and its list position.
  int term() const { return int(roundHalfEven(memory.number(memory::Term))); }
  void setTerm(int row) { memory.setItem(memory::Term, QString::number(row)); }
  int recordedTask() const { return int(roundHalfEven(memory.number(memory::Task))); }
  void setRecordedTask(int task) { memory.setItem(memory::Task, QString::number(task)); }
  double fontSize() const { return leadingNumber(memory.value(memory::FontSize)); }
  int fontSizeRow() const { return int(roundHalfEven(memory.number(memory::FontSizeRow))); }
  void setFontSize(const QString &size, int row) {
    memory.setItem(memory::FontSize, size);
    memory.setItem(memory::FontSizeRow, QString::number(row));
  }
};
