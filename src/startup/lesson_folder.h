// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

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

// The folder where the administrator keeps the configuration that decides for every
// account on the computer (/etc/velmo), and that configuration's path in `folder`.
QString machineFolder();
QString machineConfiguration(const QString &folder, const QString &identity);

// The name a learner's own configuration file is kept under while the machine-wide one
// decides: beside it, never read by the lesson.
QString setAsideName(const QString &fileName);

// Makes the lesson folder in `home` the current folder, creating it on first use.
//
// When `machineWide` names a file that is there, that file decides: nothing is copied,
// and a configuration in the folder (a learner's own) is renamed by setAsideName(),
// replacing an older one, so that the lesson never reads it.
//
// Otherwise, when the folder has no file named like `defaultConfiguration`, that file is
// copied in; a configuration already there (perhaps changed by the teacher) is never
// replaced, and nothing is copied when the default is not installed.
//
// Returns an empty string on success; otherwise a message saying what went wrong, the
// current folder unchanged. Nothing is created outside an existing home folder or in a
// home that belongs to another user, a lesson folder of another user is not used, and a
// home or lesson folder marked read-only is never written, whoever runs the lesson.
QString enter(const QString &home, const QString &defaultConfiguration, const QString &machineWide = {});

// The configuration the lesson started in the user's folder reads: the machine-wide file
// whenever it is there (also when it cannot be read: the lesson then says so, and a
// learner's copy never takes its place), otherwise the folder's own `<identity>.UFG`.
QString configurationToRead(const QString &machineWide, const QString &identity);

// Where a start of the lesson works and which configuration it reads. In the user's
// own lesson folder, entered as enter() does, when the start asks for it (the menu's
// --user-folder) or when the administrator's settings in `machineFolder` have every
// start do so; otherwise in the current folder, on its own configuration (`configuration`
// empty). `problems` gets what of the administrator's settings could not be taken.
struct Start {
  QString error;          // the folder could not be entered; the current folder is unchanged
  QString configuration;  // the configuration to read, when not the current folder's own
  bool machineWide = false;
  bool userFolder = false;  // the current folder is now the user's own lesson folder
};
Start begin(bool userFolderAsked, const QString &machineFolder, const QString &home, const QString &programFolder,
            const QString &identity, QStringList *problems);

// Where the lesson's content is read from. Nothing given: the lesson built into the
// program. Otherwise a folder in the same layout as the built-in lesson (lists/,
// texts/, tasks/, pictures/, pictures.json): the folder given, or, for a plain name, the
// folder velmo/lessons/<name> in the user's or the system's data folders, the user's
// first. Empty, with `error` set in Bulgarian, when there is no such lesson.
QString lessonContent(const QString &given, QString *error);

}  // namespace lessonfolder
