// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/message_box_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
