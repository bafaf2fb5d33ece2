// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tick_timer.h"

#include <QTest>

// A variable stands in for the clock and catchUp() is called directly, so ticks follow the
// milliseconds set by hand, one for each full 100, with no waiting and no event loop.
class TickTimerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void followsTheClockNotTheTimeouts() {
    qint64 now = 1000;
    TickTimer timer;
    timer.setClock([&] { return now; });
    int ticks = 0;
    connect(&timer, &TickTimer::tick, this, [&] { ++ticks; });
    timer.setEnabled(true);

    now += 99;
    timer.catchUp();
    QCOMPARE(ticks, 0);
    now += 151;  // 250 ms: a late timeout brings both ticks that are due
    timer.catchUp();
    QCOMPARE(ticks, 2);
    now += 750;  // one long stall
    timer.catchUp();
    QCOMPARE(ticks, 10);
    timer.catchUp();  // nothing new is due
    QCOMPARE(ticks, 10);
  }

  // Switching off drops the pause: three ticks come from the first 300 ms, and counting restarts
  // at 60000, so 60100 adds one.
  void pausedTimeIsNotCaughtUp() {
    qint64 now = 0;
    TickTimer timer;
    timer.setClock([&] { return now; });
    int ticks = 0;
    connect(&timer, &TickTimer::tick, this, [&] { ++ticks; });
    timer.setEnabled(true);
    now = 300;
    timer.catchUp();
    timer.setEnabled(false);
    now = 60000;
    timer.catchUp();
    QCOMPARE(ticks, 3);
    timer.setEnabled(true);
    now = 60100;
    timer.catchUp();
    QCOMPARE(ticks, 4);
  }

  void aHandlerThatStopsTheTimerEndsTheCatchUp() {
    qint64 now = 0;
    TickTimer timer;
    timer.setClock([&] { return now; });
    int ticks = 0;
    // The handler disables the timer from inside catchUp(), which must notice this between ticks:
    // 1000 ms would otherwise bring ten.
    connect(&timer, &TickTimer::tick, this, [&] {
      if (++ticks == 2) timer.setEnabled(false);
    });
    timer.setEnabled(true);
    now = 1000;
    timer.catchUp();
    QCOMPARE(ticks, 2);
  }
};

QTEST_GUILESS_MAIN(TickTimerTest)
#include "tick_timer_test.moc"
