// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/collection.h"
#include "content/item_list.h"
#include "content/lesson_text.h"
#include "content/task_examples.h"
#include "ui/picture.h"

#include <QString>

// The whole lesson: plan, point texts, extra material, timing and task-type lists,
// glossary, task catalogue and task lines, pictures and picture maps, and the three
// notices. It is read from the program's own data files once at start and lives in
// memory for the run; the configuration and the workbench rewrite some of its lists.
//
// Collections are reached by their names: store.Wremena(4).item(1), store.Podtochki(3).
// Texts are shown with CR LF line breaks (a line break counts two characters of a text's
// length); see LessonText.
class ContentStore {
 public:
  // The most plan points a lesson may have: the windows keep a point's state in arrays.
  static constexpr int kMaxPoints = 50;
  // The most tasks and plan points a configuration file gives values for (its records
  // hold forty values each): a lesson with more could not be set up, so it is refused.
  static constexpr int kMaxConfigured = 40;

  // Reads every collection from the data files under `root` (the compiled-in content
  // by default) and checks that the elements the windows reach are there. Returns an
  // empty text on success, otherwise what is wrong, naming the file.
  QString load(const QString &root = QStringLiteral(":/content"));
  // As load(), but every fault found, each naming its file: every file is read, and
  // when they all read well, every reference into them is checked.
  QStringList loadFaults(const QString &root = QStringLiteral(":/content"));

  // Each collection starts at the element given here and ends at the highest element its
  // data files give; see content_loader.cpp.
  // Plan and material.
  Collection<ItemList> Plan_Velmo{0};
  Collection<LessonText> Podtochki{0};
  Collection<LessonText> Dopyln_M{0};
  // Timing, task types and glossary.
  Collection<ItemList> Wremena{0};
  Collection<ItemList> glos_All{0};
  Collection<LessonText> Glos{0};
  // Task catalogue and task lines.
  Collection<ItemList> Uslowie_L{0};
  Collection<ItemList> Redowe_L{0};
  // Pictures and picture maps.
  Collection<Picture> Grafika_G{0};
  Collection<Picture> Grafika_W{1};
  Collection<ItemList> Spi_GR{0};
  // The examples each task's program is checked on (by task; a task may have none).
  Collection<TaskExamples> Primeri{1};
  // Sponsor, lesson author, about the program.
  Collection<LessonText> Reklama_Par{1};

  // The lesson identity (item 0 of Spi_GR(2)): the stem of the configuration file's
  // name and of the saved answers' names.
  QString lessonIdentity() const { return Spi_GR(2).value(0); }
};
