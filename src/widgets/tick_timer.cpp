// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tick_timer.h"

TickTimer::TickTimer(QObject *parent, int periodMs) : QObject(parent), period_(periodMs) {
  elapsed_.start();
  clock_ = [this] { return elapsed_.elapsed(); };
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(period_);
  connect(&timer_, &QTimer::timeout, this, &TickTimer::catchUp);
}

void TickTimer::setEnabled(bool enabled) {
  if (enabled == timer_.isActive()) return;
  if (enabled) {
    ticksDone_ = 0;
    start_ = clock_();
    timer_.start();
  } else {
    timer_.stop();
  }
}

void TickTimer::catchUp() {
  const qint64 due = (clock_() - start_) / period_;
  // A handler may stop the timer (opening another window); the rest is then dropped.
  while (ticksDone_ < due && timer_.isActive()) {
    ++ticksDone_;
    Q_EMIT tick();
  }
}
