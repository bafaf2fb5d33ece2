// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The lesson's own folder for a user who starts it from the desktop menu. Started from a
// terminal or from a USB stick, the lesson works in the current folder: it reads its
// configuration file there and leaves the learner's answers and its report there. From
// the menu the current folder is whatever the desktop chose, often not writable or not
// a place a teacher looks; so the menu entry asks for a folder of its own, `~/Velmo`,
// which is easy to find and to collect files from.
namespace lessonfolder {

// The program option that the menu entry passes.
inline QString option() { return QStringLiteral("--user-folder"); }

// The lesson folder inside a home folder.
QString pathIn(const QString &home);

// Where the installed package keeps the configuration a new lesson folder starts with:
// <prefix>/share/velmo/<identity>.UFG beside <prefix>/bin, the program's folder.
QString installedConfiguration(const QString &programFolder, const QString &identity);

// Makes the lesson folder in `home` the current folder, creating it on first use. When
// the folder has no file named like `defaultConfiguration`, that file is copied in; a
// configuration already there (perhaps changed by the teacher) is never replaced, and
// nothing is copied when the default is not installed. Returns an empty string on
// success; otherwise a message saying what went wrong, the current folder unchanged.
// Nothing is created outside an existing home folder, and a home or lesson folder marked
// read-only is never written, whoever runs the lesson.
QString enter(const QString &home, const QString &defaultConfiguration);

}  // namespace lessonfolder
