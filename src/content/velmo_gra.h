#pragma once

#include <QMainWindow>

class LessonApp;
class PictureBox;
struct Picture;

// The full-size picture window.
class Velmo_Gra : public QMainWindow {
  Q_OBJECT
 public:
  explicit Velmo_Gra(LessonApp &app);
  ~Velmo_Gra() override;

  // Shows a picture at its natural size, the window 100 twips wider and 150 taller.
  void showPicture(const Picture &picture);

  PictureBox *Grafika_G0 = nullptr;  // the display box

 private:
  LessonApp &app_;
};
