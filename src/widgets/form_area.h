// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The inner area of a lesson window: the controls sit on it at their design positions,
// and it paints the window's background colour without handing it down to the
// controls (as a window's background colour does not colour its scroll bars).
class FormArea : public QWidget {
  Q_OBJECT
 public:
  // `width` and `height` are the design size in twips.
  FormArea(double width, double height, QWidget *parent = nullptr);

  QSize sizeHint() const override { return designSize_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QSize designSize_;
};
