// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/content_store.h"
#include "ui/message_box.h"

#include <QDir>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Velmo;
class Velmo_n;
class Cwiat;
class Velmo_Zad;
class Velmo_Glos;
class Velmo_Gra;

// What the lesson needs from the machine it runs on; tests hand in doubles.
struct Platform {
  std::unique_ptr<MessageBox> messageBox;
  // The drive type (drive::Type) of a directory.
  std::function<int(const QString &directory)> driveType;
  // Ends the program once control returns to the event loop.
  std::function<void()> quit;

  // The real message box, the real drive types and the application's own end.
  static Platform system();
};

// Owns the lesson content and every window. A window reaches another only through
// it; every window but the lesson window is created, hidden, the first time it is
// asked for. The settings window and the viewers are discarded when the learner closes
// them and built anew at their next use. Steps that span windows are its own.
class LessonApp {
 public:
  LessonApp(Platform platform, ContentStore content);
  ~LessonApp();
  LessonApp(const LessonApp &) = delete;
  LessonApp &operator=(const LessonApp &) = delete;

  // Runs the lesson window's start-up and shows it.
  void start();

  ContentStore &content() { return content_; }
  // The lesson folder: the current directory when the lesson started. The configuration
  // is read, the answers are saved and the report is written there, also when the folder
  // is gone by then (the learner is told, rather than the files going elsewhere).
  const QDir &folder() const { return folder_; }
  MessageBox &messageBox() { return *platform_.messageBox; }
  int driveType(const QString &directory) const { return platform_.driveType(directory); }

  // The lesson gives way to the workbench: the lesson's timer stops and the lesson
  // window hides; the workbench takes its place with a task chosen and its timer running.
  void showWorkbench();
  // The reverse: the workbench's timer stops and it hides; the lesson window takes its
  // place and its timer runs again.
  void showLesson();
  // The workbench, opened maximised, was restored: the hidden lesson window, whose size
  // lays out the workbench's controls, is restored with it.
  void workbenchRestored();
  // Ends the program: every window hides and every timer stops at once.
  void quit();
  // The appearance list of the workbench applied to the text fields, the plan list, the
  // label-buttons and the backgrounds of the lesson window, the workbench and the
  // task-condition viewer; the workbench and the viewer are created, hidden, if they do
  // not exist yet, and show it when they are opened.
  void applyAppearance();

  Velmo &velmo();
  Velmo_n &velmo_n();
  Cwiat &cwiat();
  Velmo_Zad &velmo_zad();
  Velmo_Glos &velmo_glos();
  Velmo_Gra &velmo_gra();

  // Whether a window exists (has been created and not discarded since).
  bool hasVelmo_n() const { return bool(velmo_n_); }
  bool hasCwiat() const { return !cwiat_.isNull(); }
  bool hasVelmo_Zad() const { return !velmo_zad_.isNull(); }
  bool hasVelmo_Glos() const { return !velmo_glos_.isNull(); }
  bool hasVelmo_Gra() const { return !velmo_gra_.isNull(); }

 private:
  Platform platform_;
  ContentStore content_;
  QDir folder_;
  std::unique_ptr<Velmo> velmo_;
  std::unique_ptr<Velmo_n> velmo_n_;
  // These delete themselves when the learner closes them.
  QPointer<Cwiat> cwiat_;
  QPointer<Velmo_Zad> velmo_zad_;
  QPointer<Velmo_Glos> velmo_glos_;
  QPointer<Velmo_Gra> velmo_gra_;
};
