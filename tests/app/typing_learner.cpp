// SPDX-License-Identifier: GPL-3.0-or-later
// A learner who types without end: the lesson in the current folder, the workbench open
// on task 1, one key every 15–45 ms into the answer field through the event loop, the
// lesson's own timers and typing journal running as in class. After each key it prints
// the wall-clock time in milliseconds and how many keys it has typed, so that whoever
// kills it knows what was typed when. The text is kTyped, over and over.
//
// It holds the folder's lock as the program does, and ends when the lesson asks the
// program to end (SIGTERM or SIGHUP at the bell).
//
// With `--restore` it answers "Да" to the restore question; with `--still` it types
// nothing and says how long the restored answer is.
//
// With `--for SECONDS` it stops typing after that long and prints how many times the
// journal was written: the writes per minute of typing.
#include "app/lesson_lock.h"
#include "app/typing_journal.h"
#include "support/test_lesson.h"
#include "windows/lesson/velmo.h"
#include "windows/workbench/velmo_n.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  // The folder held as the program holds it.
  const LessonLock lock(QDir::currentPath());
  TestLesson lesson;
  // `--restore`: "Да" to the question about a journal left behind.
  if (QApplication::arguments().contains(QStringLiteral("--restore"))) lesson.box().answer(msgbox::Yes);
  lesson.start();
  lesson.app().velmo().mnu_Wyprosi_Click();
  Velmo_n &w = lesson.app().velmo_n();
  QApplication::setActiveWindow(&w);
  w.parts().Text_Un[0]->setFocus(Qt::MouseFocusReason);

  const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  int count = 0;
  QTimer keys;
  keys.setSingleShot(true);
  QObject::connect(&keys, &QTimer::timeout, [&] {
    QTest::keyClick(w.parts().Text_Un[0], typed[count % typed.size()].toLatin1());
    ++count;
    std::printf("%lld %d\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), count);
    std::fflush(stdout);
    keys.start(15 + int(QRandomGenerator::global()->bounded(30)));
  });
  // The lesson asks the program to end (the session ending at the bell): it ends.
  QTimer ending;
  QObject::connect(&ending, &QTimer::timeout, [&] {
    if (lesson.quitRequests() > 0) QCoreApplication::exit(0);
  });
  ending.start(10);
  // `--still`: no key at all; "ready" says how long the answer field's text is.
  if (QApplication::arguments().contains(QStringLiteral("--still"))) {
    std::printf("ready %lld\n", static_cast<long long>(w.parts().Text_Un[0]->text().size()));
    std::fflush(stdout);
    return application.exec();
  }
  std::printf("ready\n");
  std::fflush(stdout);
  keys.start(15);
  const qsizetype given = QApplication::arguments().indexOf(QStringLiteral("--for"));
  if (given > 0 && given + 1 < QApplication::arguments().size()) {
    const int seconds = QApplication::arguments()[given + 1].toInt();
    QTimer::singleShot(seconds * 1000, [&] {
      keys.stop();
      std::printf("%d keys in %d s, %d journal writes: %.1f a minute\n", count, seconds, lesson.app().journal().writes(),
                  lesson.app().journal().writes() * 60.0 / seconds);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }
  return application.exec();
}
