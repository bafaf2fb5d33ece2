// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

// One lesson to a folder. Two lessons in the same folder would replace each other's saved
// answers and reports (a double click on the menu entry is enough to start two), so the
// lesson holds a lock file in its folder while it runs. A lesson that crashed or was
// killed leaves its lock file behind; the next start sees that its process is gone and
// takes the lock over.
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
  QLockFile file_;
  Outcome outcome_ = NotPossible;
};
