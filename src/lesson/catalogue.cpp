// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/catalogue.h"

#include "ui/message_box.h"

QString showCatalogueMessage(MessageBox &box, const QStringList &lines, int style) {
  constexpr int kHelpContext = 2000;
  const msgbox::Button pressed =
      box.show(QStringLiteral("Електронен урок"), lines.join(QStringLiteral("\r\n")), style, kHelpContext);
  return pressed == msgbox::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
