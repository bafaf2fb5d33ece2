// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

// A 100 ms timer that keeps to the wall clock. A QTimer can fire late and merges
// missed timeouts, so counting timeouts alone runs slow on a busy machine; this one
// measures the time since it was started and emits one tick for every 100 ms step that
// is due. Stopping and starting again begins from a fresh reference: paused time is
// not caught up.
class TickTimer : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<qint64()>;  // milliseconds, monotonic

  explicit TickTimer(QObject *parent = nullptr, int periodMs = 100);

  void setEnabled(bool enabled);
  bool isEnabled() const { return timer_.isActive(); }

  // For tests: the clock the timer reads instead of the monotonic one.
  void setClock(Clock clock) { clock_ = std::move(clock); }
  // Emits the ticks that are due by the clock; the QTimer calls it on every timeout.
  void catchUp();

 Q_SIGNALS:
  void tick();

 private:
  int period_;
  QTimer timer_;
  QElapsedTimer elapsed_;
  Clock clock_;
  qint64 start_ = 0;
  qint64 ticksDone_ = 0;
};
