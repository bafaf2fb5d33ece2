// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>

// The modal message box that the lesson's message catalogues show. The style value
// packs the buttons (bits 0-3), the icon (bits 4-7) and the default button (bits 8-11)
// the way the lesson's catalogues write it: 272 is OK with a stop icon, 260 is Yes/No
// with No as the default.
namespace msgbox {

enum Style : int {
  OkOnly = 0,
  OkCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
  DefaultButton2 = 256,
  DefaultButton3 = 512,
};

// The button that closed the box.
enum Button : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The buttons a style offers, in their order on the box.
QList<Button> buttonsOf(int style);
// The button that is pressed when the learner just presses Enter.
Button defaultButtonOf(int style);

}  // namespace msgbox

// What shows a box: the real box on screen (widgets/message_box_window.h) or a script.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows the box modally and returns the button pressed. The help context is
  // accepted for completeness; the program ships no help file to open with it.
  virtual msgbox::Button show(const QString &title, const QString &text, int style,
                              int helpContext) = 0;
  // The same box with a long list behind its details button, so that the box itself
  // stays short enough for any screen. Here: the list below the text.
  virtual msgbox::Button showWithDetails(const QString &title, const QString &text, const QString &details, int style) {
    return show(title, details.isEmpty() ? text : text + QStringLiteral("\n\n") + details, style, 0);
  }
};

// A box for tests: records every box it is asked to show and answers from a script.
// With the script empty it answers with the style's default button.
class ScriptedMessageBox : public MessageBox {
 public:
  struct Shown {
    QString title;
    QString text;
    int style = 0;
    int helpContext = 0;
    QString details;
  };

  void answer(msgbox::Button button) { script_.append(button); }
  // Runs while each box is "up", before it is answered: what the program does meanwhile.
  void whileShown(std::function<void(const QString &text)> probe) { probe_ = std::move(probe); }
  const QList<Shown> &shown() const { return shown_; }
  void forget() { shown_.clear(); }

  msgbox::Button show(const QString &title, const QString &text, int style,
                      int helpContext) override;
  msgbox::Button showWithDetails(const QString &title, const QString &text, const QString &details, int style) override;

 private:
  QList<msgbox::Button> script_;
  QList<Shown> shown_;
  std::function<void(const QString &)> probe_;
};
