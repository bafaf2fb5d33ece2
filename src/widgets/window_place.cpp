// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_place.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QWidget>

namespace {

constexpr const char *kFixedBorderName = "velmoFixedBorder";
constexpr const char *kScreenFitName = "velmoScreenFit";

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

// `place` moved as little as it takes to lie inside `free`, its top left first when it
// is the larger.
QRect keptInside(QRect place, const QRect &free) {
  place.moveRight(qMin(place.right(), free.right()));
  place.moveBottom(qMin(place.bottom(), free.bottom()));
  place.moveLeft(qMax(place.left(), free.left()));
  place.moveTop(qMax(place.top(), free.top()));
  return place;
}

// What a window's frame adds to its size: known once the window was shown; before, a
// title bar as the style draws one.
QSize frameAround(const QWidget *window) {
  const QSize known = window->frameGeometry().size() - window->size();
  if (!known.isNull()) return known;
  return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)};
}

// The window at `preferred`, fitted to the free area of the screen it is on.
void fitNow(QWidget *window, QSize preferred) {
  const QSize wanted = preferred.expandedTo(window->minimumSizeHint());
  const QScreen *screen = window->screen();
  if (screen == nullptr) {
    window->resize(wanted);
    return;
  }
  const QRect free = screen->availableGeometry();
  const QSize frame = frameAround(window);
  const QSize room = free.size() - frame;
  const bool fits = wanted.width() <= room.width() && wanted.height() <= room.height();
  const QSize size = wanted.boundedTo(room);
  window->resize(size);
  // A window's place is where its frame begins.
  QRect place(QPoint(), size + frame);
  place.moveCenter(free.center());
  window->move(keptInside(place, free).topLeft());
  if (fits) window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  else window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

// Waits for a window's first showing to fit it to the screen it is shown on: which one
// that is, is known only then.
class ScreenFit : public QObject {
 public:
  ScreenFit(QWidget *window, QSize preferred) : QObject(window), preferred_(preferred) {
    setObjectName(QLatin1String(kScreenFitName));
    window->installEventFilter(this);
  }
  void setPreferred(QSize preferred) { preferred_ = preferred; }

  bool eventFilter(QObject *watched, QEvent *event) override {
    // The show event comes before the window is on the screen: fitted now, it opens fitted.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      watched->removeEventFilter(this);
      setObjectName(QString());
      fitNow(static_cast<QWidget *>(watched), preferred_);
      deleteLater();
    }
    return false;
  }

 private:
  QSize preferred_;
};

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
  if (const QScreen *screen = other->screen()) place = keptInside(place, screen->availableGeometry());
  window->move(place.topLeft());
}

void fitToScreen(QWidget *window, QSize preferred) {
  if (window->isVisible()) {
    fitNow(window, preferred);
    return;
  }
  window->resize(preferred.expandedTo(window->minimumSizeHint()));
  auto *waiting = static_cast<ScreenFit *>(window->findChild<QObject *>(QLatin1String(kScreenFitName), Qt::FindDirectChildrenOnly));
  if (waiting != nullptr) waiting->setPreferred(preferred);
  else new ScreenFit(window, preferred);
}

void bringToFront(QWidget *window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}
