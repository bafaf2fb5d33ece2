// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/class_answers.h"
#include "model/program_check.h"

#include <atomic>
#include <functional>

// Checking the programs of a whole class the way "Провери" checks a learner's: every
// answer to a task with examples (the author's solution saved by a learner excepted),
// several at a time, the common header compiled once for all of them. Blocking: the
// window runs it on a thread of its own.
namespace classcheck {

struct Job {
  int learner = 0;  // in the list checked
  int task = 0;
};

// What can be checked, learner by learner and task by task (a copied program included).
QList<Job> jobs(const QList<class_answers::Learner> &learners, const class_answers::Lesson &lesson);

struct Options {
  int threads = 0;  // 0: one per core
  programcheck::Settings settings;
  // Called after every program, from a checking thread: how many are done of how many
  // (a program several learners handed in for the same task counts, and runs, once).
  std::function<void(int done, int all)> progress;
  const std::atomic_bool *cancelled = nullptr;
};

// Checks the jobs and writes each one's summary into its answer's `check`. False, with
// why, when nothing can be checked (no compiler); a cancelled check leaves the programs
// not reached unchecked.
bool checkAll(QList<class_answers::Learner> &learners, const class_answers::Lesson &lesson, const Options &options,
              QString *why);

}  // namespace classcheck
