// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A list of text items addressed by index from 0: the lists of the content store and
// the windows' hidden service lists. Items are kept exactly, blanks included. A sorted
// list places every appended item at its place in the lists' sort order.
class ItemList {
 public:
  ItemList() = default;
  explicit ItemList(QStringList items, bool sorted = false);

  int count() const { return int(items_.size()); }
  bool isSorted() const { return sorted_; }

  // Item i; i must be below count() (a wrong index is a programming error).
  const QString &item(int i) const;
  // Item i, or the empty text when the list has no item i: for readers that may look
  // past the end of a per-task list.
  QString value(int i) const { return items_.value(i); }
  // Item i read as a number with leading-number parsing.
  double number(int i) const;

  void setItem(int i, const QString &text);
  // Sets item i, first adding empty items when the list is shorter.
  void setItemGrowing(int i, const QString &text);
  // Appends (or, in a sorted list, inserts in order); returns the new item's index.
  int append(const QString &text);
  void removeLast();
  void clear() { items_.clear(); }

  const QStringList &items() const { return items_; }
  void setItems(const QStringList &items);

 private:
  QStringList items_;
  bool sorted_ = false;
};
