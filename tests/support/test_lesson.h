// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/lesson_app.h"
#include "content/content_store.h"
#include "ui/drive_type.h"
#include "ui/message_box.h"

#include <QStringList>

#include <memory>

// A lesson with a scripted message box and a chosen drive type, for driving the
// windows as a learner would.
struct TestLesson {
  // The content as the program ships it.
  static ContentStore storedContent();

  explicit TestLesson(ContentStore content = storedContent(), int driveType = drive::Fixed);
  TestLesson(const TestLesson &) = delete;
  TestLesson &operator=(const TestLesson &) = delete;

  // Runs the lesson window's start-up and shows it.
  void start();

  LessonApp &app() { return *app_; }
  ScriptedMessageBox &box() { return *box_; }
  // How many times the lesson asked the program to end.
  int quitRequests() const { return quitRequests_; }
  // What the lesson told the administrator (the system log), in order.
  const QStringList &logged() const { return logged_; }
  // The drive type the lesson reads from now on (its medium taken away, say).
  void setDriveType(int type) { driveType_ = type; }

 private:
  ScriptedMessageBox *box_ = nullptr;
  int driveType_ = drive::Fixed;
  int quitRequests_ = 0;
  QStringList logged_;
  std::unique_ptr<LessonApp> app_;
};
