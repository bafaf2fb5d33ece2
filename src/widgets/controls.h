// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/list_box.h"
#include "ui/picture.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include <array>
#include <optional>

// A multi-line text field whose text keeps CR LF line breaks, as the lesson's texts do:
// what is set is what is read back, and a line the learner breaks with Enter reads
// back with CR LF too.
class TextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget *parent = nullptr);
  void setText(const QString &text);
  // The text exactly as typed: CR LF line breaks, and no-break spaces kept as they are.
  QString text() const;
  // Takes over `text` by changing only the part that differs, so that the cursor, the
  // scroll position and the undo history of this field stay where the learner left them:
  // two fields that show one text follow each other this way.
  void follow(const QString &text);

  // The most characters the learner can give the field (a line break counts one); 0 for
  // none. Typing, pasting, dropping and the input method all stop there: what does not
  // fit is left out and `notice` shows beside the cursor, a tip that never takes the
  // keyboard. Text the program puts in (setText, follow) is never cut.
  void setMaxLength(qsizetype characters, const QString &notice);
  qsizetype maxLength() const { return maxLength_; }
  // How many characters the field holds, a line break counting one.
  qsizetype length() const;

 Q_SIGNALS:
  void focused();
  // Text the learner gave was left out because the field is full.
  void limitReached();

 protected:
  void focusInEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;
  void inputMethodEvent(QInputMethodEvent *event) override;

 private:
  // How many characters still fit once the selection, which new text replaces, is gone.
  qsizetype room() const;
  // `text` cut to what fits, the learner told that the rest is left out; nothing when all
  // of it fits (or the field has no limit).
  std::optional<QString> cutToFit(const QString &text);
  void tellFull();

  qsizetype maxLength_ = 0;
  QString notice_;
};

// A picture box: shows its picture at natural size from the top-left corner, clipped
// to the box; reports mouse clicks with the button. With the keyboard focus, Space or
// Enter is a click of the left button, so the keyboard reaches what a click does.
class PictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget *parent = nullptr);
  void setPicture(const Picture &picture);
  const Picture &picture() const { return picture_; }

 Q_SIGNALS:
  void clicked(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  Picture picture_;
};

// A filled rectangle of one colour: the progress strips.
class ShapeBar : public QFrame {
  Q_OBJECT
 public:
  explicit ShapeBar(QWidget *parent = nullptr);
};

namespace controls {

// Places a control at a position given in twips. The control remembers the twips, so
// that geometry computed in twips reads back exactly, whatever the pixel rounding.
void place(QWidget *w, double left, double top, double width, double height);
// The control's last position in twips (left, top, width, height).
QRectF twipsGeometry(const QWidget *w);
// A control's place as shares of a scale size (twips): scale width / left, scale height
// / top, scale width / width, scale height / height; and the control put back at those
// shares of another scale size. A window keeps its controls' proportions with these.
std::array<float, 4> shareOf(const QWidget *w, double scaleWidth, double scaleHeight);
void placeByShare(QWidget *w, const std::array<float, 4> &share, double scaleWidth, double scaleHeight);
// A control's font takes a family (none: it keeps its own) and a size in points (none: it
// keeps its own).
void setFont(QWidget *w, const QString &family, std::optional<double> pointSize);
// Changes one part of a control's twips geometry.
void setTwipsWidth(QWidget *w, double width);
void setTwipsHeight(QWidget *w, double height);
// Tooltip, accessible name and accessible description in one go.
void describe(QWidget *w, const QString &name, const QString &tooltip = {});
// A label showing `text`, with its tooltip, which a screen reader reads as its description.
QLabel *label(QWidget *parent, const QString &text, const QString &tooltip = {});
// A read-only or editable multi-line text field with a vertical scroll bar.
TextBox *textBox(QWidget *parent, const QString &name, const QString &tooltip);
// A visible list of the lesson (see ListBox).
ListBox *listBox(QWidget *parent, const QString &name, const QString &tooltip);

// The selected position of a list, -1 when nothing is selected. It is read from the
// selection, which assistive technologies change without moving the current row.
int selectedRow(const QListWidget *list);
// Selects a position from code (-1 clears the selection); the list's choice handler runs
// when the selection changes, exactly as after a click.
void selectRow(QListWidget *list, int row);
// Inserts an entry at its place in a list that keeps its entries sorted.
void insertSorted(QListWidget *list, const QString &text);
// The texts of all entries.
QStringList entries(const QListWidget *list);

}  // namespace controls
