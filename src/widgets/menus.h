// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QMenu;

// Qt keeps the items of a disabled menu enabled, so their shortcuts and assistive
// technologies could still trigger them. These keep a menu and its items in step: a
// disabled menu disables its items, and each item remembers its own state for when
// the menu is enabled again.
namespace menus {

// Keeps every window's menu bar inside its window: on a desktop with a global menu bar,
// items placed straight on the bar would not reach it, and the learner would lose them.
// Takes effect for the menu bars made after the call. The item the keyboard is on (after
// Alt or F10) is drawn as chosen on every menu bar.
void keepMenuBarsInWindows();

void setMenuEnabled(QMenu *menu, bool enabled);
// Gives an item a tip, as its tooltip and status tip, that says what the learner needs
// to know about it; the tip shows on the menu bar and in the menu also while the item
// is disabled.
void explain(QAction *item, const QString &why);
void setItemEnabled(QAction *item, bool enabled);

}  // namespace menus
