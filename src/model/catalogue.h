// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class MessageBox;

// What the lesson's two message catalogues share: the box is titled "Електронен урок"
// with help context 2000, its lines are joined by CR LF, and the answer is "Yes" when
// the Yes button was pressed and "No" in every other case.
QString showCatalogueMessage(MessageBox &box, const QStringList &lines, int style);

namespace catalogue {
// The title of every message box of the lesson, and the help context of its messages.
inline QString title() { return QStringLiteral("Електронен урок"); }
constexpr int kHelpContext = 2000;
}  // namespace catalogue
