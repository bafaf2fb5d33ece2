// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A text of the lesson (a plan point, extra material, a glossary entry, a notice) kept as
// its data file holds it, in UTF-8, and made a QString when a window shows it. The texts
// of the compiled-in lesson stay where they lie in the program; most are never shown in a
// run, so they are neither copied nor decoded at start-up.
//
// As shown, a text has CR LF line breaks whatever its file uses, and a line break counts
// two characters of its length.
class LessonText {
 public:
  LessonText() = default;
  // A text the program sets itself.
  explicit LessonText(const QString &text) : utf8_(text.toUtf8()) {}
  LessonText &operator=(const QString &text) {
    utf8_ = text.toUtf8();
    return *this;
  }
  // The bytes of a data file, which must be UTF-8 (see isUtf8): kept as they are, without
  // a copy when they are raw data that outlives the text.
  static LessonText fromUtf8(const QByteArray &bytes);

  // The text as shown.
  QString text() const;
  operator QString() const { return text(); }  // NOLINT: a text is shown wherever a QString is
  // The length of text(), without making it.
  qsizetype size() const;
  bool isEmpty() const { return utf8_.isEmpty(); }

  friend bool operator==(const LessonText &a, const LessonText &b) { return a.text() == b.text(); }
  friend bool operator==(const LessonText &a, const QString &b) { return a.text() == b; }
  friend bool operator==(const QString &a, const LessonText &b) { return a == b.text(); }

  // Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or values past
  // U+10FFFF).
  static bool isUtf8(const QByteArray &bytes);

 private:
  QByteArray utf8_;
};
