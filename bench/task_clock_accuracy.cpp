// SPDX-License-Identifier: GPL-3.0-or-later
// How closely a task's working time follows the wall clock, under the real event loop.
//
// Task 1 gets 120 s (or the seconds given with --seconds N: the test run uses a short
// task to check that the benchmark still ends and prints its figure). While it runs,
// something blocks the event loop for 150 ms once a second, as a slow repaint or a busy
// classroom machine can. Prints the time from the opening of the workbench to the lock
// of the answer entry, and its error.
#include "app/lesson_app.h"
#include "windows/lesson/velmo.h"
#include "windows/workbench/velmo_n.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const qsizetype given = arguments.indexOf(QStringLiteral("--seconds"));
  const bool shortRun = given > 0 && given + 1 < arguments.size();
  const int kSeconds = shortRun ? qMax(1, arguments[given + 1].toInt()) : 120;

  ContentStore content;
  if (!content.load().isEmpty()) return 1;
  content.Wremena(1).setItem(1, QString::number(kSeconds));
  content.Wremena(4).setItem(1, QStringLiteral("1"));
  // The lesson ends the way "Изход" ends it: its windows hide, then the event loop stops.
  // (Quitting the application outright would ask the windows to close, and a window of
  // the lesson answers that with the leaving question.)
  LessonApp lesson(Platform{std::make_unique<ScriptedMessageBox>(), [](const QString &) { return 2; },
                            [] { QCoreApplication::quit(); }},
                   std::move(content));
  lesson.start();
  Velmo_n &workbench = lesson.velmo_n();
  workbench.parts().List_Un[1]->addItem(QStringLiteral("01"));  // no configuration file: list task 1 by hand

  QElapsedTimer wall;
  double seconds = 0;
  int ticks = 0;  // the clock's own count up to the tick that locks: a tick or two past 120 s
  bool locked = false;
  QObject::connect(workbench.parts().Timer_n, &TickTimer::tick, [&] {
    if (locked) return;
    ++ticks;
    locked = workbench.parts().Text_Un[0]->isReadOnly();
  });
  QTimer load;
  load.setInterval(1000);
  QObject::connect(&load, &QTimer::timeout, [] { QThread::msleep(150); });
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (workbench.parts().Text_Un[0]->isReadOnly()) {
      seconds = double(wall.elapsed()) / 1000.0;
      watch.stop();
      lesson.quit(0);
    }
  });

  QTimer::singleShot(0, [&] {
    wall.start();
    lesson.showWorkbench();  // task 1 is chosen and its clock starts
    load.start();
    watch.start();
  });
  application.exec();

  // The clock counts 0.1 s a tick in floating point and locks the entry on the tick
  // after it reaches 0, so it locks after `ticks` × 0.1 s of its own time; the timer's
  // error is the wall time against that.
  const double own = ticks / 10.0;
  const double error = (seconds - own) / own * 100;
  std::printf("task of %d s under load: %d ticks (%.1f s of clock time), locked after %.3f s of wall time\n",
              kSeconds, ticks, own, seconds);
  std::printf("timer error against wall time: %+.3f %% (target under 0.2 %%); against the nominal %d s: %+.3f %%\n",
              error, kSeconds, (seconds - kSeconds) / kSeconds * 100);
  // A short run only shows that the benchmark works: a few seconds say little of the error.
  if (shortRun) return seconds > 0 ? 0 : 1;
  return qAbs(error) < 0.2 ? 0 : 1;
}
