// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/list_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

ListBox::ListBox(QWidget *parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::selectionMoved);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const {
  const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
  // Only ever move the chosen line: nothing that would leave no line chosen.
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) return QItemSelectionModel::NoUpdate;
  if ((command & QItemSelectionModel::Clear) && !(command & QItemSelectionModel::Select))
    return QItemSelectionModel::NoUpdate;
  return command;
}

void ListBox::selectionMoved() {
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  if (rows.isEmpty()) return;
  // A screen reader selects without moving the current line; the keyboard goes on
  // from the chosen line.
  if (currentIndex() != rows.first()) selectionModel()->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
  if (!pressing_) Q_EMIT chosen();
}

void ListBox::mousePressEvent(QMouseEvent *event) {
  // Only the left button chooses.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  pressing_ = true;
  QListWidget::mousePressEvent(event);
  pressing_ = false;
  if (index.isValid() && selectionModel()->isSelected(index)) Q_EMIT chosen();
}

void ListBox::keyPressEvent(QKeyEvent *event) {
  const QModelIndexList before = selectionModel()->selectedIndexes();
  pressing_ = true;
  QListWidget::keyPressEvent(event);
  pressing_ = false;
  const QModelIndexList after = selectionModel()->selectedIndexes();
  if (!after.isEmpty() && after != before) Q_EMIT chosen();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QListWidget::mouseDoubleClickEvent(event);
}

void ListBox::focusInEvent(QFocusEvent *event) {
  QListWidget::focusInEvent(event);
  // Qt makes the first line current on entering a list with nothing chosen, so that
  // Down would choose the second; with no current line the first key chooses the first.
  if (selectionModel()->selectedIndexes().isEmpty())
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::focusOutEvent(QFocusEvent *event) {
  QListWidget::focusOutEvent(event);
  // Disabling a list moves the focus on before the list hears of it.
  if (!isEnabled()) {
    returnFocus_ = true;
    focusTakenTo_ = QApplication::focusWidget();
  }
}

void ListBox::changeEvent(QEvent *event) {
  QListWidget::changeEvent(event);
  if (event->type() != QEvent::EnabledChange || !isEnabled() || !returnFocus_) return;
  returnFocus_ = false;
  QWidget *now = window()->focusWidget();
  if (now == nullptr || now == focusTakenTo_) setFocus(Qt::OtherFocusReason);
}
