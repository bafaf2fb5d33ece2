// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/config_record.h"
#include "support/test_lesson.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

// A configuration file made in a test: all zeros but the lesson identity, and whatever
// the test sets.
struct ConfigFile {
  std::array<config::Record, config::kRecordCount> records{};

  explicit ConfigFile(const QString &identity = QStringLiteral("TAMBO")) {
    config::setCodedText(records[3], identity);
  }
  // Everything allowed: every flag on but 31 (the lesson's task texts are not scrambled)
  // and 2 (which takes "Провери" away).
  static ConfigFile everyFlagOn() {
    ConfigFile f;
    for (int n = 1; n <= 40; ++n) f.flag(n, n == 31 || n == 2 ? 0 : 1);
    return f;
  }

  config::Record &record(int k) { return records[std::size_t(k - 1)]; }
  ConfigFile &flag(int n, qint16 value = 1) {
    record(1).values[std::size_t(n - 1)] = value;
    return *this;
  }
  QByteArray bytes() const {
    QByteArray out;
    for (const config::Record &r : records) out += config::bytesOf(r);
    return out;
  }
};

// A lesson folder: the current directory for as long as it lives.
struct LessonFolder {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();

  LessonFolder() {
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) qFatal("cannot make a lesson folder: %s", qPrintable(dir.errorString()));
  }
  ~LessonFolder() { QDir::setCurrent(previous); }
  // Writes a file into the folder; a test whose file could not be written stops here.
  void write(const QString &name, const QByteArray &bytes) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
      qFatal("cannot write %s: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
  }
};

// A lesson started in a folder of its own that holds the configuration file `file`,
// named after the content's lesson identity.
struct ConfiguredLesson {
  LessonFolder folder;
  std::unique_ptr<TestLesson> lesson;

  explicit ConfiguredLesson(const QByteArray &file, ContentStore content = TestLesson::storedContent(),
                            int driveType = drive::Fixed) {
    folder.write(content.lessonIdentity() + QStringLiteral(".UFG"), file);
    lesson = std::make_unique<TestLesson>(std::move(content), driveType);
    lesson->start();
  }
  LessonApp &app() { return lesson->app(); }
  ScriptedMessageBox &box() { return lesson->box(); }
  int quitRequests() const { return lesson->quitRequests(); }
};
