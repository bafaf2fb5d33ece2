// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.h"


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
