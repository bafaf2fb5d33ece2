// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_lesson.h"

#include <QTest>

ContentStore TestLesson::storedContent() {
  ContentStore content;
  const QString error = content.load();
  if (!error.isEmpty()) qFatal("the stored content does not load: %s", qPrintable(error));
  return content;
}

TestLesson::TestLesson(ContentStore content, int driveType) : driveType_(driveType) {
  auto box = std::make_unique<ScriptedMessageBox>();
  box_ = box.get();
  app_ = std::make_unique<LessonApp>(
      Platform{std::move(box), [this](const QString &) { return driveType_; }, [this] { ++quitRequests_; },
               [this](const QString &text) { logged_ << text; }},
      std::move(content));
}

void TestLesson::start() { app_->start(); }
