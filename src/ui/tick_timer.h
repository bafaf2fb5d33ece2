#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A 100 ms timer that keeps to the wall clock. A QTimer can fire late and merges
// missed timeouts, so counting timeouts alone runs slow on a busy machine; this one
// measures the time since it was started and emits one tick for every 100 ms step that
// is due. Stopping and starting again begins from a fresh reference: paused time is
// not caught up.
class TickTimer : public QObject {
  Q_OBJECT
 public:
  explicit TickTimer(QObject *parent = nullptr, int periodMs = 100);

  void setEnabled(bool enabled);
  bool isEnabled() const { return timer_.isActive(); }
  int period() const { return period_; }

 Q_SIGNALS:
  void tick();

 private:
  void onTimeout();

  int period_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 ticksDone_ = 0;
};
