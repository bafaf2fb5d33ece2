// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/menus.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QToolTip>
#include <QVariant>

namespace menus {

namespace {

constexpr const char *kOwnState = "velmoOwnEnabled";
constexpr const char *kTipsShown = "velmoTipsShown";

bool ownState(const QAction *a) {
  const QVariant v = a->property(kOwnState);
  return v.isValid() ? v.toBool() : a->isEnabled();
}

// Shows the tip of the bar's item under the mouse, also of a disabled one: that is where
// the learner looks for why an item does nothing.
class BarTips : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto *bar = static_cast<QMenuBar *>(watched);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QAction *item = bar->actionAt(help->pos());
    if (item == nullptr || item->statusTip().isEmpty()) return false;
    QToolTip::showText(help->globalPos(), item->statusTip(), bar);
    return true;
  }
};

// Shows where the keyboard is on a menu bar. After Alt (or F10) an item is the current
// one, but some styles draw an item only while its menu is open, so a keyboard-only user
// would choose blind: the current item is drawn as an open one.
class KeyboardPlaceStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    if (element == CE_MenuBarItem && (option->state & State_Selected) && !(option->state & State_Sunken)) {
      if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
        QStyleOptionMenuItem shown = *item;
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void explain(QAction *item, const QString &why) {
  item->setToolTip(why);
  item->setStatusTip(why);
  // Up to the window that holds the item's menu bar; a menu on the way shows tooltips.
  for (QObject *o = item->parent(); o != nullptr; o = o->parent()) {
    if (auto *menu = qobject_cast<QMenu *>(o)) {
      menu->setToolTipsVisible(true);
      continue;
    }
    auto *window = qobject_cast<QWidget *>(o);
    if (window == nullptr || !window->isWindow()) continue;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
      if (bar->property(kTipsShown).toBool()) continue;
      bar->setProperty(kTipsShown, true);
      bar->installEventFilter(new BarTips(bar));
    }
    return;
  }
}

void keepMenuBarsInWindows() {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  if (dynamic_cast<KeyboardPlaceStyle *>(QApplication::style()) == nullptr)
    QApplication::setStyle(new KeyboardPlaceStyle(QStyleFactory::create(QApplication::style()->name())));
}

void setMenuEnabled(QMenu *menu, bool enabled) {
  for (QAction *a : menu->actions()) {
    const bool own = ownState(a);
    a->setProperty(kOwnState, own);
    a->setEnabled(enabled && own);
  }
  menu->menuAction()->setEnabled(enabled);
  menu->setEnabled(enabled);
}

void setItemEnabled(QAction *item, bool enabled) {
  item->setProperty(kOwnState, enabled);
  const auto *menu = qobject_cast<const QMenu *>(item->parent());
  item->setEnabled(enabled && (menu == nullptr || menu->menuAction()->isEnabled()));
}

}  // namespace menus
