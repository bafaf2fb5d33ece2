// How closely a task's working time follows the wall clock, under the real event loop.
//
// Task 1 gets 120 s. While it runs, something blocks the event loop for 150 ms once a
// second, as a slow repaint or a busy classroom machine can. Prints the time from the
// opening of the workbench to the lock of the answer entry, and its error.
#include "app/lesson_app.h"
#include "lesson/velmo.h"
#include "workbench/velmo_n.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  constexpr int kSeconds = 120;

  ContentStore content;
  if (!content.load().isEmpty()) return 1;
  content.Wremena(1).setItem(1, QString::number(kSeconds));
  content.Wremena(4).setItem(1, QStringLiteral("1"));
  LessonApp lesson(Platform{std::make_unique<ScriptedMessageBox>(), [](const QString &) { return 2; }, [] {}}, std::move(content));
  lesson.start();
  Velmo_n &workbench = lesson.velmo_n();
  workbench.List_Un[1]->addItem(QStringLiteral("01"));  // no configuration file: list task 1 by hand

  QElapsedTimer wall;
  double seconds = 0;
  int ticks = 0;  // the clock's own count up to the tick that locks: a tick or two past 120 s
  bool locked = false;
  QObject::connect(workbench.Timer_n, &TickTimer::tick, [&] {
    if (locked) return;
    ++ticks;
    locked = workbench.Text_Un[0]->isReadOnly();
  });
  QTimer load;
  load.setInterval(1000);
  QObject::connect(&load, &QTimer::timeout, [] { QThread::msleep(150); });
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (workbench.Text_Un[0]->isReadOnly()) {
      seconds = double(wall.elapsed()) / 1000.0;
      application.quit();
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
  return qAbs(error) < 0.2 ? 0 : 1;
}
