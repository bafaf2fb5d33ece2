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

// Gives a window the size it prefers (or its minimum size, when that is larger) and, when
// it is first shown, fits it to the free area of the screen it is shown on: the screen
// less its panels. There it opens in the middle at that size when the window and its
// frame fit; where they do not, as on a 1024x768 projector, it opens maximised, and
// restored it takes the free area less its frame. A window already shown is fitted at once.
void fitToScreen(QWidget *window, QSize preferred);

// Shows a window in front and active, restored if the learner had minimised it.
void bringToFront(QWidget *window);
