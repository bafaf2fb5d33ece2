// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <functional>

// Where the lesson runs: the folder it reads its configuration from and saves the answers
// in, the configuration file it reads, and the kind of drive a directory is on.
struct LessonPlace {
  // The current directory when the lesson started.
  QDir folder;
  // The lesson folder's own configuration file, or the one that decides for every
  // account on the computer.
  QString configurationFile;
  // The drive type (drive::Type) of a directory.
  std::function<int(const QString &directory)> driveType;
  // The configuration file is the machine-wide one, which only the administrator mends.
  bool machineWide = false;
  // The folder is the user's own lesson folder (~/Velmo): no other account reaches it,
  // and one lesson at a time works in it.
  bool ownFolder = false;
  // Tells the administrator (the system log).
  std::function<void(const QString &text)> log;
};
