#pragma once

#include "app/lesson_app.h"
#include "content/content_store.h"
#include "ui/drive_type.h"
#include "ui/message_box.h"

#include <memory>

// A lesson with a scripted message box and a chosen drive type, for driving the
// windows as a learner would.
struct TestLesson {
  // The content as the program ships it.
  static ContentStore storedContent();

  explicit TestLesson(ContentStore content = storedContent(), int driveType = drive::Fixed);

  // Runs the lesson window's start-up and shows it.
  void start();

  LessonApp &app() { return *app_; }
  ScriptedMessageBox &box() { return *box_; }

 private:
  ScriptedMessageBox *box_ = nullptr;
  std::unique_ptr<LessonApp> app_;
};
