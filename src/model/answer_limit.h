// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

// How long one answer may be. The answer field stops taking text at this length and
// says so; every file that keeps answers (the typing journal, saved answers, the answers
// report) is read back by the lesson and by the class's answers up to the size that
// answers of this length give, so an answer the learner could type is never refused.
namespace answer_limit {

// The longest answer to one task, in characters as the answer field counts them (a line
// break is one): some fifty pages of text.
constexpr qsizetype kCharacters = 100'000;

// The most bytes such an answer takes in a file: in UTF-8 no character the field holds
// takes more than three bytes (a character outside the basic plane is two of the
// field's characters and four bytes), and a line break written as CR LF takes two.
constexpr qsizetype kBytes = 3 * kCharacters;

// Room in a file for what stands beside each answer: the line that names its task, the
// task's condition and the author's solution.
constexpr qsizetype kBesideEach = 64 * 1024;

// The largest file that holds `answers` answers, each at the limit.
constexpr qsizetype fileBytes(int answers) { return qsizetype(answers) * (kBytes + kBesideEach); }

// What the learner is told when the field is full.
inline QString reached() {
  return QStringLiteral("Отговорът достигна най-голямата допустима дължина: %1 знака. Останалият текст не е добавен.")
      .arg(QLocale(QLocale::Bulgarian, QLocale::Bulgaria).toString(kCharacters));
}

}  // namespace answer_limit
