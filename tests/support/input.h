// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/list_box.h"

#include <QTest>

// Mouse input on a visible list, as a learner gives it.
namespace input {

// Clicks line `row` (its middle) with the left button.
inline void clickRow(QListWidget *list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QRect line = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, line.center());
}

// Double-clicks line `row`.
inline void doubleClickRow(QListWidget *list, int row) {
  const QRect line = list->visualItemRect(list->item(row));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
}

// Clicks the free area below the last line; the list must be tall enough to have one.
inline void clickBelowLastLine(QListWidget *list) {
  const QRect last = list->visualItemRect(list->item(list->count() - 1));
  const QPoint below(last.center().x(), last.bottom() + 3);
  QVERIFY2(list->viewport()->rect().contains(below), "the list has no free area below its last line");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
}

// Types `text` into the widget as key presses; letters outside ASCII come as the key
// events of a Bulgarian keyboard layout do, with their text and no key code of their own.
inline void type(QWidget *widget, const QString &text) {
  for (QChar c : text) {
    if (c.unicode() < 128) QTest::keyClick(widget, char(c.unicode()));
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

}  // namespace input
