#pragma once

#include <QWidget>

class FormArea;
class LessonApp;
class QListWidget;
class TextBox;

// The task-condition viewer: one text in a large, resizable field with a font size of
// the learner's choice. Closing it discards the window; the next use builds it anew.
class Velmo_Zad : public QWidget {
  Q_OBJECT
 public:
  explicit Velmo_Zad(LessonApp &app);
  ~Velmo_Zad() override;

  // Sizes the text field to the window.
  void Orazmeri_Pole();
  // A size was chosen in the size list.
  void List_font_Click();

  QListWidget *List_font = nullptr;
  TextBox *Obsho_Pole = nullptr;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  LessonApp &app_;
};
