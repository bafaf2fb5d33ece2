// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up measurement (tools/startup_bench.sh): with VELMO_REPORT_FIRST_PAINT set in the
// environment, a window reports on stderr the moment its first paint is done, as
// "VELMO_FIRST_PAINT <CLOCK_MONOTONIC milliseconds>"; with the value "quit" the program
// then ends. Unset, nothing is installed. Header-only, so that the bare comparison
// window in bench/ reports in exactly the same way without linking the lesson.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace firstpaint {

class Reporter : public QObject {
 public:
  Reporter(QWidget *window, bool quit) : QObject(window), window_(window), quit_(quit) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == window_) {
      // The window and its controls paint in one go; the report waits until it is done.
      QCoreApplication::instance()->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this, [this] { report(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "VELMO_FIRST_PAINT %.3f\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
    std::fflush(stderr);
    if (quit_) QCoreApplication::exit(0);  // not quit(): that would ask the windows to close
  }

  QWidget *window_;
  bool quit_;
};

// Watches `window` for its first paint when the environment asks for the report.
inline void reportFor(QWidget *window) {
  if (!qEnvironmentVariableIsSet("VELMO_REPORT_FIRST_PAINT")) return;
  const bool quit = qgetenv("VELMO_REPORT_FIRST_PAINT") == "quit";
  QCoreApplication::instance()->installEventFilter(new Reporter(window, quit));
}

}  // namespace firstpaint
