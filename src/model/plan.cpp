// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/plan.h"

namespace plan {

// Builds the visible plan and finds an entry again by its title. Short entries are skipped; the
// rest are put in key order by the list they are appended to and shown without their first four
// characters.
QStringList buildVisiblePlan(const ItemList &planList, ItemList &sortingList) {
  int shown = planList.count();
  for (int i = 1; i < planList.count(); ++i) {
    const QString &entry = planList.item(i);
    if (entry.size() < kShortestEntry) --shown;
    else sortingList.append(entry);
  }
  QStringList lines;
  for (int i = 1; i < shown && i < sortingList.count(); ++i) lines.append(sortingList.item(i).mid(4));
  return lines;
}

std::optional<int> findEntry(const ItemList &planList, const QString &title) {
  std::optional<int> found;
  for (int i = 0; i < planList.count(); ++i) {
    if (planList.item(i).endsWith(title, Qt::CaseSensitive)) found = i;
  }
  return found;
}

}  // namespace plan
