// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/form_area.h"

#include "widgets/colour.h"
#include "widgets/twips.h"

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
