// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

// The lesson window and the workbench take each other's place: a window that replaces
// another opens where the other was, at its size, and maximised when it was. A window
// with a fixed border keeps that size fixed.
void takePlaceOf(QWidget *window, const QWidget *other, bool fixedBorder);

// Gives a window a fixed border of `size`: the learner cannot resize it. It still
// follows a maximised window whose place it takes, and takes its fixed size again
// (the other window's restored size) when the learner restores it.
void setFixedBorder(QWidget *window, QSize size);

// Places a window that is not yet shown over the middle of another, inside the screen
// the other is on.
void placeOver(QWidget *window, const QWidget *other);

// Shows a window in front and active, restored if the learner had minimised it.
void bringToFront(QWidget *window);
