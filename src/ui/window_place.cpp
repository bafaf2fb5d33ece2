#include "ui/window_place.h"

#include <QWidget>

void takePlaceOf(QWidget *window, const QWidget *other, bool fixedBorder) {
  if (other->isMaximized()) {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return;
  }
  window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  if (fixedBorder) window->setFixedSize(other->size());
  else window->resize(other->size());
  window->move(other->pos());
}
