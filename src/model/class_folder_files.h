// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/class_answers.h"

// Between the collector, which finds and reads a learner's files in a folder or an
// archive, and the reader that makes a learner of them.
namespace class_answers {

// A file of a lesson folder, on disk or in an archive, as the collector found it.
struct FolderFile {
  QString name;
  qint64 size = 0;
  QDateTime time;
  std::optional<QByteArray> bytes;  // nothing when it was not read
  QString notRead;                  // why, when it was not read
};

// The names the lesson writes in its folder, which mark a folder as the lesson's and are
// the only ones read.
bool isLessonFileName(const QString &name, const Lesson &lesson);
// How many bytes of a file of this name may be read: the journal has its own bound.
qint64 maxBytesOf(const QString &name, const Lesson &lesson);

// The learner of one lesson folder from its files.
Learner learnerOf(const QString &folder, const QString &name, const QList<FolderFile> &files, const Lesson &lesson);

}  // namespace class_answers
