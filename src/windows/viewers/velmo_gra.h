// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class PictureBox;
struct Picture;

// The full-size picture window.
class Velmo_Gra : public QMainWindow {
  Q_OBJECT
 public:
  Velmo_Gra();
  ~Velmo_Gra() override;

  // Shows a picture at its natural size in a window that much wider and taller (twips).
  void showPicture(const Picture &picture, double extraWidth, double extraHeight);
  // The box the picture is shown in, for a test to look at.
  const PictureBox &display() const { return *Grafika_G0; }

 private:
  PictureBox *Grafika_G0 = nullptr;  // the display box
};
