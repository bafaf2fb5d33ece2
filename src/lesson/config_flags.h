#pragma once

#include "content/item_list.h"

// Flag n of a flags list (flag n at entry n, "0" or "1"): the first character of the
// entry read as a decimal digit, 0 when the entry is missing, empty or starts otherwise.
inline int readFlag(const ItemList &flags, int n) {
  const QString entry = flags.value(n);
  if (entry.isEmpty()) return 0;
  const QChar first = entry.at(0);
  return (first >= QLatin1Char('0') && first <= QLatin1Char('9')) ? first.unicode() - '0' : 0;
}
