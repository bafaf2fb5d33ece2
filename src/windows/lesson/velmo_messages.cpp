// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window's message catalogue.
#include "windows/lesson/velmo.h"

#include "ui/message_box.h"
#include "model/catalogue.h"

// Turns a message number into lines and a button style, shows them through the message box and
// returns the answer as text. Zaredi_Nastrojki and loadConfiguration use 1 and 3 and ignore the
// answer. Izhod_Click uses 2 and goes on only after "Yes".
QString Velmo::Greska_Otgowor1(quint8 Ot_kyde) {
  QStringList lines;
  int style = 0;
  switch (Ot_kyde) {
    case 1:
      lines = {QStringLiteral("1"), QStringLiteral("Липсва съответстващ конфигурационен файл  "),
               QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл"),
               QStringLiteral("в основната директория на урока ")};
      style = msgbox::OkOnly | msgbox::Critical | msgbox::DefaultButton2;
      break;
    case 2:
      lines = {QStringLiteral("Желаете ли изход от урока?")};
      // The second button, No, is the default, so leaving takes a deliberate choice.
      style = msgbox::YesNo | msgbox::DefaultButton2;
      break;
    case 3:
      lines = {QStringLiteral("3"), QStringLiteral("Използваният конфигурационния файл е некоректен!"),
               QStringLiteral("Кодът на несъответствие е: "), QStringLiteral("Моля, минете през режим Настройка.")};
      style = msgbox::OkOnly | msgbox::Critical | msgbox::DefaultButton2;
      break;
    default:
      break;
  }
  return showCatalogueMessage(messageBox_, lines, style);
}
