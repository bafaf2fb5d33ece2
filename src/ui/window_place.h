#pragma once

class QWidget;

// The lesson window and the workbench take each other's place: a window that replaces
// another opens where the other was, at its size, and maximised when it was. A window
// with a fixed border keeps that size fixed.
void takePlaceOf(QWidget *window, const QWidget *other, bool fixedBorder);
