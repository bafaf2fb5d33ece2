// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class FormArea;
class LessonApp;
class ListBox;
class TextBox;

// The task-condition viewer: one text in a large, resizable field with a font size of
// the learner's choice. Closing it discards the window; the next use builds it anew.
class Velmo_Zad : public QMainWindow {
  Q_OBJECT
 public:
  explicit Velmo_Zad(LessonApp &app);
  ~Velmo_Zad() override;

  // Sizes the text field to the window.
  void Orazmeri_Pole();
  // A size was chosen in the size list.
  void List_font_Click();

  FormArea *form = nullptr;
  ListBox *List_font = nullptr;
  TextBox *Obsho_Pole = nullptr;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  LessonApp &app_;
};
