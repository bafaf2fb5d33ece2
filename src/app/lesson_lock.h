// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folder_lock.h"

#include <QString>

// One lesson to a folder. Two lessons in the same folder would replace each other's saved
// answers and reports (a double click on the menu entry is enough to start two), so the
// lesson holds a lock on a file in its folder while it runs. The system releases the lock
// when the lesson ends, however it ends: a file left by a lesson that crashed or was
// killed locks nothing, on a read-only stick too, and a process number that a running
// program has taken since means nothing.
class LessonLock {
 public:
  enum Outcome {
    Held,         // this lesson holds the folder
    AlreadyOpen,  // a running lesson on this computer holds it: this one must not start
    NotPossible,  // no lock file can be made (a CD, a read-only folder): nothing is saved there
  };

  // The lock file's name in the lesson folder.
  static QString fileName() { return QStringLiteral("velmo.lock"); }

  // Tries to lock `folder` at once; the lock is released when the object goes.
  explicit LessonLock(const QString &folder);

  Outcome outcome() const { return outcome_; }
  // What the learner is told when the lesson is already open in `folder`.
  static QString alreadyOpenMessage(const QString &folder);

 private:
  FolderLock lock_;
  Outcome outcome_ = NotPossible;
};
