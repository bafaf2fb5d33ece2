// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/content_store.h"
#include "model/session.h"
#include "ui/message_box.h"
#include "windows/lesson_place.h"

#include <QDir>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class Velmo;
class Velmo_n;
class Cwiat;
class Velmo_Zad;
class Velmo_Glos;
class Velmo_Gra;
class TypingJournal;

// What the lesson needs from the machine it runs on; tests hand in doubles.
struct Platform {
  std::unique_ptr<MessageBox> messageBox;
  // The drive type (drive::Type) of a directory.
  std::function<int(const QString &directory)> driveType;
  // Ends the program once control returns to the event loop.
  std::function<void()> quit;
  // Tells the computer's administrator: the standard error stream and the system log.
  std::function<void(const QString &text)> log;

  // The real message box, the real drive types and the application's own end.
  static Platform system();
};

// Owns the lesson content, the session and every window. The windows know no other
// window: each says by a signal what it asks of another, and the application connects
// those signals to the other window's own steps. Every window but the lesson window is
// created, hidden, the first time it is needed; the settings window and the viewers are
// discarded when the learner closes them and built anew at their next use. The start-up
// sequence that spans windows is its own.
class SessionEnd;

class LessonApp final {
 public:
  LessonApp(Platform platform, ContentStore content);
  ~LessonApp();
  LessonApp(const LessonApp &) = delete;
  LessonApp &operator=(const LessonApp &) = delete;

  // The lesson window's start-up and the configuration it reads reach every window;
  // the lesson window shows; then the answers of a lesson in this folder that did not
  // end cleanly are offered, before the lesson's clock runs. The workbench and the
  // task-type viewer are built, hidden, once the lesson window has first painted
  // (completeStart), or at their first use before that.
  void start();
  // The rest of the start-up, which the lesson window's first paint does not wait for.
  void completeStart();

  ContentStore &content() { return content_; }
  Session &session() { return session_; }
  // The lesson folder: the current directory when the lesson started. The configuration
  // is read, the answers are saved and the report is written there, also when the folder
  // is gone by then (the learner is told, rather than the files going elsewhere).
  const QDir &folder() const { return place_.folder; }
  // The lesson folder's own <identity>.UFG, unless another file was named before start().
  QString configurationFile() const { return place_.configurationFile; }
  // `machineWide`: the file decides for every account on the computer, and only the
  // administrator can mend it; a fault in it is said so, and logged.
  void readConfigurationFrom(const QString &path, bool machineWide = false) {
    place_.configurationFile = path;
    place_.machineWide = machineWide;
  }
  // The lesson works in the user's own lesson folder (~/Velmo), which only that user
  // reaches: answers are saved there also on a network home.
  void workInUsersOwnFolder() { place_.ownFolder = true; }
  MessageBox &messageBox() { return *platform_.messageBox; }

  // The lesson gives way to the workbench: the lesson's timer stops and the lesson
  // window hides; the workbench takes its place with a task chosen and its timer running.
  void showWorkbench();
  // The reverse: the workbench's timer stops and it hides; the lesson window takes its
  // place and its timer runs again.
  void showLesson();
  // Ends the program: the journal goes or is set aside (see TypingJournal::finish),
  // every window hides and every timer stops at once.
  void quit(int reportedTasks);
  // Ends the lesson at once, without the questions of "Изход": windows hidden, timers
  // stopped, the program told to end.
  void close();
  // The appearance list of the workbench applied to the text fields, the plan list, the
  // label-buttons and the backgrounds of the lesson window, the workbench and the
  // task-condition viewer; the workbench and the viewer are created, hidden, if they do
  // not exist yet, and show it when they are opened.
  void applyAppearance();

  // The typing journal of this run.
  TypingJournal &journal() { return *journal_; }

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
  // The large viewer shows a text; an editable one is the workbench's answer entry.
  void showFullSize(const QString &text, bool editable);
  void showPicture(const Picture &picture, double extraWidth, double extraHeight);
  // What the start-up decided, given to a workbench built after it.
  void configureWorkbench(Velmo_n &workbench);

  Platform platform_;
  ContentStore content_;
  Session session_;
  LessonPlace place_;
  bool started_ = false;
  bool restored_ = false;
  // The lesson window's area when the lesson started, which the workbench's layout follows.
  QSizeF designScale_;
  // The journal's latest word for the workbench's title.
  QString journalNote_;
  std::unique_ptr<TypingJournal> journal_;
  std::unique_ptr<SessionEnd> sessionEnd_;
  std::unique_ptr<Velmo> velmo_;
  std::unique_ptr<Velmo_n> velmo_n_;
  // These delete themselves when the learner closes them.
  QPointer<Cwiat> cwiat_;
  QPointer<Velmo_Zad> velmo_zad_;
  QPointer<Velmo_Glos> velmo_glos_;
  QPointer<Velmo_Gra> velmo_gra_;
};
