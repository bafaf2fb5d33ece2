#pragma once

#include <QMainWindow>

class LessonApp;
class PictureBox;

// The full-size picture window.
class Velmo_Gra : public QMainWindow {
  Q_OBJECT
 public:
  explicit Velmo_Gra(LessonApp &app);
  ~Velmo_Gra() override;

  PictureBox *Grafika_G0 = nullptr;  // the display box

 private:
  LessonApp &app_;
};
