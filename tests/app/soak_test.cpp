// SPDX-License-Identifier: GPL-3.0-or-later
// A two-hour lesson in fast motion: 72 000 ticks of each timer with task switches,
// saves and viewers opened and closed. The memory in use after it stays within 1 MiB
// of the memory in use after the first round of the plan. The texts are made when they
// are shown, so memory is compared at rounds' ends, when the same point is shown.
#include "app/lesson_app.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "support/workbench.h"
#include "windows/workbench/velmo_n.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <malloc.h>

namespace {

// Answers every box with Yes (there is no exit in the run) and keeps nothing.
class YesBox : public MessageBox {
 public:
  msgbox::Button show(const QString &, const QString &, int style, int) override {
    return msgbox::buttonsOf(style).contains(msgbox::Yes) ? msgbox::Yes : msgbox::defaultButtonOf(style);
  }
};

size_t bytesInUse() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return mallinfo2().uordblks;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aTwoHourLessonKeepsItsMemory() {
    LessonFolder folder;
    folder.write(QStringLiteral("TAMBO.UFG"), eightTasks().bytes());
    int quits = 0;
    LessonApp app(Platform{std::make_unique<YesBox>(), [](const QString &) { return int(drive::Fixed); }, [&quits] { ++quits; }, [](const QString &) {}},
                  TestLesson::storedContent());
    app.start();
    Velmo &v = app.velmo();
    Velmo_n &w = app.velmo_n();

    constexpr int kTicks = 72000;  // two hours of 100 ms ticks
    constexpr int kPhase = 600;    // a minute in the lesson, then a minute at the tasks
    const int points = v.parts().List_Ur0->count();
    size_t firstRound = 0;
    size_t lastRound = 0;
    int lessonTicks = 0;
    int taskTicks = 0;
    int phase = 0;
    while (lessonTicks < kTicks || taskTicks < kTicks) {
      // A minute in the lesson: a point chosen, its text in the large viewer and closed.
      controls::selectRow(v.parts().List_Ur0, phase % v.parts().List_Ur0->count());
      for (int i = 0; i < kPhase && lessonTicks < kTicks; ++i, ++lessonTicks) v.Timer1_Timer();
      v.parts().mnu_Fokus->trigger();
      if (app.hasVelmo_Zad()) app.velmo_zad().close();
      // A minute at the tasks: another task, an answer typed, saved, the viewer, back.
      v.parts().mnu_Wyprosi->trigger();
      controls::selectRow(w.parts().List_Un[1], phase % w.parts().List_Un[1]->count());
      w.parts().Text_Un[0]->setText(QStringLiteral("отговор %1").arg(phase));
      for (int i = 0; i < kPhase && taskTicks < kTicks; ++i, ++taskTicks) w.Timer_n_Timer();
      if (w.parts().mnu_ZapReshen[2]->isEnabled()) w.parts().mnu_ZapReshen[2]->trigger();
      w.parts().mnu_Pylen_Ekran->trigger();
      if (app.hasVelmo_Zad()) app.velmo_zad().close();
      w.parts().mnu_IzhodN->trigger();
      ++phase;
      if (phase % points == 0) (phase == points ? firstRound : lastRound) = bytesInUse();
    }
    QCOMPARE(quits, 0);
    QVERIFY(phase >= 10 * points);
    const double grownKiB = (double(lastRound) - double(firstRound)) / 1024.0;
    qInfo("in use after the first round of the plan: %zu bytes; after two hours: %zu bytes; grown by %.1f KiB "
          "(%d phases, %d points)",
          firstRound, lastRound, grownKiB, phase, points);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator does not report through mallinfo2: the run checks for
    // leaks and misuse only.
    QSKIP("memory in use is measured in the plain build");
#else
    QVERIFY2(grownKiB < 1024, qPrintable(QStringLiteral("grown by %1 KiB").arg(grownKiB)));
#endif
  }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
