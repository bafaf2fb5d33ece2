// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class FormArea;
namespace appearance {
struct Look;
}
class ListBox;
class TextBox;
struct Session;

// The task-condition viewer: one text in a large, resizable field with a font size of
// the learner's choice. Closing it discards the window; the next use builds it anew.
class Velmo_Zad : public QMainWindow {
  Q_OBJECT
 public:
  // The font size chosen here is the session's.
  explicit Velmo_Zad(Session &session);
  ~Velmo_Zad() override;

  // Sizes the text field to the window.
  void Orazmeri_Pole();
  // A size was chosen in the size list.
  void List_font_Click();
  // Shows a text at the size remembered last; an editable text takes the cursor at its
  // end, to go on typing, and every change of it is announced by edited().
  void showText(const QString &text, bool editable);
  bool editing() const;
  // The appearance list's colours applied; the text keeps the size chosen here.
  void applyLook(const appearance::Look &look);
  // The text, changed elsewhere, shown here too: only the part that differs is replaced.
  void follow(const QString &text);
  // The text is shown, no longer edited.
  void stopEditing();

  // The viewer's controls, for a test to look at and type in: the text field, the list of
  // font sizes and the area they stand on.
  TextBox *field() const { return Obsho_Pole; }
  ListBox *fontSizes() const { return List_font; }
  FormArea *area() const { return form; }

 Q_SIGNALS:
  void edited(const QString &text);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  FormArea *form = nullptr;
  ListBox *List_font = nullptr;
  TextBox *Obsho_Pole = nullptr;
  Session &session_;
};
