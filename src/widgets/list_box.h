// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>
#include <QPointer>

// The lesson's visible list: one chosen line that the learner can move but never
// empty, and a choice signal that runs the list's handler
//  - once for every mouse click on a line, also on the line already chosen;
//  - once for every keyboard move (arrows, Home, End, page keys, typing a letter);
//  - once when a screen reader selects a line (it moves the selection, not the
//    current line, so handlers read the selection);
//  - when code selects another line (selecting the chosen line again, or clearing
//    the selection from code, runs nothing).
// Ctrl+click on the chosen line, a click below the last line and Space leave the
// chosen line chosen. A list that is disabled while it has the keyboard focus gives
// the focus back when it is enabled again, unless the learner has moved it meanwhile.
class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget *parent = nullptr);

 Q_SIGNALS:
  // The learner (or code) chose a line; the chosen position is the selected one.
  void chosen();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event) const override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void selectionMoved();

  // A mouse press or a key is being handled: it runs the choice itself once Qt has done
  // with the event, so a handler that puts the selection back is not undone by Qt.
  bool pressing_ = false;
  bool returnFocus_ = false;       // the focus was taken away by disabling the list
  QPointer<QWidget> focusTakenTo_; // where the focus went then
};
