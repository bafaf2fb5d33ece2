// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/viewers/velmo_gra.h"

#include "widgets/controls.h"
#include "widgets/twips.h"

Velmo_Gra::Velmo_Gra() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Пълен размер на графиката"));
  auto *area = new QWidget(this);
  setCentralWidget(area);
  Grafika_G0 = new PictureBox(area);
  controls::describe(Grafika_G0, QStringLiteral("Изображение в пълен размер"));
  controls::place(Grafika_G0, 20, 20, 4500, 3000);
  resize(Grafika_G0->width() + 8, Grafika_G0->height() + 8);
}

Velmo_Gra::~Velmo_Gra() = default;

void Velmo_Gra::showPicture(const Picture &picture, double extraWidth, double extraHeight) {
  const double width = twips::fromPixels(picture.width());
  const double height = twips::fromPixels(picture.height());
  controls::place(Grafika_G0, 20, 20, width, height);
  Grafika_G0->setPicture(picture);
  resize(twips::toPixels(width + extraWidth), twips::toPixels(height + extraHeight));
}
