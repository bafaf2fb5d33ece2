// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_area.h"

#include "ui/colour.h"
#include "ui/twips.h"

#include <QPainter>

FormArea::FormArea(double width, double height, QWidget *parent)
    : QWidget(parent), designSize_(twips::toPixels(width), twips::toPixels(height)) {
  setProperty("velmoPaintsOwnBackground", true);
  resize(designSize_);
}

void FormArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), colour::toQColor(colour::background(this)));
}
