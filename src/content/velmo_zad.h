#pragma once

#include <QWidget>

class FormArea;
class LessonApp;
class QListWidget;
class TextBox;

// The task-condition viewer: one text in a large, resizable field with a font size of
// the learner's choice.
class Velmo_Zad : public QWidget {
  Q_OBJECT
 public:
  explicit Velmo_Zad(LessonApp &app);
  ~Velmo_Zad() override;

  QListWidget *List_font = nullptr;
  TextBox *Obsho_Pole = nullptr;

 private:
  LessonApp &app_;
};
