// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ContentStore;
class MessageBox;
class QDir;
struct Picture;
struct Session;

// What a window of the lesson may ask of the program: the lesson's content and shared
// session, the machine's services, and the steps that reach another window. Each step
// names what happens; the application carries it out on the window concerned. No window
// knows another window's class, so no window touches another's controls or lists.
class LessonHost {
 public:
  virtual ~LessonHost() = default;

  virtual ContentStore &content() = 0;
  virtual Session &session() = 0;
  // The lesson folder: the current directory when the lesson started.
  virtual const QDir &folder() const = 0;
  // The configuration file the lesson reads: the lesson folder's own, or the one that
  // decides for every account on the computer.
  virtual QString configurationFile() const = 0;
  virtual MessageBox &messageBox() = 0;
  // The drive type (drive::Type) of a directory.
  virtual int driveType(const QString &directory) const = 0;

  // The lesson gives way to the workbench, and back.
  virtual void showWorkbench() = 0;
  virtual void showLesson() = 0;
  // The workbench, opened maximised, was restored: the lesson window follows.
  virtual void workbenchRestored() = 0;
  // Ends the program. `reportedTasks` is how many tasks the answers report just written
  // on disk covers, 0 when none was written (switched off, not allowed, or failed): the
  // journal goes only where the report holds every answer it holds.
  virtual void quit(int reportedTasks) = 0;
  // The session's appearance list reaches every window that shows it.
  virtual void applyAppearance() = 0;

  // Start-up and configuration steps for the workbench.
  // The task list holds the first `listed` tasks of the catalogue.
  virtual void listTasks(int listed) = 0;
  // The configuration's flags locked what they lock in the workbench.
  virtual void applyFlagsToWorkbench() = 0;
  // Nothing can be saved from the lesson folder.
  virtual void forbidSaving() = 0;
  // "Допълнително" offers the tasks not listed.
  virtual void offerMoreTasks() = 0;
  // The task-type viewer is built once, hidden, so that the flags lock its lists.
  virtual void prepareTaskTypes() = 0;

  // The lesson window's proportional layout: the workbench's controls keep their share
  // of the lesson window's inner area (in twips), recorded at start-up and kept on resize.
  virtual void recordWorkbenchLayout(double scaleWidth, double scaleHeight) = 0;
  virtual void layOutWorkbench(double scaleWidth, double scaleHeight) = 0;

  // The viewers.
  // The large text viewer ("Фокус") shows a text; an editable one edits the workbench's
  // answer, one text with the answer entry until the workbench lets it go.
  virtual void showFullSize(const QString &text, bool editable) = 0;
  // The answer entry changed: an editing viewer shows the same text.
  virtual void answerEntryChanged(const QString &text) = 0;
  // The viewer stops editing the answer.
  virtual void releaseFullSize() = 0;
  // A picture at full size in a window that much wider and taller (twips).
  virtual void showPicture(const Picture &picture, double extraWidth, double extraHeight) = 0;
  // The task-type overview of the listed tasks, and the task chosen there (from 1).
  virtual void showTaskTypes() = 0;
  virtual void chooseTask(int task) = 0;
  // The settings window.
  virtual void showAppearanceSettings() = 0;

  // The typing journal, which keeps typed answers through a crash: the learner changed
  // task `task`'s answer; an answer was settled (another task chosen, the return to the
  // lesson, the viewer letting go of it, its time up) and is journaled at once.
  virtual void answerTyped(int task) = 0;
  virtual void answersSettled() = 0;
};
