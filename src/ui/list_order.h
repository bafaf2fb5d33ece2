// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The order of the lesson's sorted lists: letters compare regardless of case (as the
// sorted lists of the original classroom platform do), then exactly, so the order is
// total and the same for the hidden lists and the visible ones.
inline bool sortsBefore(const QString &a, const QString &b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}
