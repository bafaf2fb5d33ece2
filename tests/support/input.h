#pragma once

#include "ui/list_box.h"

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

}  // namespace input
