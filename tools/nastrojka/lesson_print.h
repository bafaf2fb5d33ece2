// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pdf_pages.h"

class ContentStore;

// The lesson on paper: the learner's handout (the plan, every point with its picture, the
// tasks with their pictures and the extra material to read at home) and, for the teacher,
// the same with the course of the lesson and its keys, the lesson's information items and
// each task's hint and author's solution.
namespace lesson_print {

enum class For { Learner, Teacher };

// What the printout is called, for titles and the teacher's messages.
QString titleOf(For who);

pdf_pages::Printed print(const ContentStore &content, For who);

// Prints into `path` the safe way of the setup tool's outputs; false, with `error` set
// for the teacher, when it was not written.
bool write(const QString &path, const ContentStore &content, For who, QString *error);

}  // namespace lesson_print
