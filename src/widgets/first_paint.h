// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work that waits for a window's first paint (afterFirstPaint), and the start-up
// measurement built on it (tools/startup_bench.sh): with VELMO_REPORT_FIRST_PAINT set in the
// environment, a window reports on stderr the moment its first paint is done, as
// "VELMO_FIRST_PAINT <CLOCK_MONOTONIC milliseconds>"; with the value "quit" the program
// then ends, with "stop" it stops itself (SIGSTOP), so that whoever measures it reads its
// memory and CPU time as they were at the paint. Unset, nothing is installed. Header-only, so that the bare comparison
// window in bench/ reports in exactly the same way without linking the lesson.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

namespace firstpaint {

// Runs `then` once, from the event loop, as soon as `window` has painted for the first
// time: the window and its controls paint in one go, and `then` waits until they are done.
class Watch : public QObject {
 public:
  Watch(QWidget *window, std::function<void()> then) : QObject(window), window_(window), then_(std::move(then)) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == window_) {
      QCoreApplication::instance()->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            const std::function<void()> then = std::move(then_);
            deleteLater();
            then();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget *window_;
  std::function<void()> then_;
};

inline void afterFirstPaint(QWidget *window, std::function<void()> then) {
  QCoreApplication::instance()->installEventFilter(new Watch(window, std::move(then)));
}

// Watches `window` for its first paint when the environment asks for the report. Call it
// after any other afterFirstPaint() for the same window, so that the report comes first.
inline void reportFor(QWidget *window) {
  if (!qEnvironmentVariableIsSet("VELMO_REPORT_FIRST_PAINT")) return;
  const QByteArray then = qgetenv("VELMO_REPORT_FIRST_PAINT");
  afterFirstPaint(window, [then] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "VELMO_FIRST_PAINT %.3f\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
    std::fflush(stderr);
    if (then == "quit") QCoreApplication::exit(0);  // not quit(): that would ask the windows to close
#ifdef SIGSTOP  // the start-up probe that asks for it runs on Debian; Windows has no such signal
    if (then == "stop") std::raise(SIGSTOP);
#endif
  });
}

}  // namespace firstpaint
