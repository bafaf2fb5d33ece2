// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The command lines of the lesson and of its setup tool, read with Qt's parser: the
// options both share, and what they answer to --help and --version.
namespace commandline {

struct Request {
  enum Kind { Run, Help, Version, Wrong };
  Kind kind = Run;
  bool userFolder = false;  // --user-folder: the lesson folder of the menu entries
  QString lesson;           // --lesson FOLDER|NAME: another lesson than the built-in one
  QStringList positional;   // what the program is given besides its options
  QString csvFile;          // --csv FILE (the setup tool's collect)
  QString pdfFile;          // --pdf FILE (the setup tool's collect and print)
  bool teacher = false;     // --teacher (the setup tool's print)
  bool check = false;       // --check (the setup tool's collect)
  QString error;            // for Wrong: what is wrong, in the user's words
};

// Reads a program's arguments, its own name first. A program that takes nothing besides
// its options finds anything else Wrong.
Request parse(const QStringList &arguments, bool takesPositional);

// The arguments without the toolkit's own options (-platform NAME, -style NAME, -reverse …,
// with one dash or two), which the application object takes out once it has a display:
// what is left can be judged before there is one.
QStringList withoutToolkitOptions(const QStringList &arguments);

// The program's name and version, as --version prints them.
QString versionText(const QString &program);

// A help text written with Debian's places (~/Velmo, /etc/velmo/, ~/.local/share and
// /usr/share) in the words of the system the program runs on.
QString inSystemWords(QString help);

}  // namespace commandline
