#include "ui/menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QVariant>

namespace menus {

namespace {

constexpr const char *kOwnState = "velmoOwnEnabled";

bool ownState(const QAction *a) {
  const QVariant v = a->property(kOwnState);
  return v.isValid() ? v.toBool() : a->isEnabled();
}

}  // namespace

void keepMenuBarsInWindows() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar); }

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
