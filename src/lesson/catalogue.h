// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class MessageBox;

// What the lesson's two message catalogues share: the box is titled "Електронен урок"
// with help context 2000, its lines are joined by CR LF, and the answer is "Yes" when
// the Yes button was pressed and "No" in every other case.
QString showCatalogueMessage(MessageBox &box, const QStringList &lines, int style);
