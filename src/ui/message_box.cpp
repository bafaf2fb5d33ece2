// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace msgbox {

QList<Button> buttonsOf(int style) {
  switch (style & 0xF) {
    case OkCancel: return {Ok, Cancel};
    case AbortRetryIgnore: return {Abort, Retry, Ignore};
    case YesNoCancel: return {Yes, No, Cancel};
    case YesNo: return {Yes, No};
    case RetryCancel: return {Retry, Cancel};
    default: return {Ok};
  }
}

Button defaultButtonOf(int style) {
  const QList<Button> buttons = buttonsOf(style);
  const int wanted = (style >> 8) & 0xF;
  return buttons.value(wanted < buttons.size() ? wanted : 0);
}

}  // namespace msgbox

namespace {

QMessageBox::StandardButton standardButton(msgbox::Button b) {
  switch (b) {
    case msgbox::Ok: return QMessageBox::Ok;
    case msgbox::Cancel: return QMessageBox::Cancel;
    case msgbox::Abort: return QMessageBox::Abort;
    case msgbox::Retry: return QMessageBox::Retry;
    case msgbox::Ignore: return QMessageBox::Ignore;
    case msgbox::Yes: return QMessageBox::Yes;
    case msgbox::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(int style) {
  switch (style & 0xF0) {
    case msgbox::Critical: return QMessageBox::Critical;
    case msgbox::Question: return QMessageBox::Question;
    case msgbox::Exclamation: return QMessageBox::Warning;
    case msgbox::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

msgbox::Button QtMessageBox::show(const QString &title, const QString &text, int style,
                                  int /*helpContext*/) {
  return showWithDetails(title, text, {}, style);
}

msgbox::Button QtMessageBox::showWithDetails(const QString &title, const QString &text, const QString &details, int style) {
  QMessageBox box(QApplication::activeWindow());
  if (!details.isEmpty()) box.setDetailedText(details);
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  // The catalogues join lines with CR LF; the label wants plain line feeds.
  box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setIcon(iconOf(style));
  const QList<msgbox::Button> buttons = msgbox::buttonsOf(style);
  for (msgbox::Button b : buttons) box.addButton(standardButton(b));
  box.setDefaultButton(standardButton(msgbox::defaultButtonOf(style)));
  if (buttons.contains(msgbox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
  else if (buttons.contains(msgbox::No)) box.setEscapeButton(QMessageBox::No);
  else box.setEscapeButton(standardButton(buttons.first()));

  box.exec();
  QAbstractButton *clicked = box.clickedButton();
  for (msgbox::Button b : buttons) {
    if (clicked == box.button(standardButton(b))) return b;
  }
  // Closed by the window frame: the escape button's meaning.
  return buttons.contains(msgbox::No) ? msgbox::No : buttons.last();
}

msgbox::Button ScriptedMessageBox::show(const QString &title, const QString &text, int style,
                                        int helpContext) {
  shown_.append({title, text, style, helpContext, {}});
  if (probe_) probe_(text);
  if (script_.isEmpty()) return msgbox::defaultButtonOf(style);
  return script_.takeFirst();
}

msgbox::Button ScriptedMessageBox::showWithDetails(const QString &title, const QString &text, const QString &details,
                                                   int style) {
  const msgbox::Button answer = show(title, text, style, 0);
  shown_.last().details = details;
  return answer;
}
