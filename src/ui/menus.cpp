#include "ui/menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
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
