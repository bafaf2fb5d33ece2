// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/item_list.h"

#include <QStringList>
#include <optional>

// Plan entries are a three-digit key, a blank and the title as shown ("003 2а) чрез
// пряка размяна "). The visible plan lists the titles in key order.
namespace plan {

// Entries shorter than this are left out of the visible plan.
constexpr int kShortestEntry = 7;

// Puts every long enough entry of `planList` (items 1 … count − 1; item 0 is the topic)
// into the sorted working list `sortingList`, whose first item is its heading, and
// returns the visible lines: the sorted entries without their key and blank.
QStringList buildVisiblePlan(const ItemList &planList, ItemList &sortingList);

// The plan item whose text ends with the shown title `title`, comparing exactly. When
// several items match, the last one wins; nothing when none matches.
std::optional<int> findEntry(const ItemList &planList, const QString &title);

}  // namespace plan
