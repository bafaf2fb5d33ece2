// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_place.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <QWidget>

namespace {

constexpr const char *kFixedBorderName = "velmoFixedBorder";

// Watches a fixed-border window: out of the maximised state it takes its size again.
class FixedBorder : public QObject {
 public:
  FixedBorder(QWidget *window, QSize size) : QObject(window), size_(size) {
    setObjectName(QLatin1String(kFixedBorderName));
    window->installEventFilter(this);
  }
  void setSize(QSize size) { size_ = size; }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto *window = static_cast<QWidget *>(watched);
      if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) window->setFixedSize(size_);
    }
    return false;
  }

 private:
  QSize size_;
};

FixedBorder *fixedBorderOf(QWidget *window) {
  return static_cast<FixedBorder *>(
      window->findChild<QObject *>(QLatin1String(kFixedBorderName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void setFixedBorder(QWidget *window, QSize size) {
  if (FixedBorder *border = fixedBorderOf(window)) border->setSize(size);
  else new FixedBorder(window, size);
  if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) window->setFixedSize(size);
}

void takePlaceOf(QWidget *window, const QWidget *other, bool fixedBorder) {
  if (other->isMaximized()) {
    // Restored later, it goes where the other one goes when it is restored.
    const QRect normal = other->normalGeometry();
    if (fixedBorder) setFixedBorder(window, normal.size());
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!window->isMaximized()) window->setGeometry(normal);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return;
  }
  window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  if (fixedBorder) setFixedBorder(window, other->size());
  else window->resize(other->size());
  window->move(other->pos());
  // A window shown again is placed anew by the window manager unless its position is
  // marked as chosen; moving it to where Qt already believes it is does not mark it.
  if (QWindow *handle = window->windowHandle()) handle->setPosition(other->geometry().topLeft());
}

void placeOver(QWidget *window, const QWidget *other) {
  QRect place(QPoint(), window->frameGeometry().size());
  place.moveCenter(other->frameGeometry().center());
  if (const QScreen *screen = other->screen()) {
    const QRect free = screen->availableGeometry();
    place.moveRight(qMin(place.right(), free.right()));
    place.moveBottom(qMin(place.bottom(), free.bottom()));
    place.moveLeft(qMax(place.left(), free.left()));
    place.moveTop(qMax(place.top(), free.top()));
  }
  window->move(place.topLeft());
}

void bringToFront(QWidget *window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}
