// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The administrator's settings for every start of the lesson on the computer, in
// /etc/velmo/velmo.conf beside the machine-wide configuration: lines `name = value`,
// blank lines and lines starting with # left out.
//
//   user-folder = always      every start works in the user's own lesson folder (~/Velmo),
//                             with the machine-wide configuration when there is one, as a
//                             start from the menu does; from a terminal or a stick too
//   user-folder = when-asked  only a start with --user-folder does (the menu's); otherwise
//                             the lesson works in the current folder. Without the file, this.
namespace machinesettings {

struct Settings {
  bool userFolderAlways = false;
  // What could not be taken, each naming the file and the line, for the system log.
  QStringList problems;
};

QString fileIn(const QString &machineFolder);

// The settings in `file`. A file that is there but cannot be read binds every start, as
// the administrator who put it there most likely meant, and is named in `problems`.
Settings read(const QString &file);

}  // namespace machinesettings
