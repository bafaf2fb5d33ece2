// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/class_answers.h"

// Emptying the learners' lesson folders between two classes, never losing an answer:
// what the lesson wrote in them (saved answers, reports, journals; the configuration
// stays) is first put in a new archive, which is read back and compared byte for byte, and
// only then removed from the folders.
namespace class_reset {

struct Outcome {
  int learners = 0;  // lesson folders archived
  int archived = 0;  // files in the archive
  int removed = 0;   // files removed from the folders
  // The files left in the folders, and why (a lesson open there, a file changed since it
  // was archived, one that could not be read), and what was not read at all.
  QList<class_answers::Unreadable> kept;
  // Empty when the archive was written and checked; otherwise why, and nothing was
  // removed.
  QString error;
};

// The lesson folders at `paths`, found as the class's answers are (a lesson folder, a
// home, a folder of either such as /home), archived in the new archive `archive`
// (.tar.gz), whose members are named by the folders' paths (home/ana/Velmo/TAMBO_01.TXT),
// as the README's tar command names them; then emptied. Archives among `paths` are not
// folders to empty: they are named in `kept`.
Outcome reset(const QStringList &paths, const QString &archive, const class_answers::Lesson &lesson);

}  // namespace class_reset
