// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/item_list.h"

#include "content/leading_number.h"
#include "ui/list_order.h"

#include <algorithm>

// The flag is set before setItems() runs, because setItems() reads it to decide whether to sort.
ItemList::ItemList(QStringList items, bool sorted) : sorted_(sorted) { setItems(items); }

const QString &ItemList::item(int i) const {
  // Static, so the reference returned for a wrong index stays valid after the call.
  static const QString kNone;
  Q_ASSERT_X(i >= 0 && i < count(), "ItemList::item", "index outside the list");
  return (i >= 0 && i < count()) ? items_.at(i) : kNone;
}

double ItemList::number(int i) const { return leadingNumber(value(i)); }

// The text is replaced where it stands, without re-sorting; append()'s binary search needs a
// sorted list to stay in order.
void ItemList::setItem(int i, const QString &text) {
  Q_ASSERT_X(i >= 0 && i < count(), "ItemList::setItem", "index outside the list");
  if (i >= 0 && i < count()) items_[i] = text;
}

void ItemList::setItemGrowing(int i, const QString &text) {
  Q_ASSERT_X(i >= 0 && !sorted_, "ItemList::setItemGrowing", "a sorted list places its items itself");
  if (i < 0) return;
  while (count() <= i) items_.append(QString());
  items_[i] = text;
}

int ItemList::append(const QString &text) {
  if (!sorted_) {
    items_.append(text);
    return count() - 1;
  }
  // The upper bound puts a new item after its equals: adding B to A, B, C returns index 2.
  const auto at = std::upper_bound(items_.begin(), items_.end(), text, sortsBefore);
  const int index = int(at - items_.begin());
  items_.insert(index, text);
  return index;
}

void ItemList::removeLast() {
  Q_ASSERT_X(!items_.isEmpty(), "ItemList::removeLast", "the list is empty");
  if (!items_.isEmpty()) items_.removeLast();
}

void ItemList::setItems(const QStringList &items) {
  items_ = items;
  // A stable sort keeps equal items in their given order, matching append().
  if (sorted_) std::stable_sort(items_.begin(), items_.end(), sortsBefore);
}
