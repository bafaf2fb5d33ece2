// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalogue.h"

#include "ui/message_box.h"

QString showCatalogueMessage(MessageBox &box, const QStringList &lines, int style) {
  const msgbox::Button pressed =
      box.show(catalogue::title(), lines.join(QStringLiteral("\r\n")), style, catalogue::kHelpContext);
  return pressed == msgbox::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
