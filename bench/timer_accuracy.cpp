// SPDX-License-Identifier: GPL-3.0-or-later
// How closely a point's viewing time follows the wall clock, under the real event
// loop, against a bare QTimer that counts its 100 ms timeouts.
//
// Both run side by side for a 60 s point (or the seconds given with --seconds N: the test
// run uses a short point to check that the benchmark still ends and prints its figure)
// while the event loop is made busy: once a second something blocks it for 150 ms, as a
// slow repaint or a busy classroom machine can. Prints each one's error and their ratio.
#include "app/lesson_app.h"
#include "windows/lesson/velmo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QThread>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const qsizetype given = arguments.indexOf(QStringLiteral("--seconds"));
  const bool shortRun = given > 0 && given + 1 < arguments.size();
  const int kSeconds = shortRun ? qMax(1, arguments[given + 1].toInt()) : 60;

  ContentStore content;
  if (!content.load().isEmpty()) return 1;
  content.Wremena(2).setItem(1, QString::number(kSeconds));
  // The lesson ends the way "Изход" ends it: its windows hide, then the event loop stops.
  LessonApp lesson(Platform{std::make_unique<ScriptedMessageBox>(), [](const QString &) { return 2; },
                            [] { QCoreApplication::quit(); }},
                   std::move(content));
  Velmo &v = lesson.velmo();
  for (int n : {10, 13, 19}) lesson.session().flags.set(n, true);
  lesson.start();

  // The countdown steps on every tenth tick; choose the point right after one, so that
  // its 60 steps take 60 s.
  QElapsedTimer lessonClock;
  QObject::connect(v.parts().Timer1, &TickTimer::tick, &v, [&] {
    if (!lessonClock.isValid() && v.parts().Broj_Impulsi % 10 == 0) {
      controls::selectRow(v.parts().List_Ur0, 0);
      lessonClock.start();
    }
  });

  // The bare baseline: a 100 ms QTimer whose timeouts are counted.
  QElapsedTimer bareClock;
  int bareTicks = 0;
  double bareSeconds = 0;
  QTimer bare;
  bare.setTimerType(Qt::PreciseTimer);
  bare.setInterval(100);
  QObject::connect(&bare, &QTimer::timeout, [&] {
    if (++bareTicks == kSeconds * 10) {
      bareSeconds = double(bareClock.elapsed()) / 1000.0;
      bare.stop();
    }
  });

  QTimer load;
  load.setInterval(1000);
  QObject::connect(&load, &QTimer::timeout, [] { QThread::msleep(150); });

  double lessonSeconds = 0;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (lessonSeconds == 0 && v.parts().Minati_Tochki[1] == 1) lessonSeconds = double(lessonClock.elapsed()) / 1000.0;
    if (!bare.isActive() && !bareClock.isValid() && lessonClock.isValid()) {
      bareClock.start();
      bare.start();
    }
    if (lessonSeconds > 0 && bareSeconds > 0) {
      watch.stop();
      lesson.quit(0);
    }
  });
  watch.start();
  load.start();
  application.exec();

  const double lessonError = (lessonSeconds - kSeconds) / kSeconds * 100;
  const double bareError = (bareSeconds - kSeconds) / kSeconds * 100;
  std::printf("point of %d s under load: lesson timer %.3f s (%+.2f %%), bare QTimer count %.3f s (%+.2f %%)\n",
              kSeconds, lessonSeconds, lessonError, bareSeconds, bareError);
  std::printf("error ratio lesson/bare: %.3f\n", bareError != 0 ? qAbs(lessonError / bareError) : 0.0);
  if (shortRun) return lessonSeconds > 0 && bareSeconds > 0 ? 0 : 1;
  return qAbs(lessonError) <= 0.5 ? 0 : 1;
}
