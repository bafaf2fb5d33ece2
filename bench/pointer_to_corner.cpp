// SPDX-License-Identifier: GPL-3.0-or-later
// Moves the mouse pointer to the top left corner of the screen, away from where the
// measured windows open (tools/startup_bench.sh). A window that opens under the pointer
// looks up the pointer's shape for the control below it, in the cursor theme's folders,
// before or after its first paint depending on the order of the display's events: a
// cost that has nothing to do with the program measured.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QGuiApplication application(argc, argv);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QCursor::setPos(screen.topLeft());
  // The request reaches the display when the event loop flushes it.
  QTimer::singleShot(0, &application, &QCoreApplication::quit);
  application.exec();
  const QPoint now = QCursor::pos();
  if (now != screen.topLeft()) {
    std::fprintf(stderr, "the pointer is at %d,%d, not in the corner\n", now.x(), now.y());
    return 1;
  }
  return 0;
}
