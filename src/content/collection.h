// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <vector>

// A named collection of the lesson content: elements of one kind addressed by a small
// index from `first` to `last`. The first index is the program's; the last is the
// lesson's, set when its data files are read (an empty collection has last() below
// first()). Asking for an element outside that range is a programming error; it fails
// an assertion in debug builds and never reads outside the collection.
template <typename T>
class Collection {
 public:
  explicit Collection(int first) : first_(first) {}

  // Makes the collection run from first() to `last`, every element empty.
  void setLast(int last) { elements_.assign(std::size_t(qMax(0, last - first_ + 1)), T{}); }

  int first() const { return first_; }
  int last() const { return first_ + int(elements_.size()) - 1; }
  bool contains(int e) const { return e >= first() && e <= last(); }

  T &operator()(int e) {
    Q_ASSERT_X(contains(e), "Collection", "element outside the collection");
    return contains(e) ? elements_[std::size_t(e - first_)] : outside_;
  }
  const T &operator()(int e) const {
    Q_ASSERT_X(contains(e), "Collection", "element outside the collection");
    return contains(e) ? elements_[std::size_t(e - first_)] : outside_;
  }

 private:
  int first_;
  std::vector<T> elements_;
  T outside_{};  // what a wrong index gets in a release build
};
