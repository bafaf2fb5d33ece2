// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// While it lives, a program that cannot open its windows, because there is no graphical
// session or its display cannot be reached, says so in the user's words and ends with
// exit code 1, instead of aborting with the toolkit's own message. Hold one while the
// application object is made.
class GraphicalSessionGuard {
 public:
  // `what` names the program for the message: "Урокът", "Прозорецът за настройка".
  explicit GraphicalSessionGuard(const QString &what);
  ~GraphicalSessionGuard();
  GraphicalSessionGuard(const GraphicalSessionGuard &) = delete;
  GraphicalSessionGuard &operator=(const GraphicalSessionGuard &) = delete;

  // The message for a program named by `what`.
  static QString message(const QString &what);
};

// A task bar finds the program's menu entry by `desktopFileName` ("org.velmo.Velmo" …).
void identifyWindows(const QString &desktopFileName);

// The program's windows show its own icon, built into the program (the same picture the
// package puts in the icon theme). Reading the pictures takes a few milliseconds, which
// the lesson spends after its window's first paint.
void showProgramIcon();
